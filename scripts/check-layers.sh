#!/usr/bin/env bash
# Every folder of src/ includes only its own folder and the folders of lower layers:
#   platform ← widgets, speech, sound ← fare, preview, settings ← board, lcd, panel, options,
#   remote ← app
# (docs/architecture.md). Prints each include that breaks the order and fails on any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A layer=([platform]=0 [widgets]=1 [speech]=1 [sound]=1 [fare]=2 [preview]=2
                  [settings]=2 [board]=3 [lcd]=3 [panel]=3 [options]=3 [remote]=3 [app]=4)
bad=0
while IFS=: read -r file line text; do
    from=${file#"$root/src/"}
    from=${from%%/*}
    [[ $text =~ \"([^/\"]+)/ ]] && to=${BASH_REMATCH[1]}
    [ "$from" = "$to" ] && continue
    if [ -z "${layer[$from]+x}" ]; then
        echo "${file#"$root/"}: folder src/$from has no layer"; bad=1; continue
    fi
    if [ -z "${layer[$to]+x}" ] || [ "${layer[$to]}" -ge "${layer[$from]}" ]; then
        echo "${file#"$root/"}:$line: $from may not include $to"; bad=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$root/src" \
             --include='*.h' --include='*.cpp')
exit $bad
