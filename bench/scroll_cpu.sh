#!/usr/bin/env bash
# The whole program while a long stop name scrolls: starts FB24 under Xvfb, sets a route whose
# first stop name is longer than the strip, and over the measuring time reports
#  - CPU seconds per wall second (target: under 0.05; a busy loop would take 1.0), and
#  - strip moves per second: how often the strip's picture on the screen changes while the
#    window shows dots; screen-sampler reads Xvfb's framebuffer about every 0.5 ms, so every
#    frame is seen. The stretches where the window is empty (the end of each pass, the pause)
#    are left out of both the moves and the time.
# It measures first at the strip's own starting Speed 5 (the slider shows 1 but has not been
# moved, so it has not set the strip yet): 50 pixels a second, so 50 one-pixel moves a second
# are due. Then the slider is turned to 10 as a user does, with three notches of the mouse
# wheel (each adds 3): 100 pixels a second, faster than the strip's 16 ms frames, so a move
# is due at every frame, at most 62.5 a second.
# Each speed is measured in ROUNDS windows of SECONDS; each window is printed, then the medians.
# usage: bench/scroll_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
rounds=${3:-5}
. "$root/bench/lib.sh"
sampler="$build/bench/screen-sampler"

bench_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$build/FB24" "$work/FB24"
cat >"$E2E_TMP/7.csv" <<'STOPS'
StopName,TicketNo,Data1,Data2
市立総合病院前東口バスターミナル,1,150,0
三丁目,2,180,150
STOPS
"$build/fare-tool" pack "$E2E_TMP/7.csv" "$work/7.hy3"
(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '^集中操作盤$' >/dev/null
# The panel's top-left is at (927, 627) of the 1280 × 800 screen; no window manager.
at() { xdotool mousemove $((927 + $1)) $((627 + $2)); }
click() { at "$1" "$2"; xdotool click 1; sleep 0.15; }
click 71 130   # 系統
click 39 52    # 7
click 70 156   # リセット
sleep 4.5      # the reset display, then the name starts to scroll

# The strip's window on the board at (0, 0).
strip=(34 23 35 192)
watch() { "$sampler" moves "$BENCH_FB" "${strip[@]}" "$1"; }
field() { sed -E "s/.*$1=([0-9.]+).*/\1/" <<<"$2"; }
[ "$(field moves "$(watch 0.5)")" -gt 0 ] || { echo "the stop name is not scrolling" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$E2E_APP/stat"; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# measure LABEL: one line a window ("CPU-per-second moves-per-second"), then the medians.
measure() {
    local start end seen cpus=() rates=()
    for round in $(seq 1 "$rounds"); do
        start=$(cpu)
        seen=$(watch "$seconds")
        end=$(cpu)
        read -r c r < <(awk -v a="$start" -v b="$end" -v t="$ticks" -v s="$seconds" \
            -v n="$(field shown_moves "$seen")" -v shown="$(field shown_s "$seen")" \
            'BEGIN { printf "%.4f %.1f\n", (b - a) / t / s, (shown > 0 ? n / shown : 0) }')
        cpus+=("$c")
        rates+=("$r")
        echo "$1, window $round: $c CPU seconds per wall second, $r strip moves per second" \
            "($(field shown_moves "$seen") moves in the $(field shown_s "$seen") s of $seconds s" \
            "that the window showed dots)"
    done
    echo "$1: median $(printf '%s\n' "${cpus[@]}" | median) CPU seconds per wall second," \
        "median $(printf '%s\n' "${rates[@]}" | median) strip moves per second over $rounds windows of $seconds s"
}
measure "Speed 5 (50 px/s)"
at 280 85      # the speed slider
xdotool click --repeat 3 --delay 300 5
sleep 0.5
measure "Speed 10 (100 px/s)"
