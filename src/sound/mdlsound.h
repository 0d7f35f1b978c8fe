#pragma once
// The sound player: one user sound file (WAV, MP3 or MIDI) on one of the channels "S1" to
// "S4", each action one MCI-style command string to MciDevice::current(). The device alias
// is the executable's base name followed by the channel, so a copy renamed to bus plays on
// busS1 .. busS4. The player keeps no state: whether a channel is open only the device knows.
// An asynchronous WAV on "S1" of FB24 sends
//   close FB24S1
//   open "/snd/chime.wav" type waveaudio alias FB24S1 wait
//   stop FB24S1
//   play FB24S1 from 0
// Nothing is ever reported: a failing open ends the call quietly, other failures are ignored.
#include <QString>

#include <cstdint>

// Plays path on the channel alias ("S1".."S4"). An empty path, one where no file exists or
// one of a file over kMaxSoundFileBytes sends nothing, so the channel's sound goes on; any
// other path first closes the channel.
// sync non-zero (the settings pass True = -1) returns only after the sound has ended and
// waitMs more milliseconds; windows repaint meanwhile, user input waits until afterwards.
void SndPlay(const QString& path, const QString& alias, int16_t sync, int16_t waitMs);

// Closes the four channels, opened or not.
void SndCloseAll();

// The device type text that goes between the quoted path and the alias, chosen by the
// path's last three characters, upper-cased and trimmed of blanks; empty when they name no
// sound kind. SoundDeviceTypeText("a.Wav") == " type waveaudio alias ", "b.midi" → "".
QString SoundDeviceTypeText(const QString& path);
