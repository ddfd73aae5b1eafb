#!/bin/sh
# Installs the game into a temporary folder, as a package would, and plays it from there: the
# installed game must find its bundled files in its own share folder, and the desktop entry,
# the metainfo and the manual page must be valid and match the game.
# Usage: run.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
root=$(mktemp -d /tmp/verdania-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
prefix="$root/usr"
for file in bin/verdania share/verdania/fonts/OFL.txt share/verdania/icons/AloeVera.svg \
    share/applications/org.verdania.Verdania.desktop share/metainfo/org.verdania.Verdania.metainfo.xml \
    share/man/man6/verdania.6 share/icons/hicolor/scalable/apps/org.verdania.Verdania.svg \
    share/icons/hicolor/256x256/apps/org.verdania.Verdania.png \
    share/doc/verdania/art-licences/LICENSE share/doc/verdania/art-licences/OFL.txt; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done

# An address for the bundled files that does not exist: only the share folder can serve them.
script="$root/play.txt"
printf 'frames 30\nscreenshot %s\ndump\n' "$root/shot.png" >"$script"
VERDANIA_ASSETS=/nonexistent "$prefix/bin/verdania" --headless --data-dir "$root/data" \
    "$script" >"$root/out.txt" 2>"$root/err.txt" || fail "the installed game failed: $(cat "$root/err.txt")"
[ -s "$root/shot.png" ] || fail "the installed game drew no screenshot"
grep -q '"scene"' "$root/out.txt" || fail "the installed game printed no dump"
# The same game outside an installation does take the address it is given.
if VERDANIA_ASSETS=/nonexistent "$build/verdania" --headless --data-dir "$root/data2" "$script" \
    >/dev/null 2>"$root/err2.txt"; then
    fail "a build's game ignored VERDANIA_ASSETS"
fi
grep -q "missing asset" "$root/err2.txt" || fail "no 'missing asset' from a bad VERDANIA_ASSETS: $(cat "$root/err2.txt")"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.verdania.Verdania.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic --explain \
        "$prefix/share/metainfo/org.verdania.Verdania.metainfo.xml" >"$root/appstream.txt" 2>&1 ||
        fail "appstreamcli: $(cat "$root/appstream.txt")"
fi

# The manual page names every option and driver command that --help lists.
help=$("$prefix/bin/verdania" --help)
man="$prefix/share/man/man6/verdania.6"
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z-]*' | sort -u); do
    escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
    grep -q -- "$escaped" "$man" || fail "the manual page lacks $option"
done
for command in $(printf '%s\n' "$help" | sed -n '/^Driver commands/,/^Exit status/p' |
    grep -E '^  [a-z]' | awk '{print $1}' | sort -u); do
    escaped=$(printf '%s' "$command" | sed 's/-/\\\\-/g')
    grep -q -- "$escaped" "$man" || fail "the manual page lacks the driver command $command"
done
echo "install test: installed, played and validated"
