/*
 * Builds voice dialogs without showing them, drives their widgets directly and records what their
 * callbacks receive. An adjustment goes in through the constructor, sets the ranges and positions
 * of the sliders, and comes back through voice() and the sample button. When a trial is supplied
 * and text has been typed, the button sends that text with the current adjustment to the trial;
 * otherwise it calls the plain sample callback.
 */
#include "speech/voicedialog.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <vector>

namespace {

TEST(VoiceDialog, SlidersTakeTheEnginesRangesAndTheSampleSpeaksWhatTheyShow) {
    // Each group is the lowest, highest and current value, in the order speed, pitch, volume,
    // which the sliders follow.
    const VoiceAdjustment voice{{50, 200, 100}, {-12, 12, 0}, {-20, 10, -5}};
    std::vector<VoiceAdjustment> samples;
    VoiceDialog dialog(QStringLiteral("音声の調節"), voice,
                       [&](const VoiceAdjustment& v) { samples.push_back(v); });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音声の調節"));
    EXPECT_EQ(dialog.sliders[0]->minimum(), 50);
    EXPECT_EQ(dialog.sliders[0]->maximum(), 200);
    EXPECT_EQ(dialog.sliders[2]->value(), -5);
    EXPECT_EQ(dialog.voice(), voice);
    EXPECT_EQ(dialog.sampleButton->text(), QStringLiteral("試聴"));

    dialog.sliders[0]->setValue(150);
    dialog.sliders[1]->setValue(99);  // held at the end of its range
    dialog.sampleButton->click();
    VoiceAdjustment expected = voice;
    expected.speed.value = 150;
    expected.pitch.value = 12;
    // Moving the sliders speaks nothing; only the click does.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0], expected);
    EXPECT_EQ(dialog.voice(), expected);
}

}  // namespace

namespace {

TEST(VoiceDialog, ATypedTextShowsItsReadingAndIsWhatTheSampleSpeaks) {
    const VoiceAdjustment voice{{50, 200, 100}, {-12, 12, 0}, {-20, 10, 0}};
    int samples = 0;
    std::vector<std::pair<QString, VoiceAdjustment>> spoken;
    VoiceTrial trial{
        [](const QString& text) { return QStringLiteral("《%1》").arg(text); },
        [&](const QString& text, const VoiceAdjustment& v) { spoken.emplace_back(text, v); },
        QStringLiteral("yomi.csv：読めない 2 行を飛ばしました")};
    VoiceDialog dialog(
        QStringLiteral("音声の調節"), voice, [&](const VoiceAdjustment&) { ++samples; }, nullptr,
        trial);
    EXPECT_EQ(dialog.problemLabel->text(), trial.dictionaryProblem);
    // isHidden is asked because isVisible is false for every child of a dialog that has not been
    // shown.
    EXPECT_FALSE(dialog.problemLabel->isHidden());

    dialog.sampleButton->click();  // nothing typed: the engine's sample line
    EXPECT_EQ(samples, 1);
    EXPECT_TRUE(spoken.empty());

    dialog.trialText->setText(QStringLiteral("汐風台"));
    dialog.showReading();
    EXPECT_EQ(dialog.readingLabel->text(), QStringLiteral("《汐風台》"));
    dialog.sliders[0]->setValue(150);
    dialog.sampleButton->click();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].first, QStringLiteral("汐風台"));
    EXPECT_EQ(spoken[0].second.speed.value, 150);
    // The plain sample count stays at 1: typed text replaces the sample line and is not spoken in
    // addition to it.
    EXPECT_EQ(samples, 1);

    dialog.trialText->clear();
    dialog.showReading();
    EXPECT_TRUE(dialog.readingLabel->text().isEmpty());
}

TEST(VoiceDialog, WithADictionaryReadWholeTheProblemLineIsHidden) {
    VoiceDialog dialog(QStringLiteral("音声の調節"), {}, {}, nullptr, {});
    EXPECT_TRUE(dialog.problemLabel->isHidden());
}

}  // namespace
