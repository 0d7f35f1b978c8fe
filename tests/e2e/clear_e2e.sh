#!/usr/bin/env bash
# Display clear under Xvfb, on a middle stop of sample route 8: while 表示消去 is pressed the
# fare cells and the stop-name strip are blank, the ticket numbers stay, リセット and
# データ送り do nothing and the backlight can still be switched; released, the board shows
# the same stop as before, and データ送り goes on to the next one.
# usage: clear_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2
route=8
stop=11  # つばめ台: a name short enough to stand still, and ten cells with fares
lit='#F8D272'

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/$route.hy3" "$work/"
mapfile -t stops < <(e2e_route_fares "$samples/$route.csv")
[ "${#stops[@]}" -gt "$stop" ] || e2e_fail "route $route has no stop after $stop"

e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

# lit_as K: the lit cells are those with a fare at stop K.
lit_as() {
    e2e_shot "$shot"
    [ "$(e2e_lit_cells "$shot" "$lit")" = "$(e2e_cells_with_fares "${stops[$1 - 1]}")" ]
}
# showing K: stop K's cells lit, and a name that stands still on the strip.
showing() {
    lit_as "$1" || return 1
    [ "$(e2e_strip_dots "$shot")" -gt 10 ] || return 1
    local strip
    strip=$(e2e_strip "$shot")
    e2e_shot "$shot"
    [ "$(e2e_strip "$shot")" = "$strip" ]
}
# White ticket-number pixels above cell 1 (label 1: 54 × 21 at 125, 18).
labels_shown() { [ "$(e2e_count "$shot" 54x21+125+18 "$1")" -gt 10 ]; }
blank() {
    e2e_shot "$shot"
    [ -z "$(e2e_lit_cells "$shot" "$lit")" ] && [ "$(e2e_strip_dots "$shot")" -eq 0 ]
}
# blank_for SECONDS: blank at every look for that long.
blank_for() {
    local deadline=$((SECONDS + $1))
    while [ "$SECONDS" -le "$deadline" ]; do
        blank || return 1
        sleep 0.2
    done
}

e2e_set_route "$route" 1
reset_display() { e2e_shot "$shot" && [ "$(e2e_lit_cells "$shot" "$lit" | wc -w)" -eq 24 ]; }
e2e_until 5 reset_display || e2e_fail "the route setting did not light every cell"
e2e_until 15 lit_as 1 || e2e_fail "route $route did not show its first stop"
for ((k = 2; k <= stop; k++)); do
    e2e_press データ送り
    e2e_until 10 lit_as "$k" || e2e_fail "stop $k was not shown"
done
e2e_until 10 showing "$stop" || e2e_fail "stop $stop's name is not on the strip"
before_cells=$(e2e_cells "$shot" "$lit")
before_strip=$(e2e_strip "$shot")

e2e_press 表示消去
e2e_until 5 blank || e2e_fail "表示消去 did not blank the cells and the strip"
labels_shown '#FFFFFF' || e2e_fail "the ticket numbers went with the display"
e2e_press リセット データ送り
# A route setting would light every cell at once; a step would light cell 11.
blank_for 2 || e2e_fail "リセット or データ送り acted on the cleared display"
on1() { e2e_shot "$shot" && labels_shown '#C0FFC0'; }
e2e_press_until 10 ON1 on1 ||
    e2e_fail "ON1 did not colour the ticket numbers while the display was cleared"
off() { e2e_shot "$shot" && labels_shown '#FFFFFF'; }
e2e_press_until 10 OFF off || e2e_fail "OFF did not colour the ticket numbers white again"
blank || e2e_fail "switching the backlight brought the display back"

e2e_press 表示消去
same() {
    showing "$stop" && [ "$(e2e_cells "$shot" "$lit")" = "$before_cells" ] &&
        [ "$(e2e_strip "$shot")" = "$before_strip" ]
}
e2e_until 5 same || e2e_fail "after the release the board does not show stop $stop as before"
e2e_press データ送り
e2e_until 10 lit_as $((stop + 1)) || e2e_fail "データ送り after the release did not step on"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "clear e2e passed"
