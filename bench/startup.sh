#!/usr/bin/env bash
# Time from exec to the board's first paint on screen, under Xvfb, against a bare Qt window of
# the same size (bench/barewindow.cpp) in the same run: each run starts FB24 in an empty folder,
# then the bare window, and screen-sampler, which starts each, watches Xvfb's framebuffer about
# every 0.2 ms until the window's grey shows at (50, 120) (the board's stop-name strip), then
# ends it. Prints each run, both medians and their ratio. Targets: under 300 ms on a warm
# machine, and within 1.5 times the bare window.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-7}
. "$root/bench/lib.sh"
sampler="$build/bench/screen-sampler"

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# first_paint FOLDER PROGRAM: milliseconds from exec to the grey at the strip.
first_paint() {
    (cd "$1" && "$sampler" first-paint "$BENCH_FB" 50 120 101 159 10000 "$2") ||
        { echo "no paint from $2" >&2; exit 1; }
}
bench_start_display
board=()
bare=()
for run in $(seq 1 "$runs"); do
    work="$E2E_TMP/run$run"
    mkdir -p "$work"
    cp "$build/FB24" "$work/FB24"
    # Flushed now, so the settings lock's own sync does not write out this copy in the run.
    sync "$work/FB24"
    board+=("$(first_paint "$work" ./FB24)")
    sleep 0.3
    bare+=("$(first_paint "$work" "$build/bench/bare-window")")
    echo "run $run: board ${board[-1]} ms, bare window ${bare[-1]} ms"
    sleep 0.3
done
b=$(median "${board[@]}")
w=$(median "${bare[@]}")
echo "startup to first paint: board median ${b} ms, bare window median ${w} ms over ${runs} runs"
echo "ratio board / bare window: $(awk -v b="$b" -v w="$w" 'BEGIN { printf "%.2f", b / w }')"
