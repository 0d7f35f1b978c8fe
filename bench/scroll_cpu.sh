#!/usr/bin/env bash
# CPU the whole program takes while a long stop name scrolls: starts FB24 under Xvfb, sets a
# route whose first stop name is longer than the strip, and reports CPU seconds per wall
# second over the measuring time (target: under 0.05; a busy loop would take 1.0).
# usage: bench/scroll_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
. "$root/tests/e2e/lib.sh"

e2e_start_display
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
click() { xdotool mousemove $((927 + $1)) $((627 + $2)) click 1; sleep 0.15; }
click 71 130   # 系統
click 39 52    # 7
click 70 156   # リセット
sleep 4.5      # the reset display, then the name starts to scroll

strip() { e2e_shot "$E2E_TMP/s.png"; convert "$E2E_TMP/s.png" -crop 35x192+34+23 +repage -format '%#' info:; }
a=$(strip); sleep 0.5; b=$(strip)
[ "$a" != "$b" ] || { echo "the stop name is not scrolling" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$E2E_APP/stat"; }
start=$(cpu)
sleep "$seconds"
end=$(cpu)
awk -v a="$start" -v b="$end" -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "scrolling: %.4f CPU seconds per wall second over %d s\n", (b - a) / t / s, s }'
