#!/usr/bin/env bash
# Builds Verdania for play and starts it with the arguments given (see README.md).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIA_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target verdania >/dev/null
exec build/release/verdania "$@"
