#!/usr/bin/env bash
# Cross-builds the rules engine, the neural player and their test suites for
# 64-bit ARM Linux and runs them under qemu; then plays the same match as the
# host's default build and compares the results. Needs g++-aarch64-linux-gnu,
# qemu-user and the GoogleTest sources (libgtest-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v $tool >/dev/null || { echo "missing $tool (apt-get install g++-aarch64-linux-gnu qemu-user)" >&2; exit 2; }
done
src=$PWD
out=$src/build/arm64
gtest=/usr/src/googletest
cxx="aarch64-linux-gnu-g++"
flags=(-std=c++20 -O2 -Wall -Wextra -ffp-contract=off -fno-fast-math -I"$src" -I$gtest/googletest/include
       -I$gtest/googlemock/include -DBG_SOURCE_DIR=\""$src"\" -DBG_BINARY_DIR=\""$out"\")
mkdir -p "$out/obj" "$out/tests" "$out/bin"
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu

# Objects by source path; compiled again only when the source is newer.
compile() {
  local objs=() f o
  for f in "$@"; do
    o=$out/obj/$(echo "${f#"$src"/}" | tr / _).o
    objs+=("$o")
    if [ ! -f "$o" ] || [ "$f" -nt "$o" ]; then echo "$f $o"; fi
  done | xargs -r -P 8 -n 2 sh -c "$cxx ${flags[*]} -c \"\$0\" -o \"\$1\""
  for f in "$@"; do echo "$out/obj/$(echo "${f#"$src"/}" | tr / _).o"; done
}

[ -f "$out/gtest.o" ] || $cxx -std=c++20 -O2 -I$gtest/googletest/include -I$gtest/googletest \
  -c $gtest/googletest/src/gtest-all.cc -o "$out/gtest.o"
[ -f "$out/gmock.o" ] || $cxx -std=c++20 -O2 -I$gtest/googletest/include -I$gtest/googlemock/include \
  -I$gtest/googlemock -c $gtest/googlemock/src/gmock-all.cc -o "$out/gmock.o"

lib=("$src"/neural/*.cpp "$src"/engine/*.cpp "$src"/platform/crt/*.cpp)
main=("$src"/tests/common/test_main.cpp "$src"/tests/common/test_environment.cpp)
mapfile -t objs < <(compile "${lib[@]}" "$src"/tests/neural/*.cpp "${main[@]}")
$cxx -o "$out/tests/neural_tests" "${objs[@]}" "$out/gtest.o" "$out/gmock.o" -lpthread
mapfile -t objs < <(compile "${lib[@]}" "$src"/tests/engine/*.cpp "$src"/tests/neural/guru_test_support.cpp "${main[@]}")
$cxx -o "$out/tests/engine_tests" "${objs[@]}" "$out/gtest.o" "$out/gmock.o" -lpthread
mapfile -t objs < <(compile "${lib[@]}" "$src"/tools/matchrun/*.cpp)
$cxx -o "$out/bin/matchrun" "${objs[@]}" -lpthread
cp data/GURU.BIN "$out/bin/"

# Death tests that re-run the program cannot start it again under qemu-user.
for suite in neural engine; do
  echo "== ${suite}_tests (aarch64)"
  log=$out/tests/${suite}_tests.log
  qemu-aarch64 "$out/tests/${suite}_tests" --gtest_filter="-*DeathTest*" >"$log" 2>&1 ||
    { grep -E "^\[  FAILED" "$log" >&2; exit 1; }
  tail -n 1 "$log"
done
match=(neural level:2 --games 200 --seed 7)
echo "== matchrun ${match[*]}"
(cd "$out/bin" && qemu-aarch64 ./matchrun "${match[@]}" 2>/dev/null | sed '1d') >"$out/match.txt"
cat "$out/match.txt"
if [ -x build/default/bin/matchrun ]; then
  (cd build/default/bin && ./matchrun "${match[@]}" 2>/dev/null | sed '1d') >"$out/match-host.txt"
  cmp -s "$out/match.txt" "$out/match-host.txt" && echo "same results as the host build" ||
    { echo "results differ from the host build" >&2; exit 1; }
fi
