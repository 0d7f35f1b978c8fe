#!/usr/bin/env bash
# Makes the sample sounds in samples/sounds/ from nothing but sox, lame and a few bytes of
# MIDI written here. Run it to remake them; the files are committed, so nobody needs to.
#   pinpon.wav    two-tone chime before a next-stop announcement (pre-announcement 1)
#   annai.mp3     rising four-note chime before a service announcement (pre-announcement 2)
#   hassha.wav    low double buzz before "発車します" (pre-announcement 3)
#   step.wav      short beep when the fares step to an ordinary stop (step sound 1)
#   step2.wav     double beep for a larger stop (step sound 2)
#   terminal.mid  four bells for the terminus (step sound 3)
#   routeset.wav  three rising beeps for the route setting
set -euo pipefail
out=$(cd "$(dirname "$0")/../samples" && pwd)/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rate=16000
# No dither, so the same script always makes the same bytes.
export SOX_OPTS=-D

# bell FILE FREQ SECONDS DELAY: a struck tone (fundamental and a quieter octave) that dies
# away, starting DELAY seconds in.
bell() {
    sox -n -r $rate -b 16 -c 1 "$tmp/f.wav" synth "$3" sine "$2" fade l 0.005 "$3" "$3"
    sox -n -r $rate -b 16 -c 1 "$tmp/o.wav" synth "$3" sine "$(($2 * 2))" fade l 0.005 "$3" "$3" vol 0.3
    sox -m "$tmp/f.wav" "$tmp/o.wav" "$tmp/b.wav"
    sox "$tmp/b.wav" "$1" pad "$4"
}
# beep FILE FREQ SECONDS: a short plain tone with soft edges.
beep() {
    sox -n -r $rate -b 16 -c 1 "$1" synth "$3" sine "$2" fade q 0.004 "$3" 0.01 vol 0.5
}
# mixdown OUT FILES...: the files played together, normalised to the same loudness.
mixdown() {
    local target=$1
    shift
    sox -m "$@" "$tmp/m.wav"
    sox "$tmp/m.wav" "$target" norm -3
}

bell "$tmp/pin.wav" 880 0.9 0
bell "$tmp/pon.wav" 698 1.2 0.4
mixdown "$out/pinpon.wav" "$tmp/pin.wav" "$tmp/pon.wav"

bell "$tmp/c.wav" 523 1.0 0
bell "$tmp/e.wav" 659 1.0 0.3
bell "$tmp/g.wav" 784 1.0 0.6
bell "$tmp/c6.wav" 1046 1.3 0.9
mixdown "$tmp/annai.wav" "$tmp/c.wav" "$tmp/e.wav" "$tmp/g.wav" "$tmp/c6.wav"
lame --quiet -b 32 -m m "$tmp/annai.wav" "$out/annai.mp3"

sox -n -r $rate -b 16 -c 1 "$tmp/buzz.wav" synth 0.22 square 330 vol 0.3 lowpass 1500 fade q 0.01 0.22 0.03
sox "$tmp/buzz.wav" "$tmp/buzz.wav" "$out/hassha.wav" pad 0 0.05

beep "$out/step.wav" 1800 0.07
beep "$tmp/p.wav" 1800 0.06
sox "$tmp/p.wav" -p pad 0 0.05 | sox - "$tmp/p.wav" "$out/step2.wav"

beep "$tmp/r1.wav" 1046 0.12
beep "$tmp/r2.wav" 1318 0.12
beep "$tmp/r3.wav" 1568 0.2
sox "$tmp/r1.wav" "$tmp/r2.wav" "$tmp/r3.wav" "$out/routeset.wav"

# Format 0, one track, 96 ticks per quarter note: tubular bells (program 14) playing C5 E5 G5
# as eighths and C6 for a whole second, then the end of the track (40 bytes of events).
{
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60'
    printf 'MTrk\x00\x00\x00\x28'
    printf '\x00\xc0\x0e'
    printf '\x00\x90\x48\x64\x30\x80\x48\x00'
    printf '\x00\x90\x4c\x64\x30\x80\x4c\x00'
    printf '\x00\x90\x4f\x64\x30\x80\x4f\x00'
    printf '\x00\x90\x54\x64\x81\x40\x80\x54\x00'
    printf '\x00\xff\x2f\x00'
} >"$out/terminal.mid"

ls -l "$out"
