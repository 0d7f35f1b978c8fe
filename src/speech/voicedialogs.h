#pragma once
// The seam through which the speech engine's adjustment dialog opens. The program installs the
// Qt dialog at start; tests install a scripted one, so no test waits on a modal dialog. Until
// something is installed the dialog is cancelled at once.
#include "speech/voiceadjustment.h"

#include <QString>

#include <functional>

class QWidget;

// The dialog's trial line: any text, the reading the voice will speak for it, and speaking it.
struct VoiceTrial {
    // The katakana the voice speaks for a text, after the reading dictionary.
    std::function<QString(const QString&)> reading;
    std::function<void(const QString&, const VoiceAdjustment&)> speak;
    // What went wrong reading the dictionary file, empty when nothing did.
    QString dictionaryProblem;
};

class VoiceDialogs {
public:
    virtual ~VoiceDialogs() = default;

    // True when confirmed; voice then holds the chosen values. speakSample speaks the engine's
    // sample line with the values shown; trial reads and speaks a text the user types.
    virtual bool adjustVoice(QWidget* owner, const QString& caption, VoiceAdjustment& voice,
                             const std::function<void(const VoiceAdjustment&)>& speakSample,
                             const VoiceTrial& trial) = 0;

    static VoiceDialogs& current();
    // Not owned; nullptr restores the silent default.
    static void install(VoiceDialogs* dialogs);
};
