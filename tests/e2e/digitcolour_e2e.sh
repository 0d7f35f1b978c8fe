#!/usr/bin/env bash
# The options dialog under Xvfb: on the digits page the lit-digit colour button
# (発光時の文字色) opens the colour chooser, pure green is typed into it; the button and the
# page's preview digit take it at once, the board only after OK, and then the cells show the
# same digits as before in green and nothing in the old colour, at this stop and the next.
# usage: digitcolour_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2
route=8
stop=4  # three fares, in cells the options dialog leaves uncovered
old='#F8D272'
new='#00FF00'

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/$route.hy3" "$work/"
mapfile -t stops < <(e2e_route_fares "$samples/$route.csv")

e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

lit_as() {
    e2e_shot "$shot"
    [ "$(e2e_lit_cells "$shot" "$2")" = "$(e2e_cells_with_fares "${stops[$1 - 1]}")" ]
}
reset_display() { e2e_shot "$shot" && [ "$(e2e_lit_cells "$shot" "$old" | wc -w)" -eq 24 ]; }

e2e_set_route "$route" 1
e2e_until 5 reset_display || e2e_fail "the route setting did not light every cell"
e2e_until 15 lit_as 1 "$old" || e2e_fail "route $route did not show its first stop"
for ((k = 2; k <= stop; k++)); do
    e2e_press データ送り
    e2e_until 10 lit_as "$k" "$old" || e2e_fail "stop $k was not shown"
done
before=$(e2e_cells "$shot" "$old")

# Places on the dialog: the page frame at 1455, 75 twips, the colour frame Frame5(0) at
# 150, 285 in it, and in that the buttons, 975 × 285; the preview digit at 6795, 390.
button_x=$(e2e_px "1455 + 150 + 5700 + 975 / 2")
button_y=$(e2e_px "75 + 285 + 405 + 285 / 2")
preview=52x20+$(e2e_px "1455 + 150 + 6795")+$(e2e_px "75 + 285 + 390")

e2e_open_options
e2e_options_page 2
e2e_options_click "$button_x" "$button_y"
e2e_choose_colour "$new"
in_dialog() {
    e2e_shot "$shot"
    [ "$(e2e_colour "$shot" $((E2E_OX + button_x)) $((E2E_OY + button_y)))" = "$new" ] &&
        [ "$(e2e_count "$shot" "$(e2e_options_area "$preview")" "$new")" -gt 20 ]
}
e2e_until 5 in_dialog || e2e_fail "the colour button or the preview digit is not green"
[ "$(e2e_cells "$shot" "$old")" = "$before" ] || e2e_fail "the board changed before OK"
[ "$(e2e_count "$shot" 518x240+0+0 "$new")" -eq 0 ] || e2e_fail "the board is green before OK"

e2e_options_ok
recoloured() {
    e2e_shot "$shot"
    [ "$(e2e_cells "$shot" "$new")" = "$before" ] &&
        [ "$(e2e_count "$shot" 518x240+0+0 "$old")" -eq 0 ]
}
e2e_until 5 recoloured || e2e_fail "after OK the cells do not show the same digits in green"
e2e_press データ送り
e2e_until 10 lit_as $((stop + 1)) "$new" || e2e_fail "the next stop is not shown in green"
[ "$(e2e_count "$shot" 518x240+0+0 "$old")" -eq 0 ] || e2e_fail "the next stop shows the old colour"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "digit colour e2e passed"
