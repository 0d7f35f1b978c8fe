#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from .clang-format; prints the files.
# Fix with: clang-format -i FILE…
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
# Files not yet added (a change in progress) are checked too.
mapfile -t -O "${#files[@]}" files < <(git ls-files --others --exclude-standard -- \
    'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if ! out=$(clang-format --dry-run --Werror "${existing[@]}" 2>&1); then
    echo "check-format: these files differ from .clang-format (clang-format -i FILE):" >&2
    grep -oE '^[^:]+\.(cpp|h)' <<<"$out" | sort -u >&2
    exit 1
fi
# A merge left half done leaves its markers in a file that still builds (a document, a script).
if markers=$(git grep -nE '^(<<<<<<<|>>>>>>>) ' -- . ':!scripts/check-format.sh'); then
    echo "check-format: merge markers left in:" >&2
    echo "$markers" >&2
    exit 1
fi
