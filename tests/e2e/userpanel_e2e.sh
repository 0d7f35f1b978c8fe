#!/usr/bin/env bash
# User panel pictures under Xvfb. On the options dialog's panel page 個別に設定する, for OFF
# a user picture chosen through "..." (a magenta BMP with a cyan block, made here), ON1 left
# built in, and for ON2 a text file named as a BMP. After OK the board shows the picture at
# its top-left, unscaled, under the fare cells and the white ticket numbers; ON1 shows the
# built-in face with the ON1 label colour, OFF the picture again; ON2 reports the bad
# picture in an error box, keeps the picture it had and still colours the labels.
# usage: userpanel_e2e.sh FB24-EXECUTABLE
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
picture="$E2E_TMP/user panel.bmp"
convert -size 518x240 xc:'#FF00FF' -fill '#00FFFF' -draw 'rectangle 80,150 118,235' \
    "BMP3:$picture"
not_a_picture="$E2E_TMP/broken.bmp"
echo "not a picture" >"$not_a_picture"

e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

# The block lies where no cell, label or strip covers the picture: between the strip and the
# first column of cells; magenta around it, at the frame and under the last row of cells.
user_picture() {
    [ "$(e2e_colour "$shot" 100 190)" = '#00FFFF' ] &&
        [ "$(e2e_colour "$shot" 100 60)" = '#FF00FF' ] &&
        [ "$(e2e_colour "$shot" 5 120)" = '#FF00FF' ] &&
        [ "$(e2e_colour "$shot" 300 232)" = '#FF00FF' ]
}
# The built-in face: a light frame, a black board.
built_in() {
    [ "$(e2e_gray "$shot" 2 120)" -gt 150 ] && [ "$(e2e_gray "$shot" 100 225)" -lt 30 ] &&
        [ "$(e2e_gray "$shot" 100 190)" -lt 30 ]
}
# Label 1 (54 × 21 at 125, 18) in a colour, and cell 1's grey corner over the picture.
labels_in() { [ "$(e2e_count "$shot" 54x21+125+18 "$1")" -gt 10 ]; }
cells_over() {
    local g
    g=$(e2e_gray "$shot" 125 67)
    [ "$g" -gt 100 ] && [ "$g" -lt 170 ]
}
looks() {
    e2e_shot "$shot"
    "$1" && labels_in "$2" && cells_over
}
e2e_until 10 looks built_in '#FFFFFF' || e2e_fail "the board did not open with its built-in face"

# The panel page (Frame1(1) at 1455, 75 twips), its frame 本体パネル (Frame4 at 3720, 285),
# and in that the picture frames Frame6(0) for OFF at 150, 840 and Frame6(2) for ON2 at
# 150, 2880, each with its user option and its "..." (420 × 300).
frame4_x="1455 + 3720"
frame4_y="75 + 285"
individual=("$(e2e_px "$frame4_x + 210 + 1560 / 2")" "$(e2e_px "$frame4_y + 510 + 195 / 2")")
off_user=("$(e2e_px "$frame4_x + 150 + 1635 + 120")" "$(e2e_px "$frame4_y + 840 + 225 + 90")")
off_choose=("$(e2e_px "$frame4_x + 150 + 3405 + 210")" "$(e2e_px "$frame4_y + 840 + 465 + 150")")
on2_user=("$(e2e_px "$frame4_x + 150 + 1650 + 120")" "$(e2e_px "$frame4_y + 2880 + 225 + 90")")
on2_choose=("$(e2e_px "$frame4_x + 150 + 3405 + 210")" "$(e2e_px "$frame4_y + 2880 + 480 + 150")")

e2e_open_options
e2e_options_page 1
e2e_options_click "${individual[@]}"
e2e_options_click "${off_user[@]}"
e2e_options_click "${off_choose[@]}"
e2e_choose_file パネル画像の選択 "$picture"
e2e_options_click "${on2_user[@]}"
e2e_options_click "${on2_choose[@]}"
e2e_choose_file パネル画像の選択 "$not_a_picture"
e2e_options_ok
e2e_until 10 looks user_picture '#FFFFFF' ||
    e2e_fail "after OK the board does not show the user picture for OFF with its labels"

e2e_press_until 20 ON1 looks built_in '#C0FFC0' || e2e_fail "ON1 does not show the built-in face"
e2e_press_until 20 OFF looks user_picture '#FFFFFF' ||
    e2e_fail "OFF does not show the user picture again"

e2e_press_until 20 ON2 e2e_window_shown "^エラー$" || e2e_fail "ON2's bad picture gave no error box"
e2e_focus_dialog '^エラー$'
xdotool key Return
e2e_until 10 e2e_window_gone '^エラー$' || e2e_fail "the error box did not close"
e2e_until 10 looks user_picture '#FFC080' ||
    e2e_fail "after the bad picture the board lost its picture or did not colour the labels"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "user panel e2e passed"
