#!/usr/bin/env bash
# The whole program's CPU while a long stop name scrolls, against a yardstick in the same run:
# bench/scrollyardstick.cpp, a minimal Qt program that moves a strip drawn once at start at
# the same pace in the same place, the least that Qt and the display need for it.
#
# For each board size (BENCH_SIZES, default "100 400 full": the board at 100 % on a 1280 × 800
# screen, at 400 % on 2560 × 1440, full screen on 1920 × 1200) and each speed named (SPEEDS,
# default "5 10"), FB24 is started under Xvfb beside a settings file that holds that speed
# (make-settings-file --daily --speed N, no pause between passes), sets a route whose first stop
# name is longer than the strip, and checks that the strip moves at the pace the speed makes
# (Speed × 10 board pixels a second) before it measures; then the yardstick runs at the same
# pace and is checked and measured the same way. Each is measured in ROUNDS windows of
# SECONDS, each window printed, then the medians and FB24's CPU as a ratio to the yardstick's.
#  - CPU: the time every thread of the process ran over the window, in nanoseconds from
#    /proc/<pid>/task/*/schedstat (/proc/<pid>/stat counts whole 10 ms ticks, too coarse for a
#    hundredth of a second), per wall second.
#  - strip moves per second and pace: screen-sampler reads Xvfb's framebuffer about every
#    0.5 ms, so every frame is seen; the stretches where the window is empty (the end of each
#    pass) are left out of both.
# Targets: under 0.05 CPU seconds a second, and within 1.2 times the yardstick at every size.
# usage: [BENCH_SIZES="100 400 full"] bench/scroll_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS] [SPEEDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
rounds=${3:-5}
speeds=${4:-5 10}
. "$root/bench/lib.sh"
sampler="$build/bench/screen-sampler"

