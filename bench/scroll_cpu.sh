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
# The board can be measured bigger: BENCH_SCALE=400 opens it at that zoom step (from its view
# file), BENCH_FULLSCREEN=1 turns it full screen (F11) once the name scrolls; BENCH_SCREEN=WxH
# gives the screen a size that holds it.
# usage: [BENCH_SCREEN=2560x1440] [BENCH_SCALE=400] [BENCH_FULLSCREEN=1] \
#        bench/scroll_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS]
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
printf 'scale=%s\nfullscreen=0\nmonitor=\nfourdigits=0\n' "${BENCH_SCALE:-100}" >"$work/FB24.view"
(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '^集中操作盤$' >/dev/null
# The panel (353 × 173) stands in the screen's bottom-right corner; no window manager.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
at() { xdotool mousemove $((screen_w - 353 + $1)) $((screen_h - 173 + $2)); }
click() { at "$1" "$2"; xdotool click 1; sleep 0.15; }
click 71 130   # 系統
click 39 52    # 7
click 70 156   # リセット
sleep 4.5      # the reset display, then the name starts to scroll

# The strip's window on the board at (0, 0): its 34, 23, 35 × 192 through the board's scale
# and offset, its corners rounded as the board rounds them.
scale=$(awk -v p="${BENCH_SCALE:-100}" 'BEGIN { print p / 100 }')
ox=0
oy=0
if [ "${BENCH_FULLSCREEN:-0}" = 1 ]; then
    board=$(xdotool search --onlyvisible --name '型番:FB24$' | head -n 1)
    xdotool mousemove 5 5
    xdotool windowfocus "$board"
    sleep 0.3
    xdotool key --window "$board" F11
    sleep 1
    read -r scale ox oy < <(awk -v w="$screen_w" -v h="$screen_h" 'function r(v) { return int(v + 0.5) }
        BEGIN { s = w / 518; if (h / 240 < s) s = h / 240
                printf "%.10f %d %d\n", s, int((w - r(518 * s)) / 2), int((h - r(240 * s)) / 2) }')
fi
read -r -a strip < <(awk -v s="$scale" -v ox="$ox" -v oy="$oy" 'function r(v) { return int(v + 0.5) }
    BEGIN { printf "%d %d %d %d\n", ox + r(34 * s), oy + r(23 * s), r(69 * s) - r(34 * s), r(215 * s) - r(23 * s) }')
echo "board at ${scale}x, strip window ${strip[*]}" 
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
# The full-screen board covers the panel's slider.
[ "${BENCH_FULLSCREEN:-0}" = 1 ] && exit 0
at 280 85      # the speed slider
xdotool click --repeat 3 --delay 300 5
sleep 0.5
measure "Speed 10 (100 px/s)"
