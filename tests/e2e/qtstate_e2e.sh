#!/usr/bin/env bash
# The program keeps its state only in its own files: with the user's configuration folder
# (XDG_CONFIG_HOME) an empty scratch folder, the colour chooser is used (a colour typed in,
# which also sets the chooser's custom colours), the folder chooser is opened and cancelled,
# and the program is quit through the panel's quit question. Qt's own dialogs would write
# their history and custom colours to QtProject.conf there; afterwards the folder is still
# empty.
# usage: qtstate_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2

e2e_start_display
e2e_start_window_manager
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/8.hy3" "$work/"
export XDG_CONFIG_HOME="$E2E_TMP/config"
mkdir -p "$XDG_CONFIG_HOME"

e2e_start_app "$work"
e2e_open_options

# open_chooser X Y TITLE: a click on the dialog's button at X, Y until the chooser titled
# TITLE opens; a click that comes while the dialog is still busy can be lost.
open_chooser() {
    opened() { [ -n "$(xdotool search --onlyvisible --name "$3" 2>/dev/null || true)" ]; }
    for _ in 1 2 3; do
        e2e_options_click "$1" "$2"
        e2e_until 4 opened "$@" && return 0
    done
    e2e_fail "no chooser $3 opened"
}

# The lit-digit colour button (発光時の文字色) on the digits page, as e2e.digitcolour finds it.
e2e_options_page 2
open_chooser "$(e2e_px "1455 + 150 + 5700 + 975 / 2")" "$(e2e_px "75 + 285 + 405 + 285 / 2")" \
    '^色を選択$'
e2e_choose_colour '#00FF00'

# The fare data folder's "..." on the first page (Command3(0), 735 × 360 twips at 7140, 780
# of the page at 1455, 75), cancelled with Esc.
e2e_options_page 0
open_chooser "$(e2e_px "1455 + 7140 + 735 / 2")" "$(e2e_px "75 + 780 + 360 / 2")" \
    '^フォルダーを選択してください$'
e2e_focus_dialog '^フォルダーを選択してください$'
xdotool key Escape
e2e_until 10 e2e_window_gone '^フォルダーを選択してください$' ||
    e2e_fail "the folder chooser stayed open"
e2e_options_settle
e2e_options_ok

e2e_close_request "$E2E_PANEL" '^トゥルミナの終了確認$'
e2e_focus_dialog '^トゥルミナの終了確認$'
xdotool key Return  # はい is the default
ended() { ! kill -0 "$E2E_APP" 2>/dev/null; }
e2e_until 15 ended || e2e_fail "the program did not end after はい"
status=0
wait "$E2E_APP" || status=$?
E2E_APP=
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
[ -s "$work/FB24.in4" ] || e2e_fail "the program saved no settings file of its own"

written=$(find "$XDG_CONFIG_HOME" -mindepth 1)
[ -z "$written" ] || e2e_fail "files were written under XDG_CONFIG_HOME: $written"
echo "Qt state e2e passed"
