#pragma once
// The program's sound output, in the shape the board's sound player speaks to: an
// interpreter of MCI-style command strings (mcicommand.h) with one channel per alias, each
// playing one sound at a time, the channels sounding independently. Beside the commands it
// plays WAV files held in memory on channels of their own, for the speech engine.
// The real device (SdlMci) is made on first use; tests install a recording double. Without
// an audio device every command fails and nothing else changes; the device says once on
// standard error what is missing.
#include <QByteArray>
#include <QString>

// Sound files larger than this, or sounding longer than kMaxSoundSeconds, are refused as if
// missing: a chime or announcement is seconds long, and a file far beyond that would only
// cost memory and time at every step.
inline constexpr qint64 kMaxSoundFileBytes = qint64(64) << 20;
inline constexpr int kMaxSoundSeconds = 600;

class MciDevice {
public:
    virtual ~MciDevice() = default;

    // Runs one command; 0 on success, else an error number (mcicommand.h). There is no reply.
    // "play … wait" returns when the sound has ended, windows repainting meanwhile and user
    // input held back until afterwards; "open … wait" returns once the sound is ready.
    virtual int sendString(const QString& command) = 0;

    // Plays a whole WAV file held in memory on the named channel from its start, cutting off
    // what that channel was playing. The name is the caller's and must not be an alias that
    // commands open (the speech engine takes e.g. the executable's base name + "TTS"); a
    // buffer channel is out of reach of the commands and the reverse. False when the buffer
    // cannot be played: no audio device, not a WAV, or the name is an open alias.
    virtual bool playBuffer(const QString& channel, const QByteArray& wav) = 0;
    // Silences a buffer channel at once; nothing happens for a channel that is not one.
    virtual void stopBuffer(const QString& channel) = 0;
    // Whether the named channel — a buffer channel or an open alias — is sounding now.
    virtual bool isPlaying(const QString& channel) = 0;
    // Why no sound can be played, in a line or two for the user; empty while sound plays or
    // before the first sound was tried.
    virtual QString outputProblem() const { return {}; }

    static MciDevice& current();
    // Not owned; nullptr restores the real device.
    static void install(MciDevice* device);
};
