#!/bin/sh
# Plays one driver script on a fresh data folder: run.sh VERDANIA SCRIPT
# The folder holds the save of a player who accepted the privacy policy, saw the opening video
# and has seen Mossa's tutorials, so the script starts on the island with nothing in the way; a
# script whose first line is "# first start" gets a folder with nothing in it.
dir=$(mktemp -d) || exit 1
clock="2026-03-14 09:00:00"
if [ "$(head -n 1 "$2")" != "# first start" ]; then
    seen='[true,true,true,true,true,true,true,true,true,true,true,true]'
    printf 'store set ppl 1\nstore set video "0"\nstore set TutorialShown "%s"\n' "$seen" |
        "$1" --headless --data-dir "$dir" --seed 7 --clock "$clock" || { rm -rf "$dir"; exit 1; }
fi
"$1" --headless --data-dir "$dir" --seed 7 --clock "$clock" "$2"
status=$?
rm -rf "$dir"
exit $status
