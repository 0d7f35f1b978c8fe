#include "speech/voicedialog.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QSlider>

#include <vector>

namespace {

TEST(VoiceDialog, SlidersTakeTheEnginesRangesAndTheSampleSpeaksWhatTheyShow) {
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
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0], expected);
    EXPECT_EQ(dialog.voice(), expected);
}

}  // namespace
