#!/usr/bin/env bash
# Takes the README's first-run screenshots (docs/tour-*.png) from the real program: FB24
# from the build, with no settings file, started in samples/ under a private Xvfb display,
# driven by clicks on the operation panel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
. "$root/tests/e2e/lib.sh"
cmake --build "$build" --target FB24 >/dev/null

e2e_start_display
# A copy of its own, so no settings file beside the build's executable takes part.
cp "$build/FB24" "$E2E_TMP/FB24"
(cd "$root/samples" && exec "$E2E_TMP/FB24" >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '^集中操作盤$' >/dev/null
sleep 1

# The panel's corner is (927, 627), as in tests/e2e/route_e2e.sh.
click() { xdotool mousemove $((927 + $1)) $((627 + $2)) click 1; sleep 0.2; }
declare -A key=([7]="39 52" [8]="71 52" [9]="103 52" [4]="39 77" [5]="71 77" [6]="103 77"
                [1]="39 102" [2]="71 102" [3]="103 102" [0]="39 130")
digits() { local d; for d in $(echo "$1" | grep -o .); do click ${key[$d]}; done; }
route() { click 71 130; digits "$1"; click 103 130; digits "$2"; }
reset() { click 70 156; }
forward() { local i; for i in $(seq "$1"); do click 205 58; done; }
shot() { e2e_shot "$E2E_TMP/s.png"; convert "$E2E_TMP/s.png" -crop "$2" +repage "$root/docs/$1"; }
board=518x240+0+0
panel=353x173+927+627

reset                       # nothing entered: route 0, section 1
sleep 1
shot tour-reset.png $board
sleep 3
shot tour-first-stop.png $board
forward 7
sleep 1
shot tour-fares.png $board

route 101 1
shot tour-keypad.png $panel
reset
sleep 4
forward 29
sleep 1
shot tour-long-route.png $board
ls -l "$root"/docs/tour-*.png
