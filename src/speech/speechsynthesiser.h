#pragma once
// What turns a Japanese text into sound for MixerSpeechEngine: Open JTalk's program or eSpeak
// NG with MeCab's readings. A synthesiser makes whole WAV files and plays nothing itself; it
// runs on the engine's worker thread, one text at a time, and must give up promptly once
// `abandon` says so (the engine's time limit ran out, or the engine is going away).
#include "speech/analysedword.h"
#include "speech/voiceadjustment.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class SpeechSynthesiser {
public:
    virtual ~SpeechSynthesiser() = default;

    // The group the voice is kept under in the engine's settings file, e.g. "OpenJTalk".
    virtual QString name() const = 0;
    // The voice's ranges and its normal values.
    virtual VoiceAdjustment defaultVoice() const = 0;
    // A RIFF WAVE file of text spoken with voice, or empty when it could not be made or was
    // abandoned. text is one line, not empty.
    virtual QByteArray synthesise(const QString& text, const VoiceAdjustment& voice,
                                  const std::function<bool()>& abandon) = 0;
    // The katakana the voice speaks for text, to show it; the text itself where the
    // synthesiser cannot tell. May be called from another thread than synthesise.
    virtual QString reading(const QString& text) { return text; }
    // The voice's words for text, which the reading rules go by; none where the synthesiser
    // cannot tell. May be called from another thread than synthesise.
    virtual std::vector<AnalysedWord> analyse(const QString& text) {
        (void)text;
        return {};
    }
};
