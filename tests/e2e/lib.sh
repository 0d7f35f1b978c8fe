# Shared by the end-to-end scripts: a private Xvfb display and a scratch folder, both
# removed on exit, and pixel reading from screenshots.
set -euo pipefail

e2e_start_display() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    # Xvfb picks a free display itself and writes its number, so tests that start at the
    # same moment never race for one. Without -noreset the server resets when its last client
    # leaves (the probe below, or a program the test ended) and refuses whoever connects
    # meanwhile.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    for _ in $(seq 1 100); do
        if [ -s "$E2E_TMP/display" ]; then
            export DISPLAY=":$(tr -d '[:space:]' <"$E2E_TMP/display")"
            if xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
        fi
        sleep 0.1
    done
    echo "e2e: Xvfb did not start" >&2
    cat "$E2E_TMP/xvfb.log" >&2
    return 1
}

# e2e_start_window_manager: evilwm, for the tests that close a window as a user does: its
# delete key (Ctrl+Alt+Escape, on the window under the pointer) sends the same close request
# as a close box. Without a border the windows stay exactly where the program puts them; it
# will not start without a font, and "fixed" is built into the X server.
e2e_start_window_manager() {
    evilwm --fn fixed --bw 0 >"$E2E_TMP/wm.log" 2>&1 &
    E2E_WM=$!
    sleep 0.5
    kill -0 "$E2E_WM" 2>/dev/null || { cat "$E2E_TMP/wm.log" >&2; e2e_fail "evilwm did not start"; }
}

# e2e_start_openbox: openbox, a window manager that draws title bars and borders around the
# program's windows, as Japanese desktops do; it is ready once it names itself on the root
# window. E2E_WM_KIND tells the helpers below which one runs.
e2e_start_openbox() {
    openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    E2E_WM=$!
    E2E_WM_KIND=openbox
    ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    e2e_until 10 ready || { cat "$E2E_TMP/wm.log" >&2; e2e_fail "openbox did not start"; }
}

# e2e_frame_place ID: "X Y" of the outer corner of the window's frame, the title bar and
# borders the window manager draws included (the window's own corner where it draws none).
e2e_frame_place() {
    local x y left=0 top=0 extents
    read -r x y < <(xwininfo -id "$1" |
        sed -n 's/^ *Absolute upper-left [XY]: *\([0-9-]*\)/\1/p' | paste -sd ' ')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
    if [ -n "$extents" ]; then
        IFS=', ' read -r left _ top _ <<<"$extents"
    fi
    echo "$((x - left)) $((y - top))"
}

# e2e_frame_size ID: "W H" of the window with its frame.
e2e_frame_size() {
    local w h extents left=0 right=0 top=0 bottom=0
    read -r w h < <(xwininfo -id "$1" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\)/\2/p' |
        paste -sd ' ')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
    if [ -n "$extents" ]; then
        IFS=', ' read -r left right top bottom <<<"$extents"
    fi
    echo "$((w + left + right)) $((h + top + bottom))"
}

# e2e_wm_mapped ID: true once the window manager has taken the window over (its WM_STATE is
# Normal); before that it may not yet act on the window.
e2e_wm_mapped() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'Normal'
}

# e2e_close_request ID [TITLE]: one close request from the window manager to the window, as its
# close box sends it: evilwm's delete key on the window under the pointer, openbox's Alt+F4 on
# the active window. evilwm learns which window is under the pointer when the pointer enters
# it, so the pointer comes in from beside the window; the window manager sees that before the
# key. It waits until the window manager has the window; with a TITLE, the window of that
# title must then open.
e2e_close_request() {
    e2e_until 10 e2e_wm_mapped "$1" || e2e_fail "the window manager never took window $1"
    if [ "${E2E_WM_KIND:-evilwm}" = openbox ]; then
        xdotool windowactivate --sync "$1" 2>/dev/null || true
        xdotool key alt+F4
    else
        local x y beside
        read -r x y < <(e2e_window_place "$1")
        beside=$((x >= 10 ? x - 10 : x + 610))
        xdotool mousemove "$beside" $((y + 100)) mousemove $((x + 300)) $((y + 100))
        xdotool key ctrl+alt+Escape
    fi
    [ -z "${2:-}" ] && return 0
    e2e_until 10 e2e_window_shown "$2" || e2e_fail "one close request did not bring up $2"
}

