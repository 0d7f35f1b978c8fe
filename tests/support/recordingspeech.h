#pragma once
// A SpeechEngine double that records every call as a line of text ("stop", "speak 次は…",
// "flag", "prepare 一|二", "adjust 音声の調節"), in order. `flag` is what the state flag reads.
// The reading dictionary it is given is kept apart from the calls. `released` is set when the
// engine is destroyed, so a test can see the owner let it go.
#include "speech/speechengine.h"

#include <QStringList>

class RecordingSpeechEngine final : public SpeechEngine {
public:
    explicit RecordingSpeechEngine(bool* released = nullptr) : m_released(released) {}
    ~RecordingSpeechEngine() override {
        if (m_released) *m_released = true;
    }

    void speak(const QString& text) override { calls << QStringLiteral("speak ") + text; }
    void stop() override { calls << QStringLiteral("stop"); }
    int32_t stateFlag() override {
        calls << QStringLiteral("flag");
        return flag;
    }
    void showAdjustDialog(QWidget* owner, const QString& caption) override {
        adjustOwner = owner;
        calls << QStringLiteral("adjust ") + caption;
    }
    bool isSpeaking() override { return false; }
    void prepare(const QStringList& texts) override {
        calls << QStringLiteral("prepare ") + texts.join(u'|');
    }
    void setDictionary(const ReadingDictionary& given) override {
        dictionary = given;
        ++dictionariesGiven;
    }

    // The texts spoken, in order.
    QStringList spoken() const {
        QStringList texts;
        for (const QString& call : calls)
            if (call.startsWith(QStringLiteral("speak "))) texts << call.mid(6);
        return texts;
    }

    QStringList calls;
    int32_t flag = 0;
    QWidget* adjustOwner = nullptr;
    // The last reading dictionary given, kept apart from calls.
    ReadingDictionary dictionary;
    int dictionariesGiven = 0;

private:
    bool* m_released;
};
