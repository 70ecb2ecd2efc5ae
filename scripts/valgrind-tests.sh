#!/usr/bin/env bash
# Runs test binaries of the default build under valgrind's memcheck; fails on
# any error or leak it reports. No suppressions are needed today.
#   scripts/valgrind-tests.sh [suite...]     (default: platform game)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(platform game)
cmake --preset default >/dev/null
cmake --build --preset default -j 8 --target "${suites[@]/%/_tests}"
status=0
for s in "${suites[@]}"; do
  log=build/default/valgrind-$s.log
  echo "== $s"
  if QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy valgrind --tool=memcheck --error-exitcode=1 \
      --leak-check=full --errors-for-leak-kinds=definite,possible --track-origins=yes --num-callers=30 \
      --log-file="$log" "build/default/tests/${s}_tests" >"${log%.log}.out" 2>&1; then
    grep "ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== /   /'
  else
    status=1
    echo "   errors: see $log"
  fi
done
exit $status
