#!/usr/bin/env bash
# Makes the tiny sounds the audio tests play: a 440 Hz WAV, a 660 Hz MP3 and a one-note MIDI
# file (A4 on the piano for half a second). Needs sox and lame. Run it here to remake them.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sox -n -r 11025 -b 16 -c 1 tone440.wav synth 0.4 sine 440 vol 0.5
sox -n -r 22050 -b 16 -c 1 "$tmp/tone660.wav" synth 0.4 sine 660 vol 0.5
lame --quiet -b 32 -m m "$tmp/tone660.wav" tone660.mp3

# Format 0, one track, 96 ticks per quarter note (half a second at the default tempo):
# program change to piano, note on A4, note off 96 ticks later, end of track.
printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60' >note.mid
printf 'MTrk\x00\x00\x00\x0f' >>note.mid
printf '\x00\xc0\x00\x00\x90\x45\x64\x60\x80\x45\x00\x00\xff\x2f\x00' >>note.mid
