#!/usr/bin/env bash
# The settings file through the real program: started beside a prepared file, the board and
# the panel open at the stored places; quitting through the panel's close request and the
# real quit question (Enter: Yes is the default) writes the same bytes back.
# usage: settings_e2e.sh FB24-EXECUTABLE MAKE-SETTINGS-FILE
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
make_settings_file=$2

e2e_start_display
e2e_start_window_manager
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
"$make_settings_file" "$work/FB24.in4"
cp "$work/FB24.in4" "$E2E_TMP/prepared.in4"
# A save puts a new file in the old one's place: a new inode shows that it ran.
prepared_inode=$(stat -c %i "$work/FB24.in4")
(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!

board=$(e2e_wait_window '型番:FB24$')
panel=$(e2e_wait_window '^集中操作盤$')
at_place() {
    xdotool getwindowgeometry "$1" | grep -q "Position: $2 "
}
e2e_until 5 at_place "$board" 30,45 ||
    e2e_fail "board not at its stored place: $(xdotool getwindowgeometry "$board")"
e2e_until 5 at_place "$panel" 150,200 ||
    e2e_fail "panel not at its stored place: $(xdotool getwindowgeometry "$panel")"
xdotool getwindowgeometry "$panel" | grep -q "Geometry: 594x173" ||
    e2e_fail "the stored preview switch did not fold the panel out"

e2e_close_request "$panel" '^トゥルミナの終了確認$'
question=$(e2e_wait_window '^トゥルミナの終了確認$')
xdotool windowfocus --sync "$question"
xdotool key Return

ended() { ! kill -0 "$E2E_APP" 2>/dev/null; }
e2e_until 10 ended || e2e_fail "the program did not end after Yes"
wait "$E2E_APP" || e2e_fail "the program ended with status $?"
E2E_APP=
[ "$(stat -c %i "$work/FB24.in4")" != "$prepared_inode" ] || e2e_fail "the settings were not saved"
cmp "$E2E_TMP/prepared.in4" "$work/FB24.in4" || e2e_fail "the settings file changed"
echo "settings e2e passed"
