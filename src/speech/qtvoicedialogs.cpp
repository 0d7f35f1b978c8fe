/*
 * Runs the voice dialog modally and assigns its settings to voice only when it is accepted;
 * otherwise returns false without assigning.
 */
#include "speech/qtvoicedialogs.h"

#include "speech/voicedialog.h"

bool QtVoiceDialogs::adjustVoice(QWidget* owner, const QString& caption, VoiceAdjustment& voice,
                                 const std::function<void(const VoiceAdjustment&)>& speakSample,
                                 const VoiceTrial& trial) {
    VoiceDialog dialog(caption, voice, speakSample, owner, trial);
    if (dialog.exec() != QDialog::Accepted) return false;
    voice = dialog.voice();
    return true;
}
