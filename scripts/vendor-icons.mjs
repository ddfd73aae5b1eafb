#!/usr/bin/env node
// Writes the game's icons into assets/icons/ from the flat Fluent Emoji set, as listed in
// assets/icons/SOURCES.tsv (file name, emoji name, optional colour swaps). Where no single emoji
// fits, the name composes several: "deciduous-tree+red-apple@0.3@8,7" draws a red apple at 30 %
// of its size with its top left at (8, 7) of the first picture's 32 x 32 box, over the tree.
//
//   mkdir -p /tmp/fluent && cd /tmp/fluent && npm pack @iconify-json/fluent-emoji-flat
//   tar xzf iconify-json-fluent-emoji-flat-*.tgz
//   node scripts/vendor-icons.mjs /tmp/fluent/package/icons.json
//
// SDL2_image draws SVG with nanosvg, which ignores <use>, clip paths, masks and filters; an
// icon that needs them is refused here, so a picture never renders half drawn in the game.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const iconsJson = process.argv[2];
if (!iconsJson) {
    console.error("usage: node scripts/vendor-icons.mjs PATH/TO/icons.json");
    process.exit(2);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const outDir = path.join(root, "assets", "icons");
const set = JSON.parse(fs.readFileSync(iconsJson, "utf8"));
const unsupported = /<use|clip-?path|<mask|filter/i;

let failures = 0;
let written = 0;
const lines = fs.readFileSync(path.join(outDir, "SOURCES.tsv"), "utf8").split("\n");
for (const [index, line] of lines.entries()) {
    if (!line.trim() || line.startsWith("#")) continue;
    const [file, names, swaps = ""] = line.split("\t");
    const [name, ...overlays] = names.split("+");
    // An alias is its parent's picture, here at most mirrored left to right.
    const find = (emoji) => {
        const alias = set.aliases?.[emoji];
        return { icon: set.icons[emoji] ?? (alias && set.icons[alias.parent]), alias };
    };
    const { icon, alias } = find(name);
    if (!icon) {
        console.error(`SOURCES.tsv:${index + 1}: no icon named '${name}'`);
        failures++;
        continue;
    }
    const layers = [];
    for (const overlay of overlays) {
        const [emoji, scale = "1", at = "0,0"] = overlay.split("@");
        const found = find(emoji).icon;
        if (!found) {
            console.error(`SOURCES.tsv:${index + 1}: no icon named '${emoji}'`);
            failures++;
            continue;
        }
        const [x, y] = at.split(",").map(Number);
        layers.push(`<g transform="translate(${x} ${y}) scale(${Number(scale)})">${found.body}</g>`);
    }
    if ([icon.body, ...layers].some((body) => unsupported.test(body))) {
        console.error(`SOURCES.tsv:${index + 1}: '${names}' uses SVG features SDL2_image ignores`);
        failures++;
        continue;
    }
    let body = icon.body;
    if (alias?.hFlip) {
        body = `<g transform="translate(${icon.width ?? set.width ?? 16} 0) scale(-1 1)">${body}</g>`;
    }
    body += layers.join("");
    for (const swap of swaps.split(",").filter(Boolean)) {
        const [from, to] = swap.split("=");
        body = body.split(from).join(to);
    }
    const width = icon.width ?? set.width ?? 16;
    const height = icon.height ?? set.height ?? 16;
    const left = icon.left ?? 0;
    const top = icon.top ?? 0;
    const svg =
        `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
        `viewBox="${left} ${top} ${width} ${height}">${body}</svg>\n`;
    fs.writeFileSync(path.join(outDir, `${file}.svg`), svg);
    written++;
}
console.log(`${written} icons written to ${path.relative(root, outDir)}`);
process.exit(failures ? 1 : 0);
