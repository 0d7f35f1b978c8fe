#!/usr/bin/env bash
# What `cmake --install` puts where: the two programs, the desktop entry (valid, starting the
# installed FB24 in the installed samples), the icon and the samples, into a prefix with a
# blank in it; the same through DESTDIR staging; and the installed program, started as the
# desktop entry starts it, sets route 0 at the first リセット.
# usage: install_check.sh BUILD_DIR SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"
build=$1
source=$2

e2e_start_display
prefix="$E2E_TMP/fb24 prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" || e2e_fail "install failed"

for exe in bin/FB24 bin/fare-tool; do
    [ -x "$prefix/$exe" ] || e2e_fail "no executable $exe"
done
icon="$prefix/share/icons/hicolor/scalable/apps/fb24.svg"
[ -f "$icon" ] || e2e_fail "no icon"
samples="$prefix/share/fb24/samples"
diff -r "$source/samples" "$samples" || e2e_fail "the installed samples differ from samples/"
"$prefix/bin/fare-tool" check "$samples/0.hy3" "$samples/8.hy3" >/dev/null ||
    e2e_fail "installed samples fail check"
# Route 101 issues ticket numbers past the board's 24 cells on purpose (samples/README.md):
# check finds those ten stops and nothing else.
report=$("$prefix/bin/fare-tool" check "$samples/101.hy3") && e2e_fail "check finds nothing in 101"
echo "$report" | grep -q '101.hy3: 10 stops issue a ticket number that has no fare cell$' &&
    echo "$report" | grep -q '101.hy3: 10 findings$' ||
    e2e_fail "check of the installed 101.hy3 says: $report"

entry="$prefix/share/applications/fb24.desktop"
desktop-file-validate "$entry" || e2e_fail "the desktop entry is not valid"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = "\"$prefix/bin/FB24\"" ] || e2e_fail "Exec is $(value Exec)"
[ "$(value Path)" = "$samples" ] || e2e_fail "Path is $(value Path)"
[ "$(value Icon)" = fb24 ] || e2e_fail "Icon is $(value Icon)"
[ "$(value Categories)" = "Game;Simulation;" ] || e2e_fail "Categories are $(value Categories)"

# Staged for a package: files under DESTDIR, the entry naming the final places.
DESTDIR="$E2E_TMP/stage" cmake --install "$build" --prefix /usr >/dev/null ||
    e2e_fail "staged install failed"
staged="$E2E_TMP/stage/usr/share/applications/fb24.desktop"
[ -x "$E2E_TMP/stage/usr/bin/FB24" ] || e2e_fail "nothing staged under DESTDIR"
grep -qx 'Exec="/usr/bin/FB24"' "$staged" || e2e_fail "staged Exec: $(grep ^Exec "$staged")"
grep -qx 'Path=/usr/share/fb24/samples' "$staged" || e2e_fail "staged Path: $(grep ^Path "$staged")"

# As the desktop starts it: in the entry's Path. Nothing entered, リセット: route 0.
(cd "$(value Path)" && exec "$prefix/bin/FB24" >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '^集中操作盤$' >/dev/null
shot="$E2E_TMP/shot.png"
strip() { e2e_shot "$shot"; convert "$shot" -crop 35x192+34+23 +repage -format '%#' info:; }
dots() {
    e2e_shot "$shot"
    [ "$(convert "$shot" -crop 35x192+34+23 +repage -fuzz 3% -fill black -opaque '#808080' \
        -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 20 ]
}
xdotool mousemove $((927 + 70)) $((627 + 156)) click 1
# "系統選別中" shows only once the route's file has been read.
e2e_until 3 dots || e2e_fail "リセット found no route 0 in the installed samples"
reset_strip=$(strip)
stop_name() { dots && [ "$(strip)" != "$reset_strip" ]; }
e2e_until 8 stop_name || e2e_fail "the first stop's name did not follow the reset display"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "install check passed"
