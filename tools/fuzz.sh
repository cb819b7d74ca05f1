#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs them from their seed corpora, all at once, then prints each target's runs,
# runs per second and findings. Fails when any target finds something.
#   tools/fuzz.sh --runs N [target...]      a fixed number of inputs each (the smoke run)
#   tools/fuzz.sh --seconds S [target...]   as long as asked
# Targets: settings heatlevels jobs powerupcompendium json preferencesstore (default: all).
# New inputs go to build-fuzz/corpus/<target>, findings to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=()
case "${1:-}" in
  --runs) limit=(-runs="$2"); shift 2 ;;
  --seconds) limit=(-max_total_time="$2"); shift 2 ;;
  *) echo "usage: $0 --runs N | --seconds S [target...]" >&2; exit 2 ;;
esac
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings heatlevels jobs powerupcompendium json preferencesstore)

CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/findings build-fuzz/logs
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  # An input over 1 s is a hang; over 2 GB a leak of its own kind. Recording where every block
  # was allocated costs a fifth of the runs and finds nothing: run a finding's input alone
  # (build-fuzz/fuzz_<target> <input>) for those stacks.
  ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz_$t" "${limit[@]}" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=tests/fuzz/content.dict -artifact_prefix="build-fuzz/findings/$t-" \
    "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=clean; else result="FINDING (see build-fuzz/logs/$t.log)"; status=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$t.log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "build-fuzz/logs/$t.log" | tail -1)
  printf '%-18s %12s runs %8s runs/s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$result"
  [ "$result" = clean ] || grep -m3 -E 'FINDING|ERROR: |SUMMARY' "build-fuzz/logs/$t.log" || true
done
exit $status
