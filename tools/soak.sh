#!/usr/bin/env bash
# Plays seeded automatic runs of the whole game (fresh store each seed, so the tutorial comes
# first) in the sanitizer build, several at once, and fails on any sanitizer report, crash or
# run that overstays its time (a stall).
#   tools/soak.sh [seeds] [game-minutes] [parallel]     (defaults: 100, 10, cores / 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-100}
minutes=${2:-10}
parallel=${3:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
source tools/setup.sh
configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZANDRIX_SANITIZE=ON >/dev/null
out=build-asan/soak
rm -rf "$out" && mkdir -p "$out"
frames=$((minutes * 60 * 60))

run_seed() {
  local seed=$1 dir="$out/seed-$1"
  mkdir -p "$dir/data"
  # Headless frames run faster than real time; a run over this is stuck.
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout $((minutes * 60 + 120)) build-asan/zandrix --headless --autoplay --seed "$seed" \
    --frames "$frames" --data-dir "$dir/data" >"$dir/log" 2>&1 &&
    ! grep -qE 'runtime error|ERROR: (Address|Leak)Sanitizer' "$dir/log"; then
    echo "seed $seed clean"
  else
    echo "seed $seed FAILED (status $?, $dir/log)"
  fi
}
export -f run_seed
export out frames minutes

start=$SECONDS
seq 1 "$seeds" | xargs -P "$parallel" -I{} bash -c 'run_seed {}' >"$out/summary"
failed=$(grep -c FAILED "$out/summary" || true)
echo "soak: $seeds seeds x $minutes game minutes, $((seeds - failed)) clean, $failed failed," \
  "$((SECONDS - start)) s"
grep FAILED "$out/summary" || true
[ "$failed" -eq 0 ]
