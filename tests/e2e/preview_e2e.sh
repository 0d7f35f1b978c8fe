#!/usr/bin/env bash
# The ticket preview under Xvfb. Unfolded (>>) before any plug-in is chosen, the panel grows
# to the right and its preview is blank white. On the options dialog's preview page
# 整理券プレビュー機能を使用する is switched on and a sample plug-in chosen through "...": the
# page lists its properties. After OK, with sample route 8 set, the unfolded preview shows a
# ticket of the plug-in's height, and データ送り draws another one.
# usage: preview_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2
route=8
lit='#F8D272'

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/$route.hy3" "$work/"
plugin="$work/seiriken-barcode.4SP"
cp "$samples/plugins/seiriken-barcode.4SP" "$plugin"
mapfile -t stops < <(e2e_route_fares "$samples/$route.csv")

e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

# Unfolded, the panel is 594 pixels wide: from its corner it would leave the screen.
xdotool windowmove "$E2E_PANEL" 600 "$E2E_PY"
moved() { [ "$(e2e_window_place "$E2E_PANEL")" = "600 $E2E_PY" ]; }
e2e_until 5 moved || e2e_fail "the panel did not move: $(e2e_window_place "$E2E_PANEL")"
e2e_panel_corner
panel_width() {
    local width
    width=$(xdotool getwindowgeometry "$E2E_PANEL" | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p')
    [ "$width" = "$1" ]
}

# The preview box lies at 361, 26 on the panel, beyond its folded edge (353); 220 × 93 until a
# plug-in gives it its own size.
preview_area() { echo "$1x$2+$((E2E_PX + 361))+$((E2E_PY + 26))"; }
# drawn WxH: the pixels of that part of the preview box that are not white.
drawn() { e2e_count_other "$shot" "$(preview_area "$1" "$2")" white; }
# The box's middle is white once it is drawn.
blank_preview() {
    e2e_shot "$shot" && [ "$(e2e_colour "$shot" $((E2E_PX + 471)) $((E2E_PY + 70)))" = '#FFFFFF' ]
}

e2e_press '>>'
e2e_until 5 panel_width 594 || e2e_fail ">> did not unfold the panel"
e2e_until 5 blank_preview || e2e_fail "the unfolded preview box is not white"
[ "$(drawn 220 93)" -eq 0 ] || e2e_fail "the preview shows something without a plug-in"
e2e_press '>>'
e2e_until 5 panel_width 353 || e2e_fail "<< did not fold the panel in"

# The preview page (Frame1(5) at 1455, 75 twips): the switch at 330, 225, 3210 × 285; in
# Frame10 (150, 540) the "..." Command1 at 6465, 465, 525 × 300 and the property list List1
# at 90, 1020, 4515 × 1500.
switch=("$(e2e_px "1455 + 330 + 150")" "$(e2e_px "75 + 225 + 285 / 2")")
choose=("$(e2e_px "1455 + 150 + 6465 + 525 / 2")" "$(e2e_px "75 + 540 + 465 + 300 / 2")")
list="$(e2e_px 4515)x$(e2e_px 1500)+$(e2e_px "1455 + 150 + 90")+$(e2e_px "75 + 540 + 1020")"

e2e_open_options
e2e_options_page 5
e2e_options_click "${switch[@]}"
e2e_options_click "${choose[@]}"
e2e_choose_file プラグインの選択 "$plugin"
listed() {
    e2e_shot "$shot"
    [ "$(convert "$shot" -crop "$(e2e_options_area "$list")" +repage -threshold 50% -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 100 ]
}
e2e_until 5 listed || e2e_fail "the plug-in's properties are not listed"
e2e_options_ok

lit_as() {
    e2e_shot "$shot"
    [ "$(e2e_lit_cells "$shot" "$lit")" = "$(e2e_cells_with_fares "${stops[$1 - 1]}")" ]
}
reset_display() { e2e_shot "$shot" && [ "$(e2e_lit_cells "$shot" "$lit" | wc -w)" -eq 24 ]; }
e2e_set_route "$route" 1
e2e_until 5 reset_display || e2e_fail "the route setting did not light every cell"
e2e_until 15 lit_as 1 || e2e_fail "route $route did not show its first stop"

e2e_press '>>'
e2e_until 5 panel_width 594 || e2e_fail ">> did not unfold the panel"
# The plug-in's ticket is 112 pixels high: its lowest rows lie below the box's first height.
lower_rows() { e2e_count_other "$shot" "220x19+$((E2E_PX + 361))+$((E2E_PY + 26 + 93))" white; }
ticket() {
    e2e_shot "$shot"
    [ "$(drawn 220 112)" -gt 500 ] && [ "$(lower_rows)" -gt 20 ]
}
e2e_until 10 ticket || e2e_fail "the unfolded preview shows no ticket of the plug-in's size"
ticket_digest() { convert "$shot" -crop "$(preview_area 220 112)" +repage -format '%#' info:; }
first=$(ticket_digest)

e2e_press データ送り
another() {
    lit_as 2 && ticket && [ "$(ticket_digest)" != "$first" ]
}
e2e_until 10 another || e2e_fail "データ送り did not draw the next stop's ticket"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "preview e2e passed"
