/*
 * Checks how a ticket is fitted into a fixed room on screen. A table pins the size arithmetic by
 * itself; two further tests set a ticket size on a view, hand it a striped image and compare the
 * pixmap with what went in. The stripes make the kind of scaling visible in the pixels.
 */
#include "preview/ticketpreviewview.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

const QSize kRoom(233, 118);

struct ShownCase {
    const char* name;
    QSize ticket;
    QSize shown;
};

class ShownSize : public ::testing::TestWithParam<ShownCase> {};

// The smaller of the two ratios rules and fractions are dropped: 320 × 200 is limited by 118/200 =
// 0.59, so 188.8 becomes 188. A side never falls to zero: 600 × 1 would give a height of 0.39 and
// is shown as 1.
TEST_P(ShownSize, IsTheTicketWhenItFitsElseScaledDownKeepingProportions) {
    EXPECT_EQ(TicketPreviewView::shownSize(GetParam().ticket, kRoom), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ShownSize,
                         ::testing::Values(ShownCase{"fits", {220, 112}, {220, 112}},
                                           ShownCase{"exactly_the_room", {233, 118}, {233, 118}},
                                           ShownCase{"too_tall_and_wide", {320, 200}, {188, 118}},
                                           ShownCase{"too_wide_only", {600, 100}, {233, 38}},
                                           ShownCase{"too_tall_only", {100, 400}, {29, 118}},
                                           ShownCase{
                                               "largest_the_format_allows", {600, 400}, {177, 118}},
                                           ShownCase{"a_thread", {600, 1}, {233, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fine stripes one pixel apart: scaled smoothly they blend into grey; a plain pick of pixels
// would keep only black and white.
QImage stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

TEST(TicketPreviewView, ALargeTicketIsShownWholeAndSmoothAndKeptAtFullSize) {
    TicketPreviewView view(kRoom);
    view.setTicketSize({320, 200});
    EXPECT_EQ(view.size(), QSize(188, 118));
    view.showTicket(stripes({320, 200}));
    EXPECT_EQ(view.ticket().size(), QSize(320, 200));
    const QImage shown = view.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(188, 118));
    int grey = 0;
    for (int x = 0; x < shown.width(); ++x) {
        // The stripes run vertically, so one row stands for the whole image. Unblended pixels
        // would be 0 or 255, both outside this range.
        const int g = qGray(shown.pixel(x, 60));
        grey += g > 40 && g < 215;
    }
    EXPECT_GT(grey, shown.width() / 2);
}

TEST(TicketPreviewView, ASmallTicketIsShownPixelForPixel) {
    TicketPreviewView view(kRoom);
    view.setTicketSize({220, 112});
    EXPECT_EQ(view.size(), QSize(220, 112));
    const QImage ticket = stripes({220, 112});
    view.showTicket(ticket);
    // QImage equality also compares the format, so the pixmap's image is converted first.
    EXPECT_EQ(view.pixmap().toImage().convertToFormat(QImage::Format_RGB32), ticket);
}

}  // namespace
