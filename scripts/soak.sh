#!/usr/bin/env bash
# Soak: a long headless session of the desktop program, played by tools/soak's driver (every
# mode, items, popups, panels, versus against the desktop opponent), with the program's memory
# sampled every SOAK_SAMPLE_SECONDS. Not part of the test run.
#   scripts/soak.sh [MINUTES]            under the address, undefined-behaviour and leak
#                                        sanitizers (build-asan/); fails on any report or leak
#   scripts/soak.sh --release [MINUTES]  the Release build (build/): frame times and peak memory
# Output in $SOAK_OUT (default <build>/soak): program.log, trace.txt, rss.csv, frames.csv.
set -euo pipefail
cd "$(dirname "$0")/.."
release=0
if [[ "${1:-}" == --release ]]; then release=1; shift; fi
MINUTES=${1:-30}
SAMPLE=${SOAK_SAMPLE_SECONDS:-30}
GROWTH=${SOAK_RSS_GROWTH_PERCENT:-10}
if [[ $release == 1 ]]; then
  BUILD=build
  [[ "${SOAK_SKIP_BUILD:-0}" == 1 ]] || ./scripts/build.sh
else
  BUILD=build-asan
  [[ "${SOAK_SKIP_BUILD:-0}" == 1 ]] || BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh -DTESS_SANITIZE=ON \
    -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_BENCH=OFF
fi
OUT=${SOAK_OUT:-$BUILD/soak}
rm -rf "$OUT"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:print_summary=1
export UBSAN_OPTIONS=print_stacktrace=1
if [[ -x /usr/bin/llvm-symbolizer ]]; then export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer; fi

# The offscreen graphics stack leaves the same few allocations behind in a program that only
# starts and stops (from a driver module unloaded by then, so without names): that run's leak
# list is the baseline, and the soak may leak nothing beyond it.
leaks() { grep -E "^(Direct|Indirect) leak of" "$1" | sort || true; }
echo "wait 1" >"$OUT/baseline.txt"
"$BUILD/app/tessaroo" --headless --data-dir "$OUT/baseline-data" --script "$OUT/baseline.txt" \
  >/dev/null 2>"$OUT/baseline.log" || true

"$BUILD/tools/soak/soak_driver" --program "$PWD/$BUILD/app/tessaroo" --work-dir "$OUT" --minutes "$MINUTES" \
  --trace "$OUT/trace.txt" -- --headless --data-dir data --lang en --country DE --host-log host.log \
  --frame-log frames.csv >"$OUT/report.txt" 2>"$OUT/program.log" &
driver=$!
begin=$(date +%s)
echo "seconds,rss_kb,peak_kb" >"$OUT/rss.csv"
sleep 2
program=$(pgrep -P "$driver" -x tessaroo || true)
while kill -0 "$driver" 2>/dev/null; do
  if [[ -n "$program" && -r /proc/$program/status ]]; then
    awk -v t=$(( $(date +%s) - begin )) '/^VmRSS:/ {r=$2} /^VmHWM:/ {h=$2} END {if (r) print t "," r "," h}' \
      "/proc/$program/status" >>"$OUT/rss.csv" 2>/dev/null || true
  fi
  for ((i = 0; i < SAMPLE; ++i)); do kill -0 "$driver" 2>/dev/null || break; sleep 1; done
done
wait "$driver" && status=0 || status=$?
cat "$OUT/report.txt"

errors=$(grep -c -E "ERROR: AddressSanitizer|runtime error:" "$OUT/program.log" || true)
echo "soak: driver exit $status after $(( $(date +%s) - begin ))s; sanitizer errors: $errors"
echo "leaks, baseline: $(grep -h "SUMMARY: AddressSanitizer" "$OUT/baseline.log" || echo none)"
echo "leaks, soak:     $(grep -h "SUMMARY: AddressSanitizer" "$OUT/program.log" || echo none)"
new_leaks=$(comm -13 <(leaks "$OUT/baseline.log") <(leaks "$OUT/program.log") | wc -l)
ok=1
# The driver says 3 when the program's own exit failed: after a leak report that is judged by
# the leak lists.
[[ $status == 0 || ( $status == 3 && -n "$(leaks "$OUT/program.log")" ) ]] || ok=0
[[ $errors == 0 && $new_leaks == 0 ]] || ok=0
[[ $new_leaks == 0 ]] || echo "soak: $new_leaks leak(s) beyond the baseline"
python3 tools/soak/soak_figures.py --rss "$OUT/rss.csv" --frames "$OUT/frames.csv" --growth "$GROWTH" || ok=0
if [[ $ok != 1 ]]; then
  echo "soak: FAILED (see $OUT/program.log and $OUT/trace.txt)"
  exit 1
fi
echo "soak: passed"
