#!/usr/bin/env bash
# A driver's first route under Xvfb: 系統 1 2 区間 1 on the keypad, リセット, the reset display
# (every cell 888, 系統選別中 on the strip), then row 1's fares, then データ送り and row 2.
# usage: route_e2e.sh FB24-EXECUTABLE FARE-TOOL
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
fare_tool=$2

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cat >"$E2E_TMP/12.csv" <<'STOPS'
StopName,TicketNo,Data1,Data2,Data3
市役所前通,1,150,0,0
三丁目,2,180,150,0
中央病院,3,210,180,150
STOPS
"$fare_tool" pack "$E2E_TMP/12.csv" "$work/12.hy3"
(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '型番:FB24$' >/dev/null
e2e_wait_window '^集中操作盤$' >/dev/null
shot="$E2E_TMP/shot.png"

# The panel's corner is (927, 627); keys are found by their places on the panel.
click() { xdotool mousemove $((927 + $1)) $((627 + $2)) click 1; sleep 0.15; }
key_route() { click 71 130; }
key_section() { click 103 130; }
key_1() { click 39 102; }
key_2() { click 71 102; }
reset() { click 70 156; }
forward() { click 205 58; }

# Fare cell i (1..24): its top-left on the board, and whether it shows a lit segment.
lefts=(124 187 250 312 375 438)
tops=(40 91 142 194)
cell_left() { echo "${lefts[$(( ($1 - 1) % 6 ))]}"; }
cell_top() { echo "${tops[$(( ($1 - 1) / 6 ))]}"; }
lit_count() {
    convert "$shot" -crop "57x29+$(cell_left "$1")+$(cell_top "$1")" +repage \
        -fill black +opaque '#F8D272' -fill white -opaque '#F8D272' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Dots of the strip (35 × 192 at 34, 23) in the rows from y0 to y1 of the strip: pixels
# that are not its grey background, whatever colour the dots have.
strip_dots() {
    convert "$shot" -crop "35x$(($2 - $1))+34+$((23 + $1))" +repage \
        -fuzz 3% -fill black -opaque '#808080' -fill white +opaque black \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

key_route; key_1; key_2; key_section; key_1
reset

all_lit() {
    e2e_shot "$shot"
    for i in 1 6 13 24; do [ "$(lit_count $i)" -gt 100 ] || return 1; done
}
e2e_until 5 all_lit || e2e_fail "the reset display did not light every cell"
for band in 4 42 80 118 156; do
    [ "$(strip_dots $band $((band + 31)))" -gt 10 ] || e2e_fail "no glyph at strip row $band"
done
[ "$(strip_dots 36 41)" -eq 0 ] || e2e_fail "the five cells are not apart"
[ -n "${SHOT:-}" ] && convert "$shot" -crop 518x240+0+0 +repage "${SHOT%.png}-reset.png"

row1() {
    e2e_shot "$shot"
    [ "$(lit_count 1)" -gt 30 ] && [ "$(lit_count 2)" -eq 0 ] && [ "$(lit_count 24)" -eq 0 ]
}
e2e_until 6 row1 || e2e_fail "row 1's fares are not shown (cell 1 lit, cell 2 dark)"
strip_row1=$(convert "$shot" -crop 35x192+34+23 +repage -format '%#' info:)

forward
row2() {
    e2e_shot "$shot"
    [ "$(lit_count 1)" -gt 30 ] && [ "$(lit_count 2)" -gt 30 ] && [ "$(lit_count 3)" -eq 0 ]
}
e2e_until 3 row2 || e2e_fail "row 2's fares are not shown"
[ "$(convert "$shot" -crop 35x192+34+23 +repage -format '%#' info:)" != "$strip_row1" ] ||
    e2e_fail "the stop name did not change"
[ -n "${SHOT:-}" ] && convert "$shot" -crop 518x240+0+0 +repage "$SHOT" &&
    convert "$shot" -crop 353x173+927+627 +repage "${SHOT%.png}-panel.png"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "route e2e passed"
