#!/usr/bin/env bash
# Builds the fuzz targets and runs them longer than CI does:
#   scripts/fuzz.sh [--seconds S] [--workers W] [target...]
# Each target (default: all) runs S seconds (default 600) in W processes
# (default 4) over its seeds and the corpus the build tree keeps. A finding
# stops the target and is saved as build/fuzz/fuzz/<target>/crash-* (or leak-,
# oom-, timeout-); rerun it with build/fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
workers=4
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

scripts/setup-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$workers"
out=build/fuzz/fuzz
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$out"/fuzz_*; do targets+=("${t##*/fuzz_}"); done
fi

status=0
for t in "${targets[@]}"; do
  # The target's own flags, as its test has them.
  flags=$(cat "$out/$t/options")
  echo "== $t: $seconds s, $workers processes $flags"
  log="$out/$t/long-run.log"
  # shellcheck disable=SC2086
  if "$out/fuzz_$t" -fork="$workers" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $flags \
      -artifact_prefix="$out/$t/" "$out/$t/corpus" "tests/fuzz/corpus/$t" "$out/$t/seeds" >"$log" 2>&1; then
    echo "   $(grep -E '^#[0-9]+' "$log" | tail -1)"
  else
    status=1
    echo "   FINDING: see $log"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/   /'
  fi
done
exit $status
