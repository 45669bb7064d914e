#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined-behaviour sanitizers) and runs each one
# for SECONDS (default 60) on a copy of its seed corpus, then prints executions per second.
# Inputs that crash are written to $FUZZ_OUT/<target>/; keep each one under fuzz/regressions/<target>/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (env: BUILD_DIR, FUZZ_OUT, FUZZ_JOBS, ASAN_OPTIONS)
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-/tmp/build-fuzz}
out=${FUZZ_OUT:-$build/fuzz-runs}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESS_FUZZ=ON -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_BENCH=OFF >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name%_fuzz}")
  done
fi
# Keep going past a target that fails to build: the others still run, and it is reported.
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}" -- -k 0 || true

# No allocation stacks: the system JSON library is built without frame pointers, so stacks
# through it come out as noise that the sanitizer stores for good, and a long run of a JSON
# target grows by gigabytes. Run a finding's input on its target alone for the full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:malloc_context_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Runs one target on a fresh copy of its seeds; leaves log.txt and crashes/ in its folder.
run_one() {
  local target=$1 dir="$out/$1" rc=0
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp -r "$root/fuzz/corpus/$target/." "$dir/corpus/" 2>/dev/null || true
  if [ ! -x "$build/fuzz/${target}_fuzz" ]; then
    echo "not built" >"$dir/log.txt"
    echo 127 >"$dir/exit"
    return
  fi
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log.txt" 2>&1 || rc=$?
  echo $rc >"$dir/exit"
}

# Each target is one process; at most FUZZ_JOBS run at once (one per core by default).
jobs_max=${FUZZ_JOBS:-$(nproc)}
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$target" &
done
wait

status=0
printf '%-16s %10s %10s %8s  %s\n' target runs exec/s crashes result
for target in "${targets[@]}"; do
  dir="$out/$target"
  log="$dir/log.txt"
  rc=$(cat "$dir/exit")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  [ -n "$rate" ] || rate=$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | sed 's/exec\/s: //' || true)
  crashes=$(find "$dir/crashes" -type f | wc -l)
  result=ok
  if [ "$rc" -eq 127 ]; then
    result="NOT BUILT (see the build output above)"
    status=1
  elif [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    result="FAILED (exit $rc; see $log)"
    status=1
  fi
  printf '%-16s %10s %10s %8s  %s\n' "$target" "${runs:--}" "${rate:--}" "$crashes" "$result"
done
exit $status
