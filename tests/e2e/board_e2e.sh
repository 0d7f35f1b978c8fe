#!/usr/bin/env bash
# The real program under Xvfb: the board opens at the top-left corner, 518 × 240 pixels,
# frameless, with rounded (masked) corners, its built-in face, and blank cells over the
# face's cell places. SHOT=path keeps the screenshot (the README's picture is made so).
# usage: board_e2e.sh FB24-EXECUTABLE
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!

board=$(e2e_wait_window '型番:FB24$')
panel=$(e2e_wait_window '^集中操作盤$')
geometry=$(xdotool getwindowgeometry "$board")
echo "$geometry"
echo "$geometry" | grep -q "Position: 0,0" || e2e_fail "board not at 0,0: $geometry"
echo "$geometry" | grep -q "Geometry: 518x240" || e2e_fail "board not 518x240: $geometry"
# Without a window manager there is no frame: the panel's corner is the screen's.
panel_geometry=$(xdotool getwindowgeometry "$panel")
echo "$panel_geometry"
echo "$panel_geometry" | grep -q "Position: 927,627" || e2e_fail "panel not at the corner: $panel_geometry"

shot="$E2E_TMP/shot.png"
painted() {
    e2e_shot "$shot"
    local g
    g=$(e2e_gray "$shot" 50 120)
    [ "$g" -gt 100 ] && [ "$g" -lt 160 ]
}
e2e_until 10 painted || e2e_fail "the board was never painted"
[ -n "${SHOT:-}" ] && convert "$shot" -crop 518x240+0+0 +repage "$SHOT"

# The root window behind is black: a masked corner shows it, the frame beside it does not.
[ "$(e2e_gray "$shot" 0 0)" -lt 20 ] || e2e_fail "top-left corner is not cut off"
[ "$(e2e_gray "$shot" 517 239)" -lt 20 ] || e2e_fail "bottom-right corner is not cut off"
[ "$(e2e_gray "$shot" 2 120)" -gt 150 ] || e2e_fail "no light frame at the left edge"
# The grey stop-name strip of the face, and the black board around the grid.
strip=$(e2e_gray "$shot" 50 120)
[ "$strip" -gt 100 ] && [ "$strip" -lt 160 ] || e2e_fail "no grey strip ($strip)"
[ "$(e2e_gray "$shot" 100 225)" -lt 30 ] || e2e_fail "board face not black"
# Every fare cell: grey background in a corner, so the cells lie over the face's places.
for left in 124 187 250 312 375 438; do
    for top in 40 91 142 194; do
        g=$(e2e_gray "$shot" $((left + 1)) $((top + 27)))
        [ "$g" -gt 100 ] && [ "$g" -lt 170 ] || e2e_fail "cell at $left,$top has grey $g"
    done
done
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "board e2e passed"
