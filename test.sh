#!/usr/bin/env bash
# Builds Verdania and runs every test, then builds and runs them again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-packages.sh
jobs=$(nproc)

# The tests' saves sync each change to disk, as the game's do; in a folder in memory a sync
# costs nothing, so the suite does not wait on the disk. That needs a /dev/shm of 1 GiB free.
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
  [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 1048576 ]; then
  TMPDIR=$(mktemp -d /dev/shm/verdania-test-XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

# The libraries compile in batches (a unity build): each header is read and its inline code
# compiled once per batch rather than once per source, which halves their build. lld, where
# there is one, links the big test binaries in a third of GNU ld's time.
linker=()
command -v ld.lld >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_UNITY_BUILD=ON "${linker[@]}" "$@" >/dev/null
  if ! cmake --build "$dir" -j "$jobs"; then
    # Two sources of one batch that define the same helper break only the batched build.
    echo "test.sh: the batched build failed; building each source on its own" >&2
    cmake -S . -B "$dir" -DCMAKE_UNITY_BUILD=OFF >/dev/null
    cmake --build "$dir" -j "$jobs"
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# Line tables are all a stack trace needs; full debug information only slows the build.
echo "== tests"
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVERDANIA_SANITIZE=ON \
  -DVERDANIA_BENCH=OFF
