#!/usr/bin/env bash
# Plays seeded automatic runs of the whole game (fresh store each seed, so the tutorial comes
# first) in the sanitizer build, several at once, and fails on any sanitizer report, crash,
# stall (no progress for 5 s) or run that overstays its time.
#   tools/soak.sh [seeds] [game-minutes] [parallel] [program]
# (defaults: 100, 10, cores / 2, build-asan/zandrix built here; any other program must be a
# sanitizer build, such as build-fuzz/zandrix/zandrix of the fuzz build)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-100}
minutes=${2:-10}
parallel=${3:-$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))}
program=${4:-build-asan/zandrix}
if [ $# -lt 4 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANDRIX_SANITIZE=ON >/dev/null
  cmake --build build-asan --parallel "$(nproc)" --target zandrix >/dev/null
fi
[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
out=$(dirname "$program")/soak
rm -rf "$out" && mkdir -p "$out"
frames=$((minutes * 60 * 60))

# The process's CPU time in clock ticks: headless frames are unpaced, so a playing run always
# gains some; one that gains none for 5 s waits on something and is stalled.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

run_seed() {
  local seed=$1 dir="$out/seed-$1"
  mkdir -p "$dir/data"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$program" --headless --autoplay --seed "$seed" --frames "$frames" \
    --data-dir "$dir/data" >"$dir/log" 2>&1 &
  local pid=$! last=-1 still=0 waited=0 why=""
  # Headless frames run faster than real time even under the sanitizers; a run over this loops.
  local limit=$((minutes * 60 + 120))
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    waited=$((waited + 1))
    local now
    now=$(cpu_ticks "$pid")
    [ -z "$now" ] && break
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    if ((still >= 5)); then why="stalled"; elif ((waited > limit)); then why="over time"; fi
    if [ -n "$why" ]; then
      kill -KILL "$pid" 2>/dev/null
      break
    fi
  done
  wait "$pid" 2>/dev/null
  local status=$?
  if [ -z "$why" ] && [ "$status" -eq 0 ] &&
    ! grep -qE 'runtime error|ERROR: (Address|Leak)Sanitizer' "$dir/log"; then
    echo "seed $seed clean: $(grep -c '^run ' "$dir/log") runs"
  else
    echo "seed $seed FAILED (${why:-status $status}, $dir/log)"
  fi
}
export -f run_seed cpu_ticks
export out frames minutes program

start=$SECONDS
seq 1 "$seeds" | xargs -P "$parallel" -I{} bash -c 'run_seed {}' >"$out/summary"
failed=$(grep -c FAILED "$out/summary" || true)
echo "soak: $seeds seeds x $minutes game minutes, $((seeds - failed)) clean, $failed failed," \
  "$((SECONDS - start)) s"
grep FAILED "$out/summary" || true
[ "$failed" -eq 0 ]
