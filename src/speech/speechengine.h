#pragma once
// The announcement tape's voice: speaks one text at a time and is silenced at once. The tape
// uses four operations — speak, stop, the state flag, the adjustment dialog — and gives the
// engine a hint of the lines it will speak next, so that a slow engine can make them ahead.
// Whether the engine is still speaking is a query of its own: the state flag is not that.
// The tape hands the engine the reading dictionary of the announcement folder with each load.
// The program makes one engine at start (app/) and hands it to the tape; tests hand a double.
#include "speech/readingdictionary.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Starts speaking text and returns at once; what was being said is cut off. An empty
    // text says nothing.
    virtual void speak(const QString& text) = 0;
    // Silences the engine at once, also a speech that has not started sounding yet.
    virtual void stop() = 0;
    // −1 (True) when the engine is in a failed or stuck state — the last speech could not be
    // played, or its synthesis has overrun its time limit — else 0. An ordinary speak that is
    // still under way reads 0: the tape stops the engine once more when it reads True.
    virtual int32_t stateFlag() = 0;
    // The engine's own voice settings, in a modal dialog owned by owner.
    virtual void showAdjustDialog(QWidget* owner, const QString& caption) = 0;

    // Whether a speech is under way: being made or sounding.
    virtual bool isSpeaking() = 0;
    // The texts the tape is likely to speak next, most likely first. An engine that needs
    // time to synthesise starts on them in the background; the default ignores the hint.
    virtual void prepare(const QStringList& texts) { (void)texts; }
    // The readings applied to every text before it is spoken, from the announcement folder's
    // dictionary; an engine starts with the built-in ones. The default ignores them.
    virtual void setDictionary(const ReadingDictionary& dictionary) { (void)dictionary; }
};
