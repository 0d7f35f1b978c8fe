#!/usr/bin/env bash
# Announcements under Xvfb with SDL's disk audio driver: route 0 of the samples is set, the
# announcement group reads 音合使用可, and 送り speaks the route's first line: samples that are
# not silence come out of the mixer, where before 送り there was only silence.
# Skipped (77) where no Japanese voice can start.
# usage: tape_e2e.sh FB24-EXECUTABLE SAMPLES-FOLDER
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
exe=$1
samples=$2

e2e_start_display
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$exe" "$work/FB24"
cp "$samples/0.hy3" "$samples/0tp.csv" "$work/"
audio="$E2E_TMP/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
e2e_start_app "$work"
shot="$E2E_TMP/shot.png"

e2e_press リセット

# The group's caption is yellow on grey: it reads 音合使用可 only with a voice, and then the
# 送り button is enabled (drawn in green, not greyed) once the route's announcements are read.
tape_next_x=$((E2E_PX + 139 + 44 + 19))
tape_next_y=$((E2E_PY + 84 + 15 + 23))
next_enabled() {
    e2e_shot "$shot"
    [ "$(convert "$shot" -crop "30x30+$((tape_next_x - 15))+$((tape_next_y - 15))" +repage \
        -fuzz 20% -fill white -opaque '#00C000' -fill black +opaque white \
        -format '%[fx:int(mean*w*h+0.5)]' info:)" -ge 100 ]
}
if ! e2e_until 10 next_enabled; then
    echo "no Japanese voice could start here: skipped"
    exit 77
fi

# Bytes of sound that are not silence (signed 16-bit samples, so silence is all zero bytes).
loud() { tr -d '\000' <"$audio" | wc -c; }
before=$(loud)
spoke() { [ "$(loud)" -gt $((before + 20000)) ]; }
# A second 送り speaks the next line, which counts as well: so a lost click is clicked again.
for _ in 1 2 3; do
    xdotool mousemove "$tape_next_x" "$tape_next_y" click 1
    e2e_until 10 spoke && break
done
spoke || e2e_fail "送り spoke nothing (non-silent bytes: $before → $(loud))"
kill -0 "$E2E_APP" || e2e_fail "the program ended"
echo "tape e2e passed"
