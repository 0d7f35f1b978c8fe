#pragma once
// The speech engine's adjustment dialog: a slider each for speed, pitch and volume within the
// engine's ranges, the value beside it, a line to type any text with the katakana the voice
// will speak for it beside it, and 試聴, which speaks the typed text (the engine's sample line
// while none is typed) with the values shown. A dictionary file with lines that could not be
// read says so under the line. It edits a copy: the caller takes voice() when the dialog is
// accepted.
#include "speech/voiceadjustment.h"
#include "speech/voicedialogs.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

class VoiceDialog final : public QDialog {
    Q_OBJECT
public:
    VoiceDialog(const QString& caption, const VoiceAdjustment& initial,
                std::function<void(const VoiceAdjustment&)> speakSample, QWidget* parent = nullptr,
                VoiceTrial trial = {});

    VoiceAdjustment voice() const;
    // Shows the reading of the typed text now; typing shows it after a short pause, since
    // each reading is a run of the voice.
    void showReading();
    // speed, pitch, volume
    std::array<QSlider*, 3> sliders{};
    QLineEdit* trialText = nullptr;
    QLabel* readingLabel = nullptr;
    QLabel* problemLabel = nullptr;
    QPushButton* sampleButton = nullptr;

private:
    VoiceAdjustment m_voice;
    std::function<void(const VoiceAdjustment&)> m_speakSample;
    VoiceTrial m_trial;
    QTimer* m_readingDelay = nullptr;
};
