#pragma once
// The real sound device: MCI-style commands (mcicommand.h) played through SDL2_mixer, one
// mixer channel per alias. "waveaudio" takes RIFF WAVE files only; "mpegvideo" takes MP3 and
// whatever else SDL2_mixer decodes; "sequencer" takes standard MIDI files, which FluidSynth
// renders to samples with a General MIDI soundfont while "open" waits, so that they play on
// a channel like any other sound. Without the soundfont MIDI opens fail.
// The audio device is opened at the first open (or buffer play). If that fails — no sound
// card, no driver — one line on standard error says so, in place of the lines ALSA's library
// would write while SDL tries it, and every later command fails. SDL's audio driver follows
// its environment (SDL_AUDIODRIVER), which the tests use to pick the "dummy" or "disk" driver.
// One instance at a time: the mixer behind it is the process's own.
#include "platform/mcidevice.h"

#include <memory>

class SdlMci final : public MciDevice {
public:
    // The soundfont of Debian's timgm6mb-soundfont package.
    static QString defaultSoundFontPath();

    explicit SdlMci(const QString& soundFontPath = defaultSoundFontPath());
    ~SdlMci() override;
    SdlMci(const SdlMci&) = delete;
    SdlMci& operator=(const SdlMci&) = delete;

    int sendString(const QString& command) override;
    bool playBuffer(const QString& channel, const QByteArray& wav) override;
    void stopBuffer(const QString& channel) override;
    bool isPlaying(const QString& channel) override;
    QString outputProblem() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
