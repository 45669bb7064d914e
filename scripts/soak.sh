#!/usr/bin/env bash
# Soak: a long scripted headless session of the desktop program under the address, undefined-
# behaviour and leak sanitizers, its RSS sampled into a CSV. Not part of the test run.
# usage: scripts/soak.sh [MINUTES]   (default 30)
# env:   SOAK_OUT (default build-asan/soak), SOAK_LAYOUT (screen layout for the script generator,
#        default tools/soak/showcase_layout.json), SOAK_SAMPLE_SECONDS (30), SOAK_SKIP_BUILD=1
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES=${1:-30}
OUT=${SOAK_OUT:-build-asan/soak}
LAYOUT=${SOAK_LAYOUT:-tools/soak/showcase_layout.json}
SAMPLE=${SOAK_SAMPLE_SECONDS:-30}
GROWTH=${SOAK_RSS_GROWTH_PERCENT:-10}
PROGRAM=build-asan/app/tessaroo
SHORT_ROUNDS=10
LONG_ROUNDS=200

if [[ "${SOAK_SKIP_BUILD:-0}" != 1 ]]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh -DTESS_SANITIZE=ON -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_BENCH=OFF
fi
rm -rf "$OUT"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Exit code 23 tells a sanitizer report from the program's own failures.
export ASAN_OPTIONS=detect_leaks=1:exitcode=23:print_summary=1
export UBSAN_OPTIONS=print_stacktrace=1
if [[ -x /usr/bin/llvm-symbolizer ]]; then export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer; fi

# Runs the program on a script in a fresh data directory; logs to $OUT/<name>.log.
run_session() {
  local name=$1 rounds=$2
  python3 tools/soak/make_soak_script.py --layout "$LAYOUT" --rounds "$rounds" --out-dir "$OUT" \
    --output "$OUT/$name.txt"
  rm -rf "$OUT/$name-data"
  "$PROGRAM" --headless --data-dir "$OUT/$name-data" --script "$OUT/$name.txt" >"$OUT/$name.log" 2>&1 &
  PID=$!
}

leak_summary() { grep -h "SUMMARY: AddressSanitizer: [0-9]* byte(s) leaked" "$1" || echo "no leak reported"; }
count() { grep -c -E "$1" "$2" || true; }

# Two short sessions: their difference gives the pace of a round without start and exit, and
# their leaks are those of start and exit alone.
timed_session() {
  local start
  start=$(date +%s.%N)
  run_session "$1" "$2"
  wait "$PID" && STATUS=0 || STATUS=$?
  SECONDS_TAKEN=$(echo "$(date +%s.%N) - $start" | bc)
  echo "$1: $2 rounds in ${SECONDS_TAKEN}s (exit $STATUS): $(leak_summary "$OUT/$1.log")"
}
timed_session calibration "$SHORT_ROUNDS"
short_seconds=$SECONDS_TAKEN
timed_session calibration-long "$LONG_ROUNDS"
pace=$(echo "scale=6; ($SECONDS_TAKEN - $short_seconds) / ($LONG_ROUNDS - $SHORT_ROUNDS)" | bc)
rounds=$(echo "r = $MINUTES * 60 / ($pace + 0.000001); if (r < 1) r = 1; scale=0; r / 1" | bc)
echo "soak: $rounds rounds of ${pace}s for about $MINUTES minutes; RSS every ${SAMPLE}s into $OUT/rss.csv"

run_session soak "$rounds"
begin=$(date +%s)
echo "seconds,rss_kb" >"$OUT/rss.csv"
while kill -0 "$PID" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$PID/status" 2>/dev/null || true)
  [[ -n "$rss" ]] && echo "$(( $(date +%s) - begin )),$rss" >>"$OUT/rss.csv"
  for ((i = 0; i < SAMPLE && i < 3600; ++i)); do kill -0 "$PID" 2>/dev/null || break; sleep 1; done
done
wait "$PID" && status=0 || status=$?
elapsed=$(( $(date +%s) - begin ))

errors=$(count "ERROR: AddressSanitizer|runtime error:" "$OUT/soak.log")
leaks=$(leak_summary "$OUT/soak.log")
baseline=$(leak_summary "$OUT/calibration.log")
echo "leaks, calibration-long: $(leak_summary "$OUT/calibration-long.log")"
echo "soak: exit $status after ${elapsed}s; sanitizer errors: $errors"
echo "leaks, soak:        $leaks"
echo "leaks, calibration: $baseline"
rss_flat=1
python3 - "$OUT/rss.csv" "$GROWTH" <<'PY' || rss_flat=0
import csv, sys
rows = [(int(r["seconds"]), int(r["rss_kb"])) for r in csv.DictReader(open(sys.argv[1]))]
if not rows:
    sys.exit("rss: no samples")
# The sanitizers' quarantine fills during the first minutes; the curve is judged after them.
settled = [(s, kb) for s, kb in rows if s >= 120] or rows[-1:]
first_minutes = [kb for s, kb in settled if s < 300] or [settled[0][1]]
last_minutes = [kb for s, kb in settled if s >= settled[-1][0] - 180]
mean = lambda xs: sum(xs) / len(xs)
print(f"rss: {len(rows)} samples; first {rows[0][1]} kB, max {max(kb for _, kb in rows)} kB")
print(f"rss: minutes 2-5 mean {mean(first_minutes):.0f} kB, last 3 minutes mean {mean(last_minutes):.0f} kB, "
      f"change {mean(last_minutes) - mean(first_minutes):+.0f} kB")
growth = 100 * (mean(last_minutes) / mean(first_minutes) - 1)
print(f"rss: {'flat' if growth <= float(sys.argv[2]) else 'GROWING'} ({growth:+.1f} %, limit {sys.argv[2]} %)")
sys.exit(0 if growth <= float(sys.argv[2]) else 1)
PY
# Leaks the short session shows too come from start and exit (the graphics driver), not from the
# session; LeakSanitizer's exit code 23 is then no failure.
ok_status=0
[[ "$status" == 0 || ( "$status" == 23 && "$leaks" == "$baseline" ) ]] && ok_status=1
if [[ "$errors" != 0 || "$ok_status" != 1 || "$rss_flat" != 1 ]]; then
  echo "soak: FAILED (see $OUT/soak.log)"
  exit 1
fi
echo "soak: passed"
