#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs them from their seed corpora, all at once, then prints each target's runs,
# runs per second and findings. Fails when any target finds something.
#   tools/fuzz.sh --runs N [target...]      a fixed number of inputs each (the smoke run)
#   tools/fuzz.sh --seconds S [target...]   as long as asked
#   --workers N before either: N processes a target, sharing its corpus (runs are summed)
# Targets: settings heatlevels jobs powerupcompendium json preferencesstore (default: all).
# New inputs go to build-fuzz/corpus/<target>, findings to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

workers=1
if [ "${1:-}" = --workers ]; then workers=$2; shift 2; fi
limit=()
case "${1:-}" in
  --runs) limit=(-runs="$2"); shift 2 ;;
  --seconds) limit=(-max_total_time="$2"); shift 2 ;;
  *) echo "usage: $0 [--workers N] --runs N | --seconds S [target...]" >&2; exit 2 ;;
esac
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(settings heatlevels jobs powerupcompendium json preferencesstore)

CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/findings build-fuzz/logs
pids=()
logs=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  for ((w = 1; w <= workers; w++)); do
    log="build-fuzz/logs/$t.log"
    [ "$workers" -gt 1 ] && log="build-fuzz/logs/$t.$w.log"
    # An input over 1 s is a hang; over 2 GB a leak of its own kind. Recording where every block
    # was allocated costs a fifth of the runs and finds nothing: run a finding's input alone
    # (build-fuzz/fuzz_<target> <input>) for those stacks.
    ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "build-fuzz/fuzz_$t" "${limit[@]}" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
      -dict=tests/fuzz/content.dict -artifact_prefix="build-fuzz/findings/$t-" \
      "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1 &
    pids+=("$!")
    logs+=("$t $log")
  done
done

# Each worker's verdict, then a target's runs summed and its rate (runs over its slowest worker's time).
declare -A runs seconds result
for t in "${targets[@]}"; do runs[$t]=0; seconds[$t]=0; result[$t]=clean; done
for i in "${!pids[@]}"; do
  read -r t log <<<"${logs[$i]}"
  if ! wait "${pids[$i]}"; then result[$t]="FINDING (see $log)"; fi
  n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  runs[$t]=$((${runs[$t]} + ${n:-0}))
  if [ "${speed:-0}" -gt 0 ]; then
    s=$(( ${n:-0} / speed ))
    [ "$s" -gt "${seconds[$t]}" ] && seconds[$t]=$s
  fi
  [ "${result[$t]}" = clean ] || grep -m3 -E 'FINDING|ERROR: |SUMMARY' "$log" || true
done
status=0
for t in "${targets[@]}"; do
  rate='?'
  [ "${seconds[$t]}" -gt 0 ] && rate=$(( ${runs[$t]} / ${seconds[$t]} ))
  printf '%-18s %12s runs %8s runs/s  %s\n' "$t" "${runs[$t]}" "$rate" "${result[$t]}"
  [ "${result[$t]}" = clean ] || status=1
done
exit $status
