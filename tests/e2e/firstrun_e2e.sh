#!/usr/bin/env bash
# The first run under Xvfb with a window manager: no settings file beside the program; the
# board opens at the top-left corner, the panel at the bottom-right one, and no file is
# written while the program runs. The panel is moved, and quitting through its close request
# and the quit question writes the settings file. Started again beside that file, the program
# opens the panel where it was left, and its quit writes the same bytes again. With openbox,
# whose frames carry a title bar, the places are those of the frames' outer corners: the
# panel's frame fills the bottom-right corner exactly, and each restart keeps it to the pixel.
# usage: firstrun_e2e.sh FB24-EXECUTABLE [openbox]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
wm=${2:-evilwm}

e2e_start_display
if [ "$wm" = openbox ]; then e2e_start_openbox; else e2e_start_window_manager; fi
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
settings="$work/FB24.in4"

at_place() { [ "$(e2e_frame_place "$1")" = "$2" ]; }
# quit: the window manager's close request to the panel, then Enter on the quit question (Yes
# is its default); the program ends well.
quit() {
    e2e_close_request "$E2E_PANEL" '^トゥルミナの終了確認$'
    e2e_focus_dialog '^トゥルミナの終了確認$'
    xdotool key Return
    ended() { ! kill -0 "$E2E_APP" 2>/dev/null; }
    e2e_until 15 ended || e2e_fail "the program did not end after Yes"
    local status=0
    wait "$E2E_APP" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
    E2E_APP=
}

[ ! -e "$settings" ] || e2e_fail "a settings file is there before the first run"
e2e_start_app "$work"
e2e_until 5 at_place "$E2E_BOARD" "0 0" ||
    e2e_fail "board not at the top-left corner: $(e2e_frame_place "$E2E_BOARD")"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
corner() {
    local w h
    read -r w h < <(e2e_frame_size "$E2E_PANEL")
    [ "$(e2e_frame_place "$E2E_PANEL")" = "$((screen_w - w)) $((screen_h - h))" ]
}
e2e_until 5 corner || e2e_fail "panel not at the bottom-right corner: frame at" \
    "$(e2e_frame_place "$E2E_PANEL"), $(e2e_frame_size "$E2E_PANEL")"
if [ "$wm" = openbox ]; then
    read -r _ frame_h < <(e2e_frame_size "$E2E_PANEL")
    [ "$frame_h" -gt 173 ] || e2e_fail "openbox drew no title bar over the panel"
fi
[ ! -e "$settings" ] || e2e_fail "the settings file was written before the quit"

# Moved as a user moves it; under openbox the frame's corner lands where openbox puts it for
# the requested place, and that corner is what must come back.
corner_at=$(e2e_frame_place "$E2E_PANEL")
xdotool windowmove "$E2E_PANEL" 200 300
moved() { [ "$(e2e_frame_place "$E2E_PANEL")" != "$corner_at" ]; }
e2e_until 5 moved || e2e_fail "the panel did not move: $(e2e_frame_place "$E2E_PANEL")"
sleep 0.5
left_at=$(e2e_frame_place "$E2E_PANEL")
[ "$wm" = openbox ] || [ "$left_at" = "200 300" ] || e2e_fail "the panel did not move: $left_at"
e2e_panel_corner
quit
[ -s "$settings" ] || e2e_fail "the first run's quit wrote no settings file"
cp "$settings" "$E2E_TMP/first.in4"

e2e_start_app "$work"
e2e_until 5 at_place "$E2E_PANEL" "$left_at" ||
    e2e_fail "the panel did not open where the first run left it ($left_at):" \
        "$(e2e_frame_place "$E2E_PANEL")"
e2e_until 5 at_place "$E2E_BOARD" "0 0" ||
    e2e_fail "the board did not open where the first run left it: $(e2e_frame_place "$E2E_BOARD")"
e2e_window_gone '^トゥルミナVer4$' || e2e_fail "the first run's file gave an error box"
quit
cmp "$E2E_TMP/first.in4" "$settings" || e2e_fail "the second quit wrote other bytes"
# A third start and quit: the place stays to the pixel, whatever the title bar.
e2e_start_app "$work"
e2e_until 5 at_place "$E2E_PANEL" "$left_at" ||
    e2e_fail "the third start moved the panel from $left_at: $(e2e_frame_place "$E2E_PANEL")"
quit
cmp "$E2E_TMP/first.in4" "$settings" || e2e_fail "the third quit wrote other bytes"
echo "first run e2e passed"
