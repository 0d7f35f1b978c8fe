#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus (the committed
# corpus is never written to) and fails on the first crash, keeping its input. Targets run
# side by side, one per core (FB24_FUZZ_JOBS sets how many), each for its full time.
# usage: fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET [TARGET...]]
#   TARGET names one target (faredata, settings, ...); without any, all run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-30}
shift $(($# < 2 ? $# : 2))
only=("$@")
jobs=${FB24_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 1)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz/crashes"
mkdir -p "$artifacts"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"

# fuzz_one TARGET: one target's run; its verdict goes to $work/NAME.verdict.
fuzz_one() {
    local target=$1 name corpus runs reach
    name=$(basename "$target")
    corpus="$work/${name#fuzz_}"
    mkdir -p "$corpus"
    cp -r "$here/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
    # Inputs that once crashed a target stay as regression seeds.
    cp -r "$here/regressions/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
    if "$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" -print_final_stats=1 >"$work/$name.log" 2>&1; then
        runs=$(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}')
        # libFuzzer's last status line: "#N DONE cov: C ft: F corp: K/size ..."
        reach=$( (grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name.log" || true) | tail -n 1 |
            sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+).*/\1 edges, \2 features, corpus of \3/')
        echo "fuzz: $name: ${runs:-?} runs in ${seconds} s (${reach:-?}), no crash" >"$work/$name.verdict"
    else
        {
            echo "fuzz: $name FAILED; input kept in $artifacts"
            tail -n 40 "$work/$name.log"
        } >"$work/$name.failed"
    fi
}

names=()
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] && [ -f "$target" ] || continue
    name=$(basename "$target")
    if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" ${name#fuzz_} "* ]]; then continue; fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzz_one "$target" &
    names+=("$name")
done
wait

status=0
for name in "${names[@]}"; do
    if [ -f "$work/$name.failed" ]; then
        cat "$work/$name.failed" >&2
        status=1
    else
        cat "$work/$name.verdict"
    fi
done
exit "$status"
