#!/usr/bin/env bash
# Time from exec to the board's first paint on screen, under Xvfb: each run starts FB24 in an
# empty folder, and screen-sampler, which starts it, watches Xvfb's framebuffer about every
# 0.2 ms until the board's face shows at the stop-name strip (a mid grey at (50, 120)), then
# ends it. Prints each run and the median. Target: under 300 ms on a warm machine.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-7}
. "$root/bench/lib.sh"
sampler="$build/bench/screen-sampler"

bench_start_display
times=()
for run in $(seq 1 "$runs"); do
    work="$E2E_TMP/run$run"
    mkdir -p "$work"
    cp "$build/FB24" "$work/FB24"
    ms=$(cd "$work" && "$sampler" first-paint "$BENCH_FB" 50 120 101 159 10000 ./FB24) ||
        { echo "no paint" >&2; exit 1; }
    times+=("$ms")
    echo "run $run: ${ms} ms"
    sleep 0.3
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "startup to first paint: median ${median} ms over ${runs} runs"
