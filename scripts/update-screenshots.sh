#!/usr/bin/env bash
# Takes the README's pictures again: plays each scenario that takes screenshots, as the test
# suite does, with its screenshots written to docs/screenshots, then shrinks them to a palette
# with pngquant (Debian package pngquant) so the repository stays small.
#   scripts/update-screenshots.sh [BUILD_DIR]     (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/verdania"
command -v pngquant >/dev/null || { echo "needs pngquant (apt-get install pngquant)" >&2; exit 1; }
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }

for script in tests/scenarios/*.txt; do
    grep -q '^screenshot ' "$script" || continue
    echo "$script"
    VERDANIA_SHOTS=docs/screenshots sh tests/scenarios/run.sh "$game" "$script" >/dev/null
    for name in $(sed -n 's/^screenshot //p' "$script"); do
        # 98 and 99: no smaller or no good enough palette, and the picture stays as drawn.
        pngquant --force --strip --quality 70-95 --output "docs/screenshots/$name" \
            "docs/screenshots/$name" || [ $? -ge 98 ]
    done
done
du -ch docs/screenshots/*.png | tail -n 1
