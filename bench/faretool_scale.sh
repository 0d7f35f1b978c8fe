#!/usr/bin/env bash
# Time and peak memory of fare-tool import-gtfs on generated feeds (bench/gtfs_generate.py),
# beside one plain pass of Python's csv module over the same files in the same run
# (bench/gtfs_csvpass.py), the anchor of the targets in docs/performance.md: listing the
# routes and importing one within 2 times the pass, --all within 3 times, peak memory under
# 150 MB for 5 million rows.
# For each feed size (ROUTES routes of 49 stops and 100 trips: 100 routes are 490,000
# stop_times rows, 1000 are 4.9 million), as a folder and as a zip, each measured REPEAT times
# (3), the median: wall time (GNU time), its ratio to the csv pass, maximum resident set size.
#   usage: bench/faretool_scale.sh [BUILD_DIR] [ROUTES...]        (default: build 100 1000)
#   REPEAT=1 SHUFFLE=1 bench/faretool_scale.sh build 1000         rows of trips mixed
#   FORMS=folder REPEAT=1 bench/faretool_scale.sh build 4000      19.6 million rows, 0.9 GB
#   BEFORE=/elsewhere/fare-tool bench/faretool_scale.sh           another build beside it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 1000)
repeat=${REPEAT:-3}
forms=${FORMS:-folder zip}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "WALL_SECONDS PEAK_KB".
measure() {
    /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>"$work/err" || true
    local wall peak
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    echo "$wall $peak"
}
# The median of REPEAT runs: "WALL_SECONDS PEAK_KB".
median() {
    for _ in $(seq "$repeat"); do measure "$@"; done | sort -n | awk '
        { w[NR] = $1; p[NR] = $2 } END { m = int((NR + 1) / 2); print w[m], p[m] }'
}

printf '%-9s %-6s %-22s %9s %8s %9s\n' rows form what wall ratio peak
for routes in "${sizes[@]}"; do
    feed="$work/feed$routes"
    python3 "$root/bench/gtfs_generate.py" "$feed" "$routes" --zip "$feed.zip" \
        ${SHUFFLE:+--shuffle}
    rows=$(($(wc -l <"$feed/stop_times.txt") - 1))
    for form in $forms; do
        input=$feed
        [ "$form" = zip ] && input=$feed.zip
        read -r anchor anchorPeak < <(median python3 "$root/bench/gtfs_csvpass.py" "$input")
        line() {
            awk -v rows="$rows" -v form="$form" -v what="$1" -v wall="$2" -v anchor="$anchor" \
                -v peak="$3" 'BEGIN { printf "%-9s %-6s %-22s %8.2fs %7.2fx %7.0fMB\n",
                    rows, form, what, wall, wall / anchor, peak / 1024 }'
        }
        line "python csv pass" "$anchor" "$anchorPeak"
        read -r wall peak < <(median "$build/fare-tool" import-gtfs "$input")
        line "list the routes" "$wall" "$peak"
        mkdir -p "$work/one"
        read -r wall peak < <(median "$build/fare-tool" import-gtfs "$input" --route R00007 \
            --number 7 --out "$work/one" --force)
        line "import one route" "$wall" "$peak"
        if [ -n "${BEFORE:-}" ]; then
            read -r wall peak < <(median "$BEFORE" import-gtfs "$input")
            line "list, BEFORE" "$wall" "$peak"
            read -r wall peak < <(median "$BEFORE" import-gtfs "$input" --route R00007 \
                --number 7 --out "$work/one" --force)
            line "one route, BEFORE" "$wall" "$peak"
        fi
        mkdir -p "$work/all"
        read -r wall peak < <(median "$build/fare-tool" import-gtfs "$input" --all --force \
            --out "$work/all")
        line "--all ($routes routes)" "$wall" "$peak"
        tail -n 1 "$work/out" | sed "s|$work/||; s/^/          /"
        rm -rf "$work/one" "$work/all"
    done
    rm -rf "$feed" "$feed.zip"
done
