#!/usr/bin/env bash
# Redraws the pictures of the sample ticket plug-ins in docs/: the three made for the panel at
# twice the preview size, the thermal slip at its printer's resolution (a pixel a dot) and as a
# PDF at its size on paper.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target render-ticket >/dev/null
"$build/tools/render-ticket" "$root/samples/plugins/seiriken-simple.4SP" \
  "$root/docs/ticket-simple.png" --scale 2 --stop 市民病院前 --ticket 12 --date 04-01-2025
"$build/tools/render-ticket" "$root/samples/plugins/seiriken-barcode.4SP" \
  "$root/docs/ticket-barcode.png" --scale 2 --stop 青葉台三丁目 --ticket 8 --route 21 \
  --date 04-01-2025 --time 08:15:30 --company 0
"$build/tools/render-ticket" "$root/samples/plugins/seiriken-wareki.4SP" \
  "$root/docs/ticket-wareki.png" --scale 2 --stop 市民センター（北口） --ticket 7 --route 21 \
  --date 12-20-2026 --time 08:15:30
for out in ticket-thermal.png ticket-thermal.pdf; do
  "$build/tools/render-ticket" "$root/samples/plugins/seiriken-thermal.4SP" \
    "$root/docs/$out" --stop 汐風中央病院 --ticket 12 --route 21 \
    --date 12-20-2026 --time 08:15:30 --company 0
done
