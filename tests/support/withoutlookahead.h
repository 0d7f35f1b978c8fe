#pragma once
// A SpeechEngine that passes everything on to another engine except the tape's hint of the
// lines to come, so a test or benchmark can see the engine without its look-ahead.
#include "speech/speechengine.h"

class WithoutLookAhead final : public SpeechEngine {
public:
    explicit WithoutLookAhead(SpeechEngine& engine) : m_engine(engine) {}

    void speak(const QString& text) override { m_engine.speak(text); }
    void stop() override { m_engine.stop(); }
    int32_t stateFlag() override { return m_engine.stateFlag(); }
    void showAdjustDialog(QWidget* owner, const QString& caption) override {
        m_engine.showAdjustDialog(owner, caption);
    }
    bool isSpeaking() override { return m_engine.isSpeaking(); }
    void prepare(const QStringList&) override {}
    void setDictionary(const ReadingDictionary& dictionary) override {
        m_engine.setDictionary(dictionary);
    }

private:
    SpeechEngine& m_engine;
};
