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
  ctest --preset "$preset" -j "$jobs" -LE acceptance
  # The run in a real window reads the screen back by OCR and plays on random
  # dice: one failure is run again once; two in a row fail the suite.
  if ctest --preset "$preset" -N -L acceptance | grep -q "Total Tests: [1-9]"; then
    ctest --preset "$preset" -L acceptance --output-on-failure --repeat until-pass:2
  fi
done
