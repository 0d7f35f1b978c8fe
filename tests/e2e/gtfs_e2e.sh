#!/usr/bin/env bash
# A real route on the board under Xvfb: fare-tool imports route 101500 (市民会館線 往, 26 stops)
# of the shared GTFS feed as route 15, the keypad sets 系統 1 5 区間 1, リセット loads it, and
# データ送り steps through every stop. On each row every fare cell is lit exactly where the
# imported file has a fare and a name that stands still is drawn on the strip; a step past the
# last stop changes nothing. SHOT=path keeps the board at row 24 (docs/gtfs-import.md's
# picture is made so). Exits 77, which CTest counts as skipped, where the feed is absent.
# usage: gtfs_e2e.sh FB24-EXECUTABLE FARE-TOOL FEED-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
fare_tool=$2
feed=$3
route=101500
number=15
shot_row=24

if [ ! -f "$feed/stops.txt" ]; then
    echo "no GTFS feed at $feed: skipped"
    exit 77
fi

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
"$fare_tool" import-gtfs "$feed" --route "$route" --number "$number" --out "$work" \
    >"$E2E_TMP/import.log" || e2e_fail "the import failed: $(cat "$E2E_TMP/import.log")"
[ -f "$work/${number}tp.csv" ] || e2e_fail "no announcement file"

# The imported rows as the board will read them: the name (dump quotes one with a comma, and
# data fields never hold one) and Data1..Data24 at the end of each line.
csv="$E2E_TMP/rows.csv"
"$fare_tool" dump "$work/$number.hy3" >"$csv"
columns=$(head -n 1 "$csv" | awk -F, '{print NF - 2}')
mapfile -t names < <(tail -n +2 "$csv" | awk -F, -v k="$columns" '{
    name = $1; for (i = 2; i <= NF - k - 1; i++) name = name "," $i
    gsub(/^"|"$/, "", name); gsub(/""/, "\"", name); print name }')
mapfile -t fares < <(tail -n +2 "$csv" | awk -F, -v k="$columns" '{
    line = ""; for (i = NF - k + 1; i <= NF - k + 24; i++) line = line " " $i; print line }')
rows=${#names[@]}
[ "$rows" -ge 2 ] || e2e_fail "the import wrote $rows rows"

(cd "$work" && exec ./FB24 >"$E2E_TMP/app.log" 2>&1) &
E2E_APP=$!
e2e_wait_window '型番:FB24$' >/dev/null
e2e_wait_window '^集中操作盤$' >/dev/null
shot="$E2E_TMP/shot.png"

# Keys at their places on the panel, whose corner is (927, 627).
click() { xdotool mousemove $((927 + $1)) $((627 + $2)) click 1; sleep 0.15; }
digit_places=("39 130" "39 102" "71 102" "103 102" "39 75" "71 75" "103 75" "39 47" "71 47" "103 47")
key_digits() {
    local d
    for d in $(echo "$1" | grep -o .); do
        # shellcheck disable=SC2086
        click ${digit_places[$d]}
    done
}
key_route() { click 71 130; }
key_section() { click 103 130; }
reset() { click 70 156; }
forward() { click 205 58; }

# Lit pixels of the segments of fare cells 1..24, one line each, from one pass over the
# board: cell i's top-left is (lefts[(i-1) % 6], tops[(i-1) / 6]).
lefts=(124 187 250 312 375 438)
tops=(40 91 142 194)
cells=()
for i in $(seq 0 23); do cells+=("mpr:lit[57x29+${lefts[$((i % 6))]}+${tops[$((i / 6))]}]"); done
lit_counts() {
    convert "$shot" -crop 518x240+0+0 +repage -fill black +opaque '#F8D272' \
        -fill white -opaque '#F8D272' -write mpr:lit +delete "${cells[@]}" \
        -format '%[fx:int(mean*w*h+0.5)]\n' info:
}
# Dots on the strip (35 × 192 at 34, 23): pixels that are not its grey background.
strip_dots() {
    convert "$shot" -crop 35x192+34+23 +repage \
        -fuzz 3% -fill black -opaque '#808080' -fill white +opaque black \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
cells_hash() { convert "$shot" -crop 377x185+124+40 +repage -format '%#' info:; }

# Row r on show: each cell lit where the row has a fare, dark where it has none, and a name of
# six cells or fewer (12 bytes of code page 932) standing on the strip.
row_shown() {
    local r=$1 i fare lit=()
    e2e_shot "$shot"
    read -r -a row_fares <<<"${fares[$((r - 1))]}"
    mapfile -t lit < <(lit_counts)
    for i in $(seq 0 23); do
        fare=${row_fares[$i]}
        if [ "$fare" -ne 0 ]; then [ "${lit[$i]}" -gt 30 ] || return 1; else [ "${lit[$i]}" -eq 0 ] || return 1; fi
    done
    if [ "$(printf %s "${names[$((r - 1))]}" | iconv -f UTF-8 -t CP932 | wc -c)" -le 12 ]; then
        [ "$(strip_dots)" -gt 20 ] || return 1
    fi
}

key_route; key_digits "$number"; key_section; key_digits 1
reset
for r in $(seq 1 "$rows"); do
    [ "$r" -eq 1 ] || forward
    # Row 1 waits out the reset display's three seconds.
    e2e_until $([ "$r" -eq 1 ] && echo 10 || echo 4) row_shown "$r" ||
        e2e_fail "row $r (${names[$((r - 1))]}) is not shown as the file has it"
    if [ "$r" -eq "$shot_row" ] && [ -n "${SHOT:-}" ]; then
        convert "$shot" -crop 518x240+0+0 +repage "$SHOT"
    fi
done

last=$(cells_hash)
forward
sleep 0.5
e2e_shot "$shot"
[ "$(cells_hash)" = "$last" ] || e2e_fail "a step past the last stop changed the fares"
row_shown "$rows" || e2e_fail "the last row is no longer shown"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "gtfs e2e passed: $rows stops of route $route stepped through"
