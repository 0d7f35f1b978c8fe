#pragma once
// The seam through which the speech engine's adjustment dialog opens. The program installs the
// Qt dialog at start; tests install a scripted one, so no test waits on a modal dialog. Until
// something is installed the dialog is cancelled at once.
#include "speech/voiceadjustment.h"

#include <QString>

#include <functional>

class QWidget;

class VoiceDialogs {
public:
    virtual ~VoiceDialogs() = default;

    // True when confirmed; voice then holds the chosen values. speakSample speaks the engine's
    // sample line with the values shown.
    virtual bool adjustVoice(QWidget* owner, const QString& caption, VoiceAdjustment& voice,
                             const std::function<void(const VoiceAdjustment&)>& speakSample) = 0;

    static VoiceDialogs& current();
    // Not owned; nullptr restores the silent default.
    static void install(VoiceDialogs* dialogs);
};
