#!/usr/bin/env bash
# A whole route under Xvfb: sample route 8 set on the keypad (系統 8 区間 1 リセット), then
# データ送り from its first stop to its last. At every stop the stop-name strip shows another
# name, the lit cells are exactly those with a fare in the route's CSV, and cells show the same
# digits exactly when their fares are equal, at this stop and at every stop before. データ戻し
# at the first stop and データ送り at the last change nothing.
# usage: stepping_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2
route=8
lit='#F8D272'

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/$route.hy3" "$work/"

# stops[k-1]: the fares of cells 1..24 at stop k, the CSV's Data1..Data24.
mapfile -t stops < <(e2e_route_fares "$samples/$route.csv")
last=${#stops[@]}
[ "$last" -ge 3 ] || e2e_fail "route $route has only $last stops"

e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

declare -A digits_of=()  # fare -> the mask of its digits, as first seen
strip_before=
why=

# stop_shown K: the board shows stop K, and the strip is not the one of the stop before.
stop_shown() {
    local fares i n m f g known
    read -ra fares <<<"${stops[$1 - 1]}"
    declare -A here_digits=()
    e2e_shot "$shot"
    while read -r i n m; do
        f=${fares[i - 1]}
        if [ "$f" -le 0 ]; then
            [ "$n" -eq 0 ] || { why="cell $i is lit without a fare"; return 1; }
            continue
        fi
        [ "$n" -gt 0 ] || { why="cell $i is dark, its fare is $f"; return 1; }
        known=${digits_of[$f]:-${here_digits[$f]:-}}
        if [ -n "$known" ]; then
            [ "$m" = "$known" ] || { why="cell $i shows other digits than fare $f did"; return 1; }
        else
            for g in "${!digits_of[@]}"; do
                [ "$m" != "${digits_of[$g]}" ] || { why="cell $i shows $g, not $f"; return 1; }
            done
            for g in "${!here_digits[@]}"; do
                [ "$m" != "${here_digits[$g]}" ] || { why="cell $i shows $g, not $f"; return 1; }
            done
            here_digits[$f]=$m
        fi
    done < <(e2e_cells "$shot" "$lit")
    [ "$(e2e_strip_dots "$shot")" -gt 10 ] || { why="the strip is empty"; return 1; }
    strip_now=$(e2e_strip "$shot")
    [ "$strip_now" != "$strip_before" ] || { why="the strip did not change"; return 1; }
    for f in "${!here_digits[@]}"; do digits_of[$f]=${here_digits[$f]}; done
}

# cells_now: the cells' lines of a fresh screenshot.
cells_now() {
    e2e_shot "$shot"
    e2e_cells "$shot" "$lit"
}

# unchanged_for SECONDS REFERENCE: the cells show REFERENCE at every look for that long.
unchanged_for() {
    local deadline=$((SECONDS + $1))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ "$(cells_now)" = "$2" ] || return 1
        sleep 0.2
    done
}

e2e_set_route "$route" 1
all_lit() {
    local i n m
    e2e_shot "$shot"
    while read -r i n m; do [ "$n" -gt 100 ] || return 1; done < <(e2e_cells "$shot" "$lit")
}
e2e_until 5 all_lit || e2e_fail "the reset display did not light every cell"
strip_before=$(e2e_strip "$shot")

e2e_until 10 stop_shown 1 || e2e_fail "stop 1: $why"
strip_before=$strip_now
first=$(cells_now)
e2e_press データ戻し
unchanged_for 1 "$first" || e2e_fail "データ戻し at the first stop changed the cells"

for ((k = 2; k <= last; k++)); do
    e2e_press データ送り
    e2e_until 10 stop_shown "$k" || e2e_fail "stop $k: $why"
    strip_before=$strip_now
done
echo "stepped through $last stops; ${#digits_of[@]} different fares seen"

final=$(cells_now)
e2e_press データ送り
unchanged_for 2 "$final" || e2e_fail "データ送り at the last stop changed the cells"
# Had it moved on unseen, データ戻し would not bring back the stop before the last.
e2e_press データ戻し
e2e_until 10 stop_shown $((last - 1)) || e2e_fail "データ戻し from the last stop: $why"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "stepping e2e passed"
