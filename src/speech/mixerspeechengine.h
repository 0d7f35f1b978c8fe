#pragma once
// A speech engine that makes whole WAV files with a synthesiser (Open JTalk or eSpeak NG) and
// plays them on a mixer channel of its own, the executable's base name followed by "TTS" —
// not one of the sound player's S1–S4, so a chime on S2/S3 overlaps it and stop silences it
// at once. Synthesis runs on a worker thread of the engine, one text at a time: a text asked
// for by speak goes before texts asked for by prepare, and speak plays at once what has been
// made ahead. The last few files are kept, for the voice they were made with.
// A synthesis that overruns the time limit is abandoned (the synthesiser ends its child
// process); the speech waiting for it fails and the state flag reads True. Until the worker
// has given up, a run over the limit counts as stuck.
// The voice is the engine's own and kept in its settings file (voicesettings.h); the
// adjustment dialog opens through the Dialogs seam and speaks a sample line on request, or
// any text typed into it, showing the reading the voice gives that text.
// Every text is spoken with the reading dictionary applied (readingdictionary.h).
#include "speech/speechengine.h"
#include "speech/speechsynthesiser.h"

#include <memory>

class MixerSpeechEngine final : public SpeechEngine {
public:
    static constexpr int kDefaultTimeLimitMs = 15000;
    // The dialog's sample line.
    static const QString kSampleText;

    // Null when no sound can be played (no audio device) or no synthesiser is given.
    static std::unique_ptr<MixerSpeechEngine> create(
        std::unique_ptr<SpeechSynthesiser> synthesiser);

    MixerSpeechEngine(std::unique_ptr<SpeechSynthesiser> synthesiser, const QString& settingsFile,
                      int timeLimitMs = kDefaultTimeLimitMs);
    ~MixerSpeechEngine() override;
    MixerSpeechEngine(const MixerSpeechEngine&) = delete;
    MixerSpeechEngine& operator=(const MixerSpeechEngine&) = delete;

    void speak(const QString& text) override;
    void stop() override;
    int32_t stateFlag() override;
    void showAdjustDialog(QWidget* owner, const QString& caption) override;
    bool isSpeaking() override;
    void prepare(const QStringList& texts) override;
    void setDictionary(const ReadingDictionary& dictionary) override;

    // What the synthesiser is given for text: the line with the dictionary applied.
    QString spokenText(const QString& text) const;
    // The katakana the voice speaks for text.
    QString reading(const QString& text);
    const ReadingDictionary& dictionary() const;

    // The mixer channel the speech plays on.
    QString channel() const;
    // Whether text has been made with the current voice and waits to be played.
    bool isSynthesised(const QString& text) const;
    const VoiceAdjustment& voice() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
