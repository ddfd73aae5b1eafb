#!/bin/sh
# Plays one driver script on a fresh data folder: run.sh VERDANIA SCRIPT
# The folder holds the save of a player who accepted the privacy policy, saw the opening video
# and has seen Mossa's tutorials, so the script starts on the island with nothing in the way; a
# script whose first line is "# first start" gets a folder with nothing in it.
# The script's screenshots, named without a folder, go to $VERDANIA_SHOTS when it is set (the
# README's pictures: scripts/update-screenshots.sh), else to a folder that is removed after the
# run; either way each one the script takes must have been written.
game=$(realpath "$1") && script=$(realpath "$2") || exit 1
dir=$(mktemp -d) && mkdir "$dir/save" || exit 1
trap 'rm -rf "$dir"' EXIT
shots=${VERDANIA_SHOTS:-$dir/shots}
mkdir -p "$shots" && shots=$(realpath "$shots") || exit 1
clock="2026-03-14 09:00:00"
if [ "$(head -n 1 "$script")" != "# first start" ]; then
    seen='[true,true,true,true,true,true,true,true,true,true,true,true]'
    printf 'store set ppl 1\nstore set video "0"\nstore set TutorialShown "%s"\n' "$seen" |
        "$game" --headless --data-dir "$dir/save" --seed 7 --clock "$clock" || exit 1
fi
(cd "$shots" && "$game" --headless --data-dir "$dir/save" --seed 7 --clock "$clock" "$script") ||
    exit 1
for name in $(sed -n 's/^screenshot //p' "$script"); do
    if [ "$(head -c 4 "$shots/$name" 2>/dev/null | tail -c 3)" != "PNG" ]; then
        echo "the screenshot $name was not written" >&2
        exit 1
    fi
done
