# Shared by the whole-program benchmarks: the end-to-end helpers, and a private Xvfb display
# whose screen is also a file (-fbdir), so screen-sampler can watch it without going through
# the X server. Display, files and the program started are removed on exit.
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"

# bench_start_display: sets DISPLAY, E2E_TMP and BENCH_FB (the screen's file). The screen is
# 1280 × 800 unless BENCH_SCREEN gives another size (WxH).
bench_start_display() {
    E2E_TMP=$(mktemp -d)
    trap e2e_cleanup EXIT
    Xvfb -displayfd 3 -screen 0 "${BENCH_SCREEN:-1280x800}x24" -nolisten tcp -fbdir "$E2E_TMP" \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB=$!
    BENCH_FB="$E2E_TMP/Xvfb_screen0"
    for _ in $(seq 1 100); do
        if [ -s "$E2E_TMP/display" ] && [ -s "$BENCH_FB" ]; then
            export DISPLAY=":$(tr -d '[:space:]' <"$E2E_TMP/display")"
            if xdotool getdisplaygeometry >/dev/null 2>&1; then return 0; fi
        fi
        sleep 0.1
    done
    echo "bench: Xvfb did not start" >&2
    cat "$E2E_TMP/xvfb.log" >&2
    return 1
}
