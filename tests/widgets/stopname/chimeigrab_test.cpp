// What a person sees of the strip: grabs of a still and of a scrolling name, checked to be
// single-pixel dots on a two-pixel grid. With FB24_SCREENSHOT_DIR set they are also saved
// there (the pictures under docs/ were made so).
#include "widgets/stopname/chimeictl_b.h"

#include "fakescrollclock.h"
#include "platform/units.h"
#include "widgets/common/propertybag.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

void saveShot(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("FB24_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        ASSERT_TRUE(image.save(QDir(dir).filePath(name)));
    }
}

// Every pixel is the background or a dot; dots stand on even offsets from (2, rowOrigin),
// none touches another horizontally or vertically.
void expectDotGrid(const QImage& shown, QRgb back, QRgb fore, int rowOrigin) {
    int dots = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            ASSERT_TRUE(p == back || p == fore) << x << "," << y;
            if (p != fore) continue;
            ++dots;
            EXPECT_EQ((x - 2) % 2, 0) << x << "," << y;
            EXPECT_EQ(((y - rowOrigin) % 2 + 2) % 2, 0) << x << "," << y;
            if (x + 1 < shown.width()) {
                EXPECT_EQ(shown.pixel(x + 1, y), back);
            }
            if (y + 1 < shown.height()) {
                EXPECT_EQ(shown.pixel(x, y + 1), back);
            }
        }
    EXPECT_GT(dots, 150);
}

std::unique_ptr<ChimeiCtl_B> boardStrip(FakeScrollClock*& clock) {
    auto owned = std::make_unique<FakeScrollClock>();
    clock = owned.get();
    auto strip = std::make_unique<ChimeiCtl_B>(std::move(owned));
    PropertyBag bag;  // as the board has it
    bag.write(QStringLiteral("ForeColor"), qint32(8438015), qint32(48895));
    bag.write(QStringLiteral("Appearance"), qint16(0), qint16(1));
    strip->readProperties(bag);
    return strip;
}

TEST(StripGrab, StillFiveCellName) {
    FakeScrollClock* clock = nullptr;
    auto strip = boardStrip(clock);
    strip->SetChimei(QStringLiteral("系統選別中"));
    const QImage shown = strip->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(35, 192));
    expectDotGrid(shown, bgrToColor(strip->BackColor()).rgb(), bgrToColor(strip->ForeColor()).rgb(),
                  4);
    saveShot(shown, QStringLiteral("stopname-still.png"));
}

TEST(StripGrab, ScrollingNamePartWay) {
    FakeScrollClock* clock = nullptr;
    auto strip = boardStrip(clock);
    strip->setSpeed(200);
    strip->SetChimei(QStringLiteral("市民病院前東口バスターミナル"));  // 14 cells
    clock->advance(1500 * 1'000'000LL);
    clock->advanceAndWake(301 * 500'000LL);  // strip top at 192 - 301 = -109, odd
    ASSERT_EQ(strip->stripGeometry().top(), -109);
    const QImage shown = strip->grab().toImage();
    expectDotGrid(shown, bgrToColor(strip->BackColor()).rgb(), bgrToColor(strip->ForeColor()).rgb(),
                  -109);
    saveShot(shown, QStringLiteral("stopname-scrolling.png"));
}

}  // namespace
