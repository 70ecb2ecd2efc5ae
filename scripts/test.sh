#!/usr/bin/env bash
# Sets up, builds and runs every test. Presets: default (plain), asan
# (AddressSanitizer and UndefinedBehaviorSanitizer), tsan (ThreadSanitizer:
# builds and runs only the sound's thread tests), nosimd (no x86 vector paths)
# and fuzz (each fuzz target for a bounded time). With no argument: default.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
jobs=$(nproc)
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(default)

for preset in "${presets[@]}"; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs"
done
