#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (clang, with AddressSanitizer and UBSan), each for a
# while, starting from seed corpora made of the game's real files:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default 60 s each, every target)
#
# TARGET is one of: scene_reader prefs playtest_script animator_controller picture.
# FUZZ_BUILD_DIR (default build-fuzz) is the build folder; FUZZ_JOBS runs that many targets at
# once (default 1). The corpus each run grows is kept in FUZZ_BUILD_DIR/corpus/TARGET, and a
# failing input in FUZZ_BUILD_DIR/artifacts/TARGET/. Prints one line per target:
#   fuzz: TARGET: N execs in S s, cov C, ft F, corpus K inputs, 0 faults
# and exits 1 when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
all=(scene_reader prefs playtest_script animator_controller picture)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_JOBS:-1}"
root="$PWD"

scripts/deps.sh
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DGH_SANITIZE=ON -DGH_FUZZ=ON -DGH_BUILD_BENCH=OFF \
    -DGH_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$dir" -j "$(( $(nproc 2>/dev/null || echo 2) < 8 ? $(nproc 2>/dev/null || echo 2) : 8 ))" \
  --target $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds: copies of the real files of each kind (the corpus folder itself only grows).
seed() {
  local t="$1" s="$dir/seeds/$t"
  rm -rf "$s"
  mkdir -p "$s"
  case "$t" in
    scene_reader) cp assets/scenes/*.json "$s/"; find assets/resources/Prefabs -name '*.json' -exec cp {} "$s/" \; ;;
    prefs) cp fuzz/seeds/prefs/*.json "$s/" ;;
    playtest_script) cp tests/playtests/*.play "$s/" ;;
    animator_controller) find assets/resources -name '*Controller.json' -exec cp {} "$s/" \; ;;
    picture)
      # The first byte of an input picks how it is named: 0 png, 2 svg, 4 a progress picture.
      local i=0 f
      while IFS= read -r -d '' f; do
        { printf '\000'; cat "$f"; } >"$s/png$i"
        { printf '\004'; cat "$f"; } >"$s/progress$i"
        i=$((i + 1))
      done < <(find "assets/resources/Pixel Art" -name '*.png' -print0 | head -z -n 6)
      i=0
      while IFS= read -r -d '' f; do
        { printf '\002'; cat "$f"; } >"$s/svg$i"
        i=$((i + 1))
      done < <(find assets/resources/UI -name '*.svg' -size -8k -print0 | head -z -n 6)
      ;;
  esac
}

run_one() {
  local t="$1" corpus="$dir/corpus/$t" art="$dir/artifacts/$t" log="$dir/fuzz-$t.log"
  mkdir -p "$corpus" "$art"
  seed "$t"
  local rc=0
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    GH_FUZZ_SEEDS="$dir/seeds/$t" \
    "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144 \
    -print_final_stats=1 -artifact_prefix="$art/" "$corpus" "$dir/seeds/$t" >"$log" 2>&1 || rc=$?
  local execs cov ft units
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
  cov="$(grep -oE '(DONE|#[0-9]+).*cov: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+' | grep -o '[0-9]*' || echo 0)"
  ft="$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)"
  units="$(find "$corpus" -type f | wc -l)"
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $t: $execs execs in $seconds s, cov $cov, ft $ft, corpus $units inputs, 0 faults"
  else
    echo "fuzz: $t: FAULT after $execs execs (exit $rc); input in $art/, log in $log"
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/fuzz:   /' || true
  fi
  return "$rc"
}

status=0
if [ "$jobs" -le 1 ]; then
  for t in "${targets[@]}"; do run_one "$t" || status=1; done
else
  pids=()
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    run_one "$t" >"$dir/fuzz-$t.summary" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  for t in "${targets[@]}"; do cat "$dir/fuzz-$t.summary"; done
fi
exit "$status"
