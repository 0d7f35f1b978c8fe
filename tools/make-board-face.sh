#!/usr/bin/env bash
# Regenerates the board's built-in face, src/board/assets/face.gif, from our own drawing code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" --target make-board-face >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/tools/make-board-face" "$tmp/face.png"
convert "$tmp/face.png" +dither -colors 64 "$root/src/board/assets/face.gif"
identify "$root/src/board/assets/face.gif"