field() { sed -E "s/.*$1=([0-9.]+).*/\1/" <<<"$2"; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d\n", ns }'; }

# The strip's window on the screen for a scale and offset: the board's 34, 23, 35 × 192, its
# rounded corners as the board rounds them.
strip_window() {
    awk -v s="$1" -v ox="$2" -v oy="$3" 'function r(v) { return int(v + 0.5) }
        BEGIN { printf "%d %d %d %d\n", ox + r(34 * s), oy + r(23 * s), r(69 * s) - r(34 * s), r(215 * s) - r(23 * s) }'
}

# check_pace PID LABEL EXPECTED: the strip's pace over two seconds, within 15 % of EXPECTED.
check_pace() {
    local seen pace
    seen=$("$sampler" moves "$BENCH_FB" "${strip[@]}" 2)
    pace=$(field pace_px_s "$seen")
    echo "$2: the strip moves $pace px/s, $3 expected"
    awk -v p="$pace" -v e="$3" 'BEGIN { exit !(p > 0.85 * e && p < 1.15 * e) }' ||
        { echo "$2: the strip does not move at the pace its speed makes" >&2; exit 1; }
}

# measure PID LABEL: ROUNDS windows; sets $cpu_median.
measure() {
    local start end seen c r cpus=() rates=()
    for round in $(seq 1 "$rounds"); do
        start=$(cpu "$1")
        seen=$("$sampler" moves "$BENCH_FB" "${strip[@]}" "$seconds")
        end=$(cpu "$1")
        read -r c r < <(awk -v a="$start" -v b="$end" -v s="$seconds" \
            -v n="$(field shown_moves "$seen")" -v shown="$(field shown_s "$seen")" \
            'BEGIN { printf "%.4f %.1f\n", (b - a) / 1e9 / s, (shown > 0 ? n / shown : 0) }')
        cpus+=("$c")
        rates+=("$r")
        echo "$2, window $round: $c CPU seconds per wall second, $r strip moves per second," \
            "$(field pace_px_s "$seen") px/s"
    done
    cpu_median=$(printf '%s\n' "${cpus[@]}" | median)
    echo "$2: median $cpu_median CPU seconds per wall second," \
        "median $(printf '%s\n' "${rates[@]}" | median) strip moves per second over $rounds windows of $seconds s"
}

summary=()
for size in ${BENCH_SIZES:-100 400 full}; do
    case $size in
        100) BENCH_SCREEN=1280x800 scale=1 fullscreen=0 ;;
        400) BENCH_SCREEN=2560x1440 scale=4 fullscreen=0 ;;
        full) BENCH_SCREEN=1920x1200 fullscreen=1 ;;
        *) echo "no such size: $size" >&2; exit 2 ;;
    esac
    export BENCH_SCREEN
    bench_start_display
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    ox=0
    oy=0
    if [ "$fullscreen" = 1 ]; then
        read -r scale ox oy < <(awk -v w="$screen_w" -v h="$screen_h" 'function r(v) { return int(v + 0.5) }
            BEGIN { s = w / 518; if (h / 240 < s) s = h / 240
                    printf "%.10f %d %d\n", s, int((w - r(518 * s)) / 2), int((h - r(240 * s)) / 2) }')
    fi
    read -r -a strip < <(strip_window "$scale" "$ox" "$oy")
    echo "board at ${scale}x on ${BENCH_SCREEN}, strip window ${strip[*]}"
    for speed in $speeds; do
        pace=$((speed * 10))
        expected=$(awk -v p="$pace" -v s="$scale" 'BEGIN { printf "%.1f", p * s }')
        work="$E2E_TMP/work$size-$speed"
        mkdir -p "$work"
        cp "$build/FB24" "$work/FB24"
        cat >"$E2E_TMP/7.csv" <<'STOPS'
StopName,TicketNo,Data1,Data2
市立総合病院前東口バスターミナル,1,150,0
三丁目,2,180,150
STOPS
        "$build/fare-tool" pack "$E2E_TMP/7.csv" "$work/7.hy3"
        # The panel in the screen's bottom-right corner, where the clicks below find it.
        "$build/tests/e2e/make-settings-file" --daily "$root/samples" --fares "$work" \
            --speed "$speed" --interval 0 --no-plugin \
            --panel "$((screen_w - 353)),$((screen_h - 173))" "$work/FB24.in4"
        printf 'scale=%s\nfullscreen=%s\nmonitor=\nfourdigits=0\n' \
            "$([ "$fullscreen" = 1 ] && echo 100 || awk -v s="$scale" 'BEGIN { print s * 100 }')" \
            "$fullscreen" >"$work/FB24.view"
        (cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
        app=$!
        E2E_APP=$app
        e2e_wait_window '^集中操作盤$' >/dev/null
        at() { xdotool mousemove $((screen_w - 353 + $1)) $((screen_h - 173 + $2)); }
        click() { at "$1" "$2"; xdotool click 1; sleep 0.15; }
        click 71 130 # 系統
        click 39 52  # 7
        click 70 156 # リセット
        sleep 4.5    # the reset display, then the name starts to scroll
        check_pace "$app" "FB24 at speed $speed" "$expected"
        measure "$app" "FB24, $size %, speed $speed ($pace px/s)"
        fb24=$cpu_median
        kill "$app"
        wait "$app" 2>/dev/null || true
        E2E_APP=
        args=("$pace" "$(awk -v s="$scale" 'BEGIN { print s * 100 }')")
        [ "$fullscreen" = 1 ] && args=("$pace" --fullscreen)
        "$build/bench/scroll-yardstick" "${args[@]}" >"$E2E_TMP/yardstick.log" 2>&1 &
        yard=$!
        E2E_APP=$yard
        sleep 1.5
        check_pace "$yard" "yardstick at $pace px/s" "$expected"
        measure "$yard" "yardstick, $size %, $pace px/s"
        kill "$yard"
        wait "$yard" 2>/dev/null || true
        E2E_APP=
        ratio=$(awk -v f="$fb24" -v y="$cpu_median" 'BEGIN { printf "%.2f", (y > 0 ? f / y : 0) }')
        summary+=("$size %, speed $speed: FB24 $fb24, yardstick $cpu_median CPU s per s: ratio $ratio")
    done
    e2e_cleanup
    trap - EXIT
done
printf '%s\n' "${summary[@]}"
