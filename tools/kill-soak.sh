#!/usr/bin/env bash
# Kills automatic runs of the window-less program with SIGKILL at random moments (store writes,
# content saves, scene loads all happen in the first seconds of a run) and checks after each
# kill that the stores pass SQLite's integrity check, that every key the player's store held at
# the check before is still there (the game deletes none while it plays), that every saved
# content file is whole JSON (the old copy or the new one, never a torn one), and that the next
# start plays and clears the temporary files of killed saves.
#   tools/kill-soak.sh [kills] [program]      (defaults: 1000, build/zandrix)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
program=${2:-build/zandrix}
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 2; }
data=$(mktemp -d)
keys=$(mktemp)
trap 'rm -rf "$data" "$keys"' EXIT

check_data() {
  python3 - "$data" "$keys" <<'PY'
import json, os, sqlite3, sys
data, keys = sys.argv[1], sys.argv[2]
for name in ("preferences.db", "leaderboards.db"):
    path = os.path.join(data, name)
    if os.path.exists(path):
        ok = sqlite3.connect(path).execute("PRAGMA integrity_check").fetchone()[0]
        if ok != "ok":
            sys.exit(f"{name} fails the integrity check: {ok}")
path = os.path.join(data, "preferences.db")
now = set()
if os.path.exists(path):
    now = {k for (k,) in sqlite3.connect(path).execute("SELECT key FROM prefs")}
before = set(open(keys, encoding="utf-8").read().split("\n")) - {""}
if before - now:
    sys.exit(f"keys lost from the player's store: {sorted(before - now)}")
open(keys, "w", encoding="utf-8").write("\n".join(sorted(now)))
content = os.path.join(data, "zandrix-content")
if os.path.isdir(content):
    for name in os.listdir(content):
        if name.endswith(".json"):
            try:
                json.load(open(os.path.join(content, name), encoding="utf-8"))
            except ValueError as e:
                sys.exit(f"torn content file {name}: {e}")
PY
}

start=$SECONDS
for ((i = 1; i <= kills; i++)); do
  "$program" --headless --autoplay --seed "$i" --frames 2000000 --data-dir "$data" \
    >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the first store writes to well into a run.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r % 1500) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! why=$(check_data 2>&1); then
    echo "kill $i (seed $i): $why" >&2
    exit 1
  fi
  if ((i % 50 == 0)) || ((i == kills)); then
    # The next start must play.
    if ! "$program" --headless --autoplay --seed "$i" --frames 600 --data-dir "$data" \
      >"$data/next-start.log" 2>&1; then
      echo "kill $i: the next start failed:" >&2
      tail -5 "$data/next-start.log" >&2
      exit 1
    fi
    # It removes the temporary files that killed saves left beside the content files.
    if leftovers=$(find "$data/zandrix-content" -regextype posix-extended \
      -regex '.*\.tmp[0-9]+-[0-9]+' 2>/dev/null) && [ -n "$leftovers" ]; then
      echo "kill $i: the next start left the temporaries of killed saves: $leftovers" >&2
      exit 1
    fi
    echo "$i kills survived ($((SECONDS - start)) s)"
  fi
done
echo "kill-soak: $kills kills, stores whole, content files whole, next starts played"
