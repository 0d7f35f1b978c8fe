#pragma once
// The speech engine's adjustment dialog: a slider each for speed, pitch and volume within the
// engine's ranges, the value beside it, and 試聴, which speaks the engine's sample line with
// the values shown. It edits a copy: the caller takes voice() when the dialog is accepted.
#include "speech/voiceadjustment.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;

class VoiceDialog final : public QDialog {
    Q_OBJECT
public:
    VoiceDialog(const QString& caption, const VoiceAdjustment& initial,
                std::function<void(const VoiceAdjustment&)> speakSample, QWidget* parent = nullptr);

    VoiceAdjustment voice() const;
    // speed, pitch, volume
    std::array<QSlider*, 3> sliders{};
    QPushButton* sampleButton = nullptr;

private:
    VoiceAdjustment m_voice;
    std::function<void(const VoiceAdjustment&)> m_speakSample;
};
