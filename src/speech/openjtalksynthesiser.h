#pragma once
// Open JTalk as Debian ships it: the program open_jtalk with its NAIST dictionary and the NIT
// HTS voice. Each text is one run of the program with an argument list of fixed paths and the
// voice's numbers (-r speed, -fm half-tones, -g dB), never through a shell; the text goes on
// its standard input, and the WAV it writes into a temporary folder of ours (ScratchFolder,
// which goes with the synthesiser and is swept away at a later start when a run did not end
// normally) is read back. A reading writes its sound to the null device. A run that is
// abandoned is killed by its own process id and leaves nothing behind: it removes the files it
// made in its folder by their names there, and no other path (as root, removing the path
// given for a reading's sound would remove /dev/null itself).
// The voice: speed 50–200 % (100), pitch −12..+12 half-tones (0), volume −20..+10 dB (0).
// The reading shown for a text, and the words the reading rules go by, come from the program's
// text analysis made without a sound (OpenJTalkFrontEnd); where that cannot be opened, from
// the trace a run writes. The analysis takes a katakana ヘ that starts a word for the particle
// and says エ (ヘバ → エバ, カミヘバ → カミエバ); a line where it does so is run once more with
// those words' ヘ written 屁, which it reads ヘ as a word.
#include "speech/openjtalkfrontend.h"
#include "speech/speechsynthesiser.h"

#include "platform/scratchfolder.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class OpenJTalkSynthesiser final : public SpeechSynthesiser {
public:
    struct Paths {
        QString program;
        QString dictionary;  // the folder of the MeCab dictionary
        QString voice;       // the .htsvoice file
        // Where a reading's sound goes, which nobody hears.
        QString discard = QStringLiteral("/dev/null");
    };
    // How long a reading shown in the voice dialog may take.
    static constexpr int kReadingTimeLimitMs = 5000;
    // Debian's open-jtalk, open-jtalk-mecab-naist-jdic and hts-voice-nitech-jp-atr503-m001.
    static Paths debianPaths();
    // Null when the program, the dictionary or the voice is missing.
    static std::unique_ptr<OpenJTalkSynthesiser> create(const Paths& paths = debianPaths());

    explicit OpenJTalkSynthesiser(Paths paths, int readingTimeLimitMs = kReadingTimeLimitMs);

    QString name() const override;
    VoiceAdjustment defaultVoice() const override;
    QByteArray synthesise(const QString& text, const VoiceAdjustment& voice,
                          const std::function<bool()>& abandon) override;

    // The katakana the program speaks for text, without its accent marks; empty when it
    // could not be run.
    QString reading(const QString& text) override;
    std::vector<AnalysedWord> analyse(const QString& text) override;
    // The reading from the trace of a run of the program, as the program itself tells it.
    QString synthesisedReading(const QString& text);

    QStringList arguments(const VoiceAdjustment& voice, const QString& wavPath) const;
    // The folder of the program's sound and trace files.
    const ScratchFolder& folder() const { return m_dir; }

    // One word of the program's text analysis.
    struct Word {
        QString surface;
        QString partOfSpeech;
        QString pronunciation;
    };
    // The words of a trace file's text analysis.
    static std::vector<Word> analysis(const QByteArray& trace);
    // The text to run again so each katakana ヘ taken for the particle reads ヘ; empty when
    // none was.
    static QString withHeAsWord(const std::vector<Word>& words);

private:
    struct Run {
        QByteArray wav;
        QByteArray trace;
    };
    // One run of the program on text; nullopt when it failed or was abandoned.
    std::optional<Run> run(const QString& text, const VoiceAdjustment& voice, bool wantWav,
                           const std::function<bool()>& abandon);

    Paths m_paths;
    int m_readingTimeLimitMs;
    ScratchFolder m_dir;
    std::unique_ptr<OpenJTalkFrontEnd> m_frontEnd;  // null where MeCab cannot be opened
};
