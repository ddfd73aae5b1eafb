#!/bin/sh
# Plays one driver script on a fresh data folder: run.sh VERDANIA SCRIPT
dir=$(mktemp -d) || exit 1
"$1" --headless --data-dir "$dir" --seed 7 --clock "2026-03-14 09:00:00" "$2"
status=$?
rm -rf "$dir"
exit $status
