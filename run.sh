#!/usr/bin/env bash
# Builds Verdania for play and starts it with the arguments given (see README.md).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDANIA_BENCH=OFF >/dev/null
if ! build_log=$(cmake --build build/release -j "$(nproc)" --target verdania 2>&1); then
  echo "$build_log" >&2
  echo "run.sh: the build failed (above)" >&2
  exit 1
fi
exec build/release/verdania "$@"
