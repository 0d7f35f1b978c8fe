#!/usr/bin/env bash
# Time from exec to the first paint on screen, under Xvfb, against a bare Qt window of the
# board's size (bench/barewindow.cpp) in the same runs. Each run starts, one after the other:
# FB24 in an empty folder (the first start), the bare window, and FB24 beside a settings file
# as a driver's quit leaves it day to day (make-settings-file --daily: folders, sounds and the
# ticket plug-in of samples/, the panel at (700, 500)). screen-sampler starts each and watches
# Xvfb's framebuffer about every 0.2 ms until the board's grey shows at (50, 120) (the
# stop-name strip; the bare window fills the same place with the same grey) and, for FB24,
# until the panel's "0" key shows its light grey, then ends it. Prints each run, the medians
# and their ratios to the bare window. Targets: the board within 1.5 times the bare window,
# both windows within 2 times, with and without the settings file.
# With --steps it starts bench/startup-steps instead, which stamps each step of the start-up,
# and prints each step's median for both starts. With BEFORE naming another FB24 executable (a
# build of an earlier tree), each run starts it too, both ways, for figures before and after
# a change taken in the same runs.
# usage: [BEFORE=OTHER/FB24] bench/startup.sh [--steps] [BUILD_DIR] [RUNS]
set -euo pipefail
steps=0
if [ "${1:-}" = --steps ]; then
    steps=1
    shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
. "$root/bench/lib.sh"
sampler="$build/bench/screen-sampler"

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
strip=50,120,101,159
# The panel's "0" key, at the screen's bottom-right corner on a first start, at the stored
# place beside the daily file.
read -r screen_w screen_h < <(echo "${BENCH_SCREEN:-1280x800}" | tr x ' ')
first_key=$((screen_w - 353 + 29)),$((screen_h - 173 + 137)),215,240
daily_key=$((700 + 29)),$((500 + 137)),215,240
# paint FOLDER PROGRAM WATCH...: the milliseconds until each watched pixel showed.
paint() {
    local folder=$1 program=$2
    shift 2
    (cd "$folder" && "$sampler" first-paint "$BENCH_FB" 10000 "$@" -- "$program") ||
        { echo "no paint from $program" >&2; exit 1; }
}
# A copy of the program in a fresh folder, flushed to disk now, so the settings lock's own
# sync does not write it out inside the measured time.
fresh() {
    mkdir -p "$1"
    cp "$2" "$1/"
    sync "$1/$(basename "$2")"
}

bench_start_display
program="$build/FB24"
[ "$steps" = 1 ] && program="$build/bench/startup-steps"
name=$(basename "$program")
daily_file="$E2E_TMP/daily.in4"
"$build/tests/e2e/make-settings-file" --daily "$root/samples" "$daily_file"

if [ "$steps" = 1 ]; then
    for run in $(seq 1 "$runs"); do
        for kind in first bare daily; do
            work="$E2E_TMP/$kind$run"
            if [ "$kind" = bare ]; then
                mkdir -p "$work"
                BENCH_STEPS="$E2E_TMP/$kind$run.steps" \
                    paint "$work" "$build/bench/bare-window" "$strip" >/dev/null
                sleep 0.3
                continue
            fi
            fresh "$work" "$program"
            [ "$kind" = daily ] && cp "$daily_file" "$work/$name.in4"
            key=$first_key
            [ "$kind" = daily ] && key=$daily_key
            BENCH_STEPS="$E2E_TMP/$kind$run.steps" paint "$work" "./$name" "$strip" "$key" >/dev/null
            sleep 0.3
        done
    done
    for kind in bare first daily; do
        echo "steps of the $kind start, medians over $runs runs (ms from exec):"
        [ "$kind" = bare ] && echo "(the bare window)"
        cat "$E2E_TMP"/$kind*.steps | awk '{ t = $1; $1 = ""; sub(/^ /, ""); print $0 "\t" t }' |
            sort -t$'\t' -k1,1 -k2,2n |
            awk -F'\t' '{ v[$1] = v[$1] " " $2; n[$1]++ }
                END { for (s in v) { split(substr(v[s], 2), a, " "); print a[int((n[s] + 1) / 2)] "\t" s } }' |
            sort -n
    done
    exit 0
fi

declare -A board_ms both_ms
bare=()
# start KIND RUN: one start, its figures added to the kind's lists. KIND is bare, first or
# daily, the last two with "before-" for the BEFORE executable.
start() {
    local kind=$1 run=$2 work="$E2E_TMP/$1$2" b p key=$first_key exe=$program
    if [ "$kind" = bare ]; then
        mkdir -p "$work"
        bare+=("$(paint "$work" "$build/bench/bare-window" "$strip")")
        return
    fi
    [[ $kind == before-* ]] && exe=$BEFORE
    mkdir -p "$work"
    cp "$exe" "$work/FB24"
    sync "$work/FB24"
    if [[ $kind == *daily ]]; then
        cp "$daily_file" "$work/FB24.in4"
        key=$daily_key
    fi
    read -r b p < <(paint "$work" ./FB24 "$strip" "$key")
    board_ms[$kind]="${board_ms[$kind]:-} $b"
    both_ms[$kind]="${both_ms[$kind]:-} $(awk -v b="$b" -v p="$p" 'BEGIN { print (b > p ? b : p) }')"
}
kinds="first bare daily"
[ -n "${BEFORE:-}" ] && kinds="first before-first bare daily before-daily"
for run in $(seq 1 "$runs"); do
    # Each run in the other order from the last, so no kind always follows the same one; the
    # disk is synced first, so no write-back of the copies falls into a measured start.
    order=$kinds
    [ $((run % 2)) = 0 ] && order=$(tr ' ' '\n' <<<"$kinds" | tac | tr '\n' ' ')
    for kind in $order; do
        sync
        sleep 0.3
        start "$kind" "$run"
    done
    line="run $run: bare window ${bare[-1]} ms"
    for kind in $kinds; do
        [ "$kind" = bare ] && continue
        line="$line; $kind board $(awk '{print $NF}' <<<"${board_ms[$kind]}") both $(awk '{print $NF}' <<<"${both_ms[$kind]}")"
    done
    echo "$line"
done
w=$(median "${bare[@]}")
echo "medians over $runs runs: bare window $w ms"
for kind in $kinds; do
    [ "$kind" = bare ] && continue
    b=$(median ${board_ms[$kind]})
    p=$(median ${both_ms[$kind]})
    case $kind in
        *first) what="first start (no settings file)" ;;
        *) what="daily start (settings file)" ;;
    esac
    [[ $kind == before-* ]] && what="$what, before"
    echo "$what: board $b ms ($(ratio "$b" "$w") times), both windows $p ms ($(ratio "$p" "$w") times)"
done
