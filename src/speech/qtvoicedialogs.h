#pragma once
// The real voice adjustment dialog behind the VoiceDialogs seam.
#include "speech/voicedialogs.h"

class QtVoiceDialogs final : public VoiceDialogs {
public:
    bool adjustVoice(QWidget* owner, const QString& caption, VoiceAdjustment& voice,
                     const std::function<void(const VoiceAdjustment&)>& speakSample,
                     const VoiceTrial& trial) override;
};
