#!/usr/bin/env bash
# One close request, one quit question: twenty times the window manager's close request to the
# panel, as its close box sends it, and each time the quit question opens; No keeps the
# program running for the next one.
# usage: close_e2e.sh FB24-EXECUTABLE [openbox]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
wm=${2:-evilwm}

e2e_start_display
if [ "$wm" = openbox ]; then e2e_start_openbox; else e2e_start_window_manager; fi
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
e2e_start_app "$work"
question='^トゥルミナの終了確認$'
asked=0
for round in $(seq 1 20); do
    e2e_close_request "$E2E_PANEL"
    e2e_until 10 e2e_window_shown "$question" || e2e_fail "request $round brought up no question"
    asked=$((asked + 1))
    e2e_focus_dialog "$question"
    xdotool key Escape  # No
    e2e_until 10 e2e_window_gone "$question" || e2e_fail "No did not close question $round"
    kill -0 "$E2E_APP" || e2e_fail "the program ended after No"
done
echo "close e2e passed: $asked questions for 20 requests"
