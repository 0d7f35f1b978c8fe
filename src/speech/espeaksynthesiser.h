#pragma once
// eSpeak NG's Japanese voice, for where Open JTalk cannot be had. eSpeak NG reads kana but
// says "Chinese letter" for a kanji, so the text is first turned into its katakana reading
// by MeCab (JapaneseReading), and the voice speaks that. The library is the process's own:
// one synthesiser at a time, and only the thread that synthesises touches it after creation.
// The voice: rate 80–450 words a minute (175), pitch 0–100 (50), volume 0–200 (100).
#include "speech/japanesereading.h"
#include "speech/speechsynthesiser.h"

#include <memory>
#include <mutex>

class ESpeakSynthesiser final : public SpeechSynthesiser {
public:
    // Null when eSpeak NG's data or its Japanese voice, or MeCab's dictionary, is missing, or
    // another synthesiser holds the library.
    static std::unique_ptr<ESpeakSynthesiser> create();
    ~ESpeakSynthesiser() override;
    ESpeakSynthesiser(const ESpeakSynthesiser&) = delete;
    ESpeakSynthesiser& operator=(const ESpeakSynthesiser&) = delete;

    QString name() const override;
    VoiceAdjustment defaultVoice() const override;
    QByteArray synthesise(const QString& text, const VoiceAdjustment& voice,
                          const std::function<bool()>& abandon) override;

    // What the voice is given for text.
    QString reading(const QString& text) override;

private:
    ESpeakSynthesiser(std::unique_ptr<JapaneseReading> reading, int sampleRate);

    std::mutex m_readingMutex;  // the tagger serves one thread at a time
    std::unique_ptr<JapaneseReading> m_reading;
    int m_sampleRate;
};
