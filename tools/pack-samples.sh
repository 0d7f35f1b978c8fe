#!/usr/bin/env bash
# Rebuilds the sample fare data files from their CSV sources (samples/ROUTE.csv → ROUTE.hy3)
# and checks them. Run it after editing a sample route; the suite fails while a committed
# .hy3 differs from what its CSV packs into.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target fare-tool >/dev/null
cd "$root/samples"
for csv in *.csv; do
    case $csv in *tp.csv | yomi.csv) continue ;; esac
    "$build/fare-tool" pack "$csv" "${csv%.csv}.hy3"
done
# Route 101 issues ticket numbers beyond the board's 24 cells on purpose (README.md), which
# check reports; any other finding fails the script.
for fare in *.hy3; do
    if [ "$fare" = 101.hy3 ]; then
        "$build/fare-tool" check "$fare" || true
    else
        "$build/fare-tool" check "$fare"
    fi
done
