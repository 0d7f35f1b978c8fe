#pragma once
// Open JTalk as Debian ships it: the program open_jtalk with its NAIST dictionary and the NIT
// HTS voice. Each text is one run of the program with an argument list of fixed paths and the
// voice's numbers (-r speed, -fm half-tones, -g dB), never through a shell; the text goes on
// its standard input, and the WAV it writes into a temporary folder of ours is read back. A
// run that is abandoned is killed by its own process id and leaves nothing behind.
// The voice: speed 50–200 % (100), pitch −12..+12 half-tones (0), volume −20..+10 dB (0).
#include "speech/speechsynthesiser.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class OpenJTalkSynthesiser final : public SpeechSynthesiser {
public:
    struct Paths {
        QString program;
        QString dictionary;  // the folder of the MeCab dictionary
        QString voice;       // the .htsvoice file
    };
    // Debian's open-jtalk, open-jtalk-mecab-naist-jdic and hts-voice-nitech-jp-atr503-m001.
    static Paths debianPaths();
    // Null when the program, the dictionary or the voice is missing.
    static std::unique_ptr<OpenJTalkSynthesiser> create(const Paths& paths = debianPaths());

    explicit OpenJTalkSynthesiser(Paths paths);

    QString name() const override;
    VoiceAdjustment defaultVoice() const override;
    QByteArray synthesise(const QString& text, const VoiceAdjustment& voice,
                          const std::function<bool()>& abandon) override;

    QStringList arguments(const VoiceAdjustment& voice, const QString& wavPath) const;

private:
    Paths m_paths;
    QTemporaryDir m_dir;
};
