#!/usr/bin/env bash
# Time from starting FB24 to the board's first paint on screen, under Xvfb: the program is
# started in an empty folder and the screen is read until the board's face shows at the
# stop-name strip (reading one pixel takes about 35 ms, which bounds the resolution).
# Prints each run and the median. Target: under 300 ms on a warm machine.
# usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
. "$root/tests/e2e/lib.sh"

e2e_start_display
times=()
for run in $(seq 1 "$runs"); do
    work="$E2E_TMP/run$run"
    mkdir -p "$work"
    cp "$build/FB24" "$work/FB24"
    start=$(date +%s%N)
    (cd "$work" && exec ./FB24 >/dev/null 2>&1) &
    E2E_APP=$!
    until g=$(import -window root -crop 1x1+50+120 -format '%[fx:int(255*p{0,0}.intensity+0.5)]' info: 2>/dev/null) &&
        [ "$g" -gt 100 ] && [ "$g" -lt 160 ]; do
        [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 10000 ] || { echo "no paint" >&2; exit 1; }
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    kill "$E2E_APP"; wait "$E2E_APP" 2>/dev/null || true
    E2E_APP=
    times+=("$ms")
    echo "run $run: ${ms} ms"
    sleep 0.3
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "startup to first paint: median ${median} ms over ${runs} runs"