e2e_cleanup() {
    # SIGTERM is a quit without the question: the program saves, then ends; its folder goes
    # once it has.
    if [ -n "${E2E_APP:-}" ] && kill "$E2E_APP" 2>/dev/null; then
        for _ in $(seq 1 50); do kill -0 "$E2E_APP" 2>/dev/null || break; sleep 0.1; done
    fi
    [ -n "${E2E_WM:-}" ] && kill "$E2E_WM" 2>/dev/null || true
    [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
    [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
    return 0
}

# e2e_wait_window TITLE: the id of the first mapped window whose title matches TITLE.
e2e_wait_window() {
    local id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    echo "e2e: no window titled $1" >&2
    return 1
}

# e2e_until SECONDS COMMAND...: retries the command until it succeeds or time runs out, so
# a loaded machine that paints late does not fail a check.
e2e_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# e2e_shot FILE: a screenshot of the whole display.
e2e_shot() {
    import -window root "$1"
}

# e2e_gray FILE X Y: the grey level 0..255 of a screenshot pixel.
e2e_gray() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.intensity+0.5)]" info:
}

# e2e_fail MESSAGE: ends the test failed. With E2E_FAILSHOT=path, the screen as it was then
# is kept there.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -s "${E2E_TMP:-}/app.log" ]; then
        echo "-- the program's output:" >&2
        cat "$E2E_TMP/app.log" >&2
    fi
    [ -n "${E2E_FAILSHOT:-}" ] && [ -n "${DISPLAY:-}" ] && e2e_shot "$E2E_FAILSHOT" 2>/dev/null
    exit 1
}

# ---- The program and its panel ------------------------------------------------------------

# e2e_start_app FOLDER: starts FOLDER/FB24 there (its settings file is the one beside it) and
# waits for the board and the panel. E2E_BOARD and E2E_PANEL are their window ids; the
# panel's corner goes to E2E_PX, E2E_PY. The platform is X11 whatever the caller's session
# says, Qt's own dialogs are used, and no sound reaches a real device.
e2e_start_app() {
    (cd "$1" && exec env -u QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM=xcb \
        SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ./FB24 >"$E2E_TMP/app.log" 2>&1) &
    E2E_APP=$!
    E2E_BOARD=$(e2e_wait_window '型番:FB24$') || e2e_fail "the board did not open"
    E2E_PANEL=$(e2e_wait_window '^集中操作盤$') || e2e_fail "the panel did not open"
    e2e_panel_corner
    # Mapped is not yet drawn: a click before the panel's first paint can be lost. The board's
    # stop-name strip is mid grey and the panel's リセット key light once they are painted.
    # Both are looked for where they stand now: the stored places move them after mapping.
    painted() {
        local strip key bx by
        e2e_panel_corner
        read -r bx by < <(e2e_window_place "$E2E_BOARD")
        e2e_shot "$E2E_TMP/start.png"
        strip=$(e2e_gray "$E2E_TMP/start.png" $((bx + 50)) $((by + 120)))
        key=$(e2e_gray "$E2E_TMP/start.png" $((E2E_PX + 70)) $((E2E_PY + 156)))
        [ "$strip" -gt 100 ] && [ "$strip" -lt 160 ] && [ "$key" -gt 150 ]
    }
    e2e_until 15 painted || e2e_fail "the board and the panel were not painted"
}

# e2e_window_place ID: "X Y" of the window's corner on the screen.
# The client area's corner as X has it: xdotool's own figure is a title bar off under a window
# manager that reparents (openbox).
e2e_window_place() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *\([0-9-]*\)/\1/p' | paste -sd ' '
}

e2e_panel_corner() {
    read -r E2E_PX E2E_PY < <(e2e_window_place "$E2E_PANEL")
}

# e2e_window_gone TITLE: true once no mapped window has that title.
e2e_window_gone() {
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ]
}

# The panel's controls, by their places on the panel (src/panel/frmctl.cpp, keypadframe.cpp).
declare -A E2E_KEYS=(
    [7]="39 47" [8]="71 47" [9]="103 47" [4]="39 75" [5]="71 75" [6]="103 75"
    [1]="39 102" [2]="71 102" [3]="103 102" [0]="39 130" [系統]="71 130" [区間]="103 130"
    [リセット]="70 156" [データ戻し]="159 58" [データ送り]="205 58" [表示消去]="184 17"
    [OFF]="252 34" [ON1]="288 34" [ON2]="324 34" [設定]="258 160" [ﾊﾞｰｼﾞｮﾝ]="315 160"
    [">>"]="340 13"
)

# e2e_press NAME...: clicks the panel's controls in turn.
e2e_press() {
    local name dx dy
    for name in "$@"; do
        read -r dx dy <<<"${E2E_KEYS[$name]}"
        xdotool mousemove $((E2E_PX + dx)) $((E2E_PY + dy)) click 1
        sleep 0.15
    done
}

