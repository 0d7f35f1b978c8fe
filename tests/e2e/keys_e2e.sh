#!/usr/bin/env bash
# Real key presses (XTEST) under one keyboard layout: the board's zoom keys grow and shrink
# the board from the board and from the panel, and Qt writes nothing about ambiguous
# shortcuts; the panel's keys (R, digits, S, Enter, →) set sample route 101 and step it from
# the board; Space presses the button the keyboard was tabbed to (>>), and a focused slider
# takes its arrow keys. The screen is 1280 × 800, so 200 % is the largest board that fits.
# usage: keys_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER us|jp
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2
layout=$3
lit='#F8D272'

e2e_start_display
setxkbmap -display "$DISPLAY" "$layout" || e2e_fail "setxkbmap $layout failed"
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/101.hy3" "$work/"
e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

# The key a user of this layout types for Ctrl++: "+" is Shift+= on US keys, Shift+; on
# Japanese ones.
case $layout in
us) plus=ctrl+shift+equal ;;
jp) plus=ctrl+shift+semicolon ;;
*) e2e_fail "no such layout: $layout" ;;
esac

board_size() { xwininfo -id "$E2E_BOARD" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x; }
# press KEY SIZE: the key, and the board at SIZE afterwards.
press() {
    xdotool key "$1"
    sized() { [ "$(board_size)" = "$2" ]; }
    e2e_until 5 sized "$1" "$2" || e2e_fail "$layout: after $1 the board is $(board_size), not $2"
    echo "$layout: $1 -> $2"
}
focus_board() {
    xdotool mousemove 150 50 click 1  # a fare cell: no drag
    e2e_until 5 eval '[ "$(xdotool getwindowfocus)" = "$E2E_BOARD" ]' ||
        e2e_fail "the board did not take the keyboard"
}
focus_panel() {
    e2e_panel_corner
    xdotool mousemove $((E2E_PX + 349)) $((E2E_PY + 100)) click 1  # the panel's own face
    e2e_until 5 eval '[ "$(xdotool getwindowfocus)" = "$E2E_PANEL" ]' ||
        e2e_fail "the panel did not take the keyboard"
}

# The board's keys, with the board's keyboard and then with the panel's.
focus_board
press "$plus" 777x360
press ctrl+KP_Add 1036x480
[ "$layout" = us ] && press ctrl+equal 1036x480  # 300 % would not fit: skipped
press "$plus" 1036x480
press ctrl+minus 777x360
press ctrl+0 518x240
focus_panel
press "$plus" 777x360
press ctrl+KP_Subtract 518x240
grep -i 'ambiguous' "$E2E_TMP/app.log" && e2e_fail "Qt wrote of ambiguous shortcuts"

# The panel's keys with the board's keyboard: 系統 101 区間 1 リセット, then データ送り.
focus_board
xdotool key r 1 0 1 s 1 Return
cells() { e2e_shot "$shot"; [ "$(e2e_lit_cells "$shot" "$lit")" = "$1" ]; }
e2e_until 5 cells "$(seq -s ' ' 1 24)" || e2e_fail "$layout: R 1 0 1 S 1 Enter set no route"
xdotool key Right
e2e_until 10 cells 1 || e2e_fail "$layout: → did not step to the second stop"
echo "$layout: r 1 0 1 s 1 Return Right -> route 101, second stop"

# Space presses the button the keyboard is on: Shift+Tab from the panel reaches >>.
focus_panel
xdotool key shift+Tab space
panel_width() { xwininfo -id "$E2E_PANEL" | sed -n 's/^ *Width: *//p'; }
e2e_until 5 eval '[ "$(panel_width)" = 594 ]' || e2e_fail "$layout: Space did not press >>"
xdotool key space
e2e_until 5 eval '[ "$(panel_width)" = 353 ]' || e2e_fail "$layout: Space did not press <<"
echo "$layout: shift+Tab space, space -> >> and << pressed"

# A slider with the keyboard moves its thumb by the arrows, and the data stays where it is.
e2e_panel_corner
box() { convert "$shot" -crop "38x16+$((E2E_PX + 300))+$((E2E_PY + 93))" +repage -format '%#' info:; }
xdotool mousemove $((E2E_PX + 286)) $((E2E_PY + 118)) click 1  # ｽｸﾛｰﾙ間隔's trough
steady() { e2e_shot "$shot"; local now; now=$(box); [ "$now" = "${before:-}" ] && return 0; before=$now; return 1; }
before=
e2e_until 5 steady || e2e_fail "the slider's value box never settled"
xdotool key Left
moved() { e2e_shot "$shot"; [ "$(box)" != "$before" ]; }
e2e_until 5 moved || e2e_fail "$layout: ← on the focused slider did not move it"
cells 1 || e2e_fail "$layout: ← on the focused slider stepped the data"
echo "$layout: slider Left -> its value box changed, the data did not step"
echo "keys e2e ($layout) passed"
