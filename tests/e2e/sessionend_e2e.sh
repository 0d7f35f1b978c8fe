#!/usr/bin/env bash
# The ends of a session under a real X server: SIGTERM, as logout and shutdown send it, and
# the X server itself going away. Each keeps what the run changed (here the panel's place),
# as the confirmed quit does, gives the lock back and leaves no speech folder behind.
# usage: sessionend_e2e.sh FB24-EXECUTABLE
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work" "$E2E_TMP/tmp"
cp "$exe" "$work/FB24"
settings="$work/FB24.in4"
export TMPDIR="$E2E_TMP/tmp"

# stored_place: the panel's place in the settings file, in twips (CtlLeft, CtlTop: 14 bytes
# into the fixed tail of 244).
stored_place() {
    local size
    size=$(stat -c %s "$settings")
    od -An -t d4 -j $((size - 244 + 14)) -N 8 "$settings" | xargs
}
ended() { ! kill -0 "$E2E_APP" 2>/dev/null; }
moved_to() { [ "$(e2e_window_place "$E2E_PANEL")" = "$1 $2" ]; }
# The speech engine's folder, where Open JTalk is installed, is made after the first paint.
speech_ready() { [ ! -x /usr/bin/open_jtalk ] || [ -n "$(ls -A "$TMPDIR")" ]; }

e2e_start_app "$work"
xdotool windowmove "$E2E_PANEL" 200 300
e2e_until 5 moved_to 200 300 || e2e_fail "the panel did not move"
e2e_until 10 speech_ready || e2e_fail "no speech folder was made"
kill -TERM "$E2E_APP"
e2e_until 5 ended || e2e_fail "SIGTERM did not end the program"
status=0
wait "$E2E_APP" || status=$?
E2E_APP=
[ "$status" -eq 143 ] || e2e_fail "SIGTERM ended the program with status $status"
[ "$(stored_place)" = "3000 4500" ] || e2e_fail "SIGTERM kept the place $(stored_place)"
[ ! -e "$settings.lock" ] || e2e_fail "SIGTERM left the lock"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "SIGTERM left $(ls -A "$TMPDIR")"

e2e_start_app "$work"
e2e_until 5 moved_to 200 300 || e2e_fail "the panel did not come back to 200 300"
xdotool windowmove "$E2E_PANEL" 400 350
e2e_until 5 moved_to 400 350 || e2e_fail "the panel did not move"
e2e_until 10 speech_ready || e2e_fail "no speech folder was made"
kill "$E2E_XVFB"
E2E_XVFB=
e2e_until 10 ended || e2e_fail "the program did not end with its display"
wait "$E2E_APP" || true
E2E_APP=
[ "$(stored_place)" = "6000 5250" ] || e2e_fail "the display's end kept the place $(stored_place)"
[ ! -e "$settings.lock" ] || e2e_fail "the display's end left the lock"
[ -z "$(ls -A "$TMPDIR")" ] || e2e_fail "the display's end left $(ls -A "$TMPDIR")"
echo "e2e.sessionend: passed"
