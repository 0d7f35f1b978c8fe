/*
 * Builds the voice dialog and keeps its sliders, typed text and shown reading in step. Typing
 * restarts a one-shot timer whose timeout calls showReading(), while the sample button speaks at
 * once with the values voice() collects from the sliders. The initial adjustment is stored as a
 * copy and not changed afterwards, so cancelling leaves nothing to undo.
 */
#include "speech/voicedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Milliseconds without a change in the text before its reading is fetched.
constexpr int kReadingDelayMs = 300;

// This order ties together the labels, the sliders array and voice(); all of them must change
// together.
constexpr VoiceControl VoiceAdjustment::*kControls[3] = {
    &VoiceAdjustment::speed, &VoiceAdjustment::pitch, &VoiceAdjustment::volume};

}  // namespace

VoiceDialog::VoiceDialog(const QString& caption, const VoiceAdjustment& initial,
                         std::function<void(const VoiceAdjustment&)> speakSample, QWidget* parent,
                         VoiceTrial trial)
    : QDialog(parent),
      m_voice(initial),
      m_speakSample(std::move(speakSample)),
      m_trial(std::move(trial)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("VoiceDialog"));
    auto* form = new QFormLayout(this);
    const QString labels[3] = {QStringLiteral("速さ："), QStringLiteral("高さ："),
                               QStringLiteral("音量：")};
    for (int i = 0; i < 3; ++i) {
        const VoiceControl& c = initial.*kControls[i];
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("VoiceDialog.slider_%1").arg(i));
        // The range has to be set before the value: a new QSlider spans 0 to 99 and would turn a
        // pitch of -5 into 0.
        slider->setRange(c.minimum, c.maximum);
        slider->setValue(c.value);
        slider->setMinimumWidth(180);
        // Taken from the slider, not from c.value, so the label shows the value after clamping to
        // the range. The signal is connected later and does not report this first value.
        auto* value = new QLabel(QString::number(slider->value()), this);
        value->setMinimumWidth(32);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(slider, &QSlider::valueChanged, value,
                [value](int v) { value->setText(QString::number(v)); });
        auto* row = new QHBoxLayout;
        row->addWidget(slider);
        row->addWidget(value);
        form->addRow(labels[i], row);
        sliders[size_t(i)] = slider;
    }
    trialText = new QLineEdit(this);
    trialText->setObjectName(QStringLiteral("VoiceDialog.text"));
    trialText->setPlaceholderText(QStringLiteral("読みを確かめる文を入力"));
    trialText->setMinimumWidth(220);
    readingLabel = new QLabel(this);
    readingLabel->setObjectName(QStringLiteral("VoiceDialog.reading"));
    readingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    readingLabel->setWordWrap(true);
    readingLabel->setMinimumWidth(220);
    auto* trialRow = new QHBoxLayout;
    trialRow->addWidget(trialText, 1);
    trialRow->addWidget(readingLabel, 1);
    form->addRow(QStringLiteral("読み："), trialRow);
    // Reads m_trial because the parameter trial has already been moved from.
    problemLabel = new QLabel(m_trial.dictionaryProblem, this);
    problemLabel->setObjectName(QStringLiteral("VoiceDialog.problem"));
    problemLabel->setVisible(!m_trial.dictionaryProblem.isEmpty());
    form->addRow(QString(), problemLabel);
    m_readingDelay = new QTimer(this);
    m_readingDelay->setSingleShot(true);
    m_readingDelay->setInterval(kReadingDelayMs);
    connect(m_readingDelay, &QTimer::timeout, this, &VoiceDialog::showReading);
    // start() on a running timer begins the interval again, so a burst of keystrokes leads to one
    // reading.
    connect(trialText, &QLineEdit::textChanged, m_readingDelay, qOverload<>(&QTimer::start));
    sampleButton = new QPushButton(QStringLiteral("試聴"), this);
    sampleButton->setObjectName(QStringLiteral("VoiceDialog.sample"));
    connect(sampleButton, &QPushButton::clicked, this, [this] {
        // Blank text counts as none typed, but the text is passed on untrimmed. Without a speak
        // function the button falls back to the sample line, and without that it does nothing;
        // calling an empty std::function would throw.
        if (!trialText->text().trimmed().isEmpty() && m_trial.speak)
            m_trial.speak(trialText->text(), voice());
        else if (m_speakSample)
            m_speakSample(voice());
    });
    form->addRow(QString(), sampleButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void VoiceDialog::showReading() {
    // A direct call may come while the timer runs; stopping it avoids fetching the same reading
    // twice.
    m_readingDelay->stop();
    const QString text = trialText->text();
    readingLabel->setText(text.trimmed().isEmpty() || !m_trial.reading ? QString()
                                                                       : m_trial.reading(text));
}

VoiceAdjustment VoiceDialog::voice() const {
    // Starting from the stored copy keeps each control's minimum and maximum; only the values come
    // from the sliders.
    VoiceAdjustment v = m_voice;
    for (int i = 0; i < 3; ++i) (v.*kControls[i]).value = sliders[size_t(i)]->value();
    return v;
}
