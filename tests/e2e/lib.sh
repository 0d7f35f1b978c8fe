# Shared by the end-to-end scripts: a private Xvfb display and a scratch folder, both
# removed on exit, and pixel reading from screenshots.
set -euo pipefail

e2e_start_display() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    # Xvfb picks a free display itself and writes its number, so tests that start at the
    # same moment never race for one.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$E2E_TMP/display" \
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
    return 1
}

e2e_cleanup() {
    [ -n "${E2E_APP:-}" ] && kill "$E2E_APP" 2>/dev/null || true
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

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}
