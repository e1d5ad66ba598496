#!/usr/bin/env bash
# Long monkey runs under AddressSanitizer and UndefinedBehaviorSanitizer, across seeds.
#   scripts/soak.sh [EVENTS] [SEEDS]     (default: 1000000 events in all, over 10 seeds)
# Each seed plays EVENTS/SEEDS events on a fresh data folder, several seeds at a time. Prints
# each run's per-scene report and memory at start and end; a failure is printed with its seed,
# the events before it and the command that replays it. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seeds="${2:-10}"
[ "$seeds" -ge 1 ] || { echo "soak: SEEDS must be at least 1" >&2; exit 2; }
per=$(( events / seeds ))
[ "$per" -ge 1 ] || per=1
dir="${BUILD_DIR:-build-asan}"
BUILD_DIR="$dir" scripts/build.sh -DGH_SANITIZE=ON -DGH_BUILD_BENCH=OFF
game="$dir/app/glimmerhall"
logs="$(mktemp -d)"
jobs="$(nproc 2>/dev/null || echo 2)"
start=$(date +%s)
run() {
  local seed="$1" data
  data="$(mktemp -d)"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       "$game" --headless --data-dir "$data" --monkey "$per" --seed "$seed" >"$logs/$seed.log" 2>&1; then
    echo "soak: seed $seed passed"
  else
    echo "soak: seed $seed FAILED"
  fi
  rm -rf "$data"
}
export -f run
export game per logs
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'run {}' | sort -t' ' -k3n
status=0
for seed in $(seq 1 "$seeds"); do
  echo "== seed $seed"
  grep -E '^monkey: ' "$logs/$seed.log" || true
  if ! tail -n 1 "$logs/$seed.log" | grep -q ' 0 failures$'; then
    status=1
    echo "-- seed $seed output (last 60 lines):"
    tail -n 60 "$logs/$seed.log"
  fi
done
echo "soak: $((per * seeds)) events over $seeds seeds in $(( $(date +%s) - start )) s, logs in $logs"
[ $status -eq 0 ] && echo "soak: all green" || echo "soak: FAILURES (replay with the seed's command above)"
exit $status