# e2e_press_until SECONDS NAME COMMAND...: clicks the control NAME until COMMAND succeeds or
# time runs out. For the controls that a second click leaves as the first did (the backlight's
# option buttons): a click that arrives as a window closes can be lost, and waiting longer for
# its effect does not bring it back.
e2e_press_until() {
    local deadline=$((SECONDS + $1)) name=$2 tries
    shift 2
    while :; do
        e2e_press "$name"
        for tries in $(seq 1 10); do
            "$@" && return 0
            sleep 0.2
        done
        [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

# e2e_window_shown TITLE: true once a mapped window has that title.
e2e_window_shown() {
    [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)" ]
}

# e2e_set_route ROUTE SECTION: 系統 ROUTE 区間 SECTION on the keypad, then リセット.
e2e_set_route() {
    # shellcheck disable=SC2046
    e2e_press 系統 $(echo "$1" | grep -o .) 区間 $(echo "$2" | grep -o .) リセット
}

# ---- What the board shows -----------------------------------------------------------------

# Fare cell i (1..24) is 57 × 29 pixels at column (i-1)%6, row (i-1)/6 of these places.
E2E_CELL_LEFTS=(124 187 250 312 375 438)
E2E_CELL_TOPS=(40 91 142 194)

# e2e_cells SHOT COLOUR: one line "i n mask" for each fare cell i: n pixels of exactly
# COLOUR in the cell (its lit segments, in the lit colour), and where they are, as a text of
# 0 and 1 row by row; two cells show the same digits exactly when their masks are equal.
e2e_cells() {
    convert "$1" -crop 518x240+0+0 +repage -fill white +opaque "$2" -fill black -opaque "$2" \
        -compress none pbm:- | tail -n +3 | tr -d ' \n' |
        awk -v lefts="${E2E_CELL_LEFTS[*]}" -v tops="${E2E_CELL_TOPS[*]}" '
            { s = s $0 }
            END {
                split(lefts, L, " "); split(tops, T, " ")
                for (i = 1; i <= 24; i++) {
                    l = L[(i - 1) % 6 + 1]; t = T[int((i - 1) / 6) + 1]; m = ""
                    for (r = 0; r < 29; r++) m = m substr(s, (t + r) * 518 + l + 1, 57)
                    n = gsub(/1/, "1", m)
                    print i, n, m
                }
            }'
}

# e2e_strip SHOT: a digest of the stop-name strip (35 × 192 at 34, 23).
e2e_strip() {
    convert "$1" -crop 35x192+34+23 +repage -format '%#' info:
}

# e2e_strip_dots SHOT: the strip's pixels that are not its grey background.
e2e_strip_dots() {
    e2e_count_other "$1" 35x192+34+23 '#808080' 3%
}

# e2e_count SHOT GEOMETRY COLOUR: pixels of exactly COLOUR in the area WxH+X+Y.
e2e_count() {
    convert "$1" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

# e2e_count_other SHOT GEOMETRY COLOUR [FUZZ]: pixels in the area that are not of COLOUR (or
# within FUZZ of it).
e2e_count_other() {
    convert "$1" -crop "$2" +repage -fuzz "${4:-0}" -fill black +opaque "$3" \
        -fill white -opaque "$3" -negate -format '%[fx:int(mean*w*h+0.5)]' info:
}

# e2e_colour SHOT X Y: a pixel's colour as #RRGGBB.
e2e_colour() {
    convert "$1" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7
}

# ---- The options dialog -------------------------------------------------------------------

# e2e_open_options: 設定... on the panel; E2E_OPTIONS is the dialog's window, E2E_OX, E2E_OY
# its corner. Places in it below are its twips (src/settings/*page.cpp) divided by 15.
e2e_open_options() {
    e2e_press 設定
    E2E_OPTIONS=$(e2e_wait_window '^オプション$')
    read -r E2E_OX E2E_OY < <(e2e_window_place "$E2E_OPTIONS")
    # How OK looks without the pointer over it, once the dialog is drawn: it has its caption
    # and two looks in a row are the same.
    E2E_OK_LOOK=
    ok_drawn() {
        local look ok
        ok=$(e2e_options_area 92x25+533+343)
        e2e_shot "$E2E_TMP/look.png"
        look=$(convert "$E2E_TMP/look.png" -crop "$ok" +repage -format '%#' info:)
        [ "$look" = "$E2E_OK_LOOK" ] &&
            [ "$(convert "$E2E_TMP/look.png" -crop "$ok" +repage -threshold 50% -negate \
                -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 10 ] && return 0
        E2E_OK_LOOK=$look
        return 1
    }
    e2e_until 10 ok_drawn || e2e_fail "the options dialog was never drawn"
}

# e2e_options_settle: after a chooser over the dialog has closed, a click that follows at
# once can be lost: the pointer goes onto OK until OK is drawn under it, which shows that the
# dialog takes the pointer again.
e2e_options_settle() {
    hovered() {
        xdotool mousemove $((E2E_OX + 300)) $((E2E_OY + 365))
        sleep 0.1
        xdotool mousemove $((E2E_OX + 579)) $((E2E_OY + 355))
        sleep 0.2
        e2e_shot "$E2E_TMP/look.png"
        [ "$(convert "$E2E_TMP/look.png" -crop "$(e2e_options_area 92x25+533+343)" +repage \
            -format '%#' info:)" != "$E2E_OK_LOOK" ]
    }
    e2e_until 10 hovered || e2e_fail "the options dialog does not take the pointer again"
}

# e2e_px TWIPS: an arithmetic sum of twips, in pixels.
e2e_px() {
    echo $((($1) / 15))
}

# e2e_options_click X Y: a click at that place of the dialog.
e2e_options_click() {
    xdotool mousemove $((E2E_OX + $1)) $((E2E_OY + $2)) click 1
    sleep 0.15
}

# e2e_options_area WxH+X+Y: that area of the dialog, as an area of the screen.
e2e_options_area() {
    local size=${1%%+*} rest=${1#*+}
    echo "$size+$((E2E_OX + ${rest%%+*}))+$((E2E_OY + ${rest#*+}))"
}

# e2e_options_page I: the page selector Option1(I), 83 × 55 pixels at the dialog's left.
e2e_options_page() {
    local tops=(3 60 116 172 228 284)
    e2e_options_click 47 $((tops[$1] + 27))
}

# e2e_options_ok: OK (Command4, 92 × 25 at 533, 343), and the dialog gone.
e2e_options_ok() {
    e2e_options_click 579 355
    e2e_until 10 e2e_window_gone '^オプション$' || e2e_fail "the options dialog stayed open"
}

# e2e_focus_dialog TITLE: waits for the dialog with that title to open and to have the
# keyboard, which the program gives it; failing that, gives it the keyboard.
e2e_focus_dialog() {
    local id
    id=$(e2e_wait_window "$1") || e2e_fail "no dialog titled $1"
    focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; }
    if ! e2e_until 3 focused; then
        xdotool windowfocus --sync "$id" 2>/dev/null || true
        e2e_until 5 focused || e2e_fail "the dialog $1 never had the keyboard"
    fi
}

# e2e_choose_colour HTML: in the colour chooser that a colour button opened, types the colour
# into its "HTML:" field (Alt+H) and takes it with Enter.
e2e_choose_colour() {
    e2e_focus_dialog '^色を選択$'
    xdotool key alt+h
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    sleep 0.2
    xdotool key Return
    e2e_until 10 e2e_window_gone '^色を選択$' || e2e_fail "the colour chooser stayed open"
    e2e_options_settle
}

# e2e_choose_file TITLE PATH: in the file chooser titled TITLE, types the full path and
# takes it with Enter.
e2e_choose_file() {
    e2e_focus_dialog "^$1\$"
    xdotool type --delay 20 "$2"
    sleep 0.2
    xdotool key Return
    e2e_until 10 e2e_window_gone "^$1\$" || e2e_fail "the file chooser $1 stayed open"
    e2e_options_settle
}

# e2e_lit_cells SHOT COLOUR: the numbers of the cells with lit segments, in one line.
e2e_lit_cells() {
    e2e_cells "$1" "$2" | awk '$2 > 0 { printf "%s%s", sep, $1; sep = " " } END { print "" }'
}

# e2e_route_fares CSV: one line per stop of a route's CSV, the fares of cells 1..24 (the
# columns Data1..Data24; an empty field is 0). A quoted stop name may hold commas.
e2e_route_fares() {
    tail -n +2 "$1" | tr -d '\r' | sed -E 's/^"([^"]|"")*"/name/' | awk -F, '{
        s = ""
        for (i = 3; i <= 26; i++) s = s " " ($i == "" ? 0 : $i)
        print substr(s, 2)
    }'
}

# e2e_cells_with_fares FARES: the numbers of the cells whose fare in the line FARES is above 0,
# in one line.
e2e_cells_with_fares() {
    echo "$1" | awk '{
        for (i = 1; i <= NF; i++) if ($i > 0) { printf "%s%s", sep, i; sep = " " }
    } END { print "" }'
}
