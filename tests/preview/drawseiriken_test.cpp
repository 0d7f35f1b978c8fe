/*
 * Draws tickets from small plug-in files into images and judges the result by its pixels. The
 * fixture writes one ticket layout, and its draw helper paints that ticket on white paper, so that
 * a test can vary one argument and compare the boxes of two images. Text is checked by counting
 * dark pixels, because its exact shape depends on the font, while bars, frames and paper are
 * checked for exact colours. The last tests write layouts of their own for rectangles, lines and
 * pictures.
 */
#include "preview/plugincalls.h"
#include "preview/ticketplugin.h"

#include "preview/pluginfixtures.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 200 × 100 ticket: the stop name top left, the company under it, the ticket number large
// on the right, a Code 128 barcode along the bottom.
const QRect kStopBox(0, 0, 100, 30);
const QRect kCompanyBox(0, 30, 100, 30);
const QRect kTicketBox(100, 0, 100, 64);
const QRect kBarcodeBox(0, 66, 200, 34);

// The four boxes repeat the QRect constants above, so a box moved here must be moved there too.
// The limits of 99 for route and stop are what the out-of-range cases step over with 100.
const char* const kTicket = R"({
    "format": "fb24-ticket-plugin", "version": 1,
    "preview": {"width": 200, "height": 100},
    "prints": {"stop": true},
    "barcode": {"count": 1, "routeMax": 99, "routeMode": "serial", "stopFrom": 1, "stopTo": 99},
    "companies": ["東町バス", "西町交通観光株式会社"],
    "layout": [
        {"type": "text", "box": [0, 0, 100, 30], "text": "{stop}", "size": 16},
        {"type": "text", "box": [0, 30, 100, 30], "text": "{company}", "size": 14},
        {"type": "text", "box": [100, 0, 100, 64], "text": "{ticket}", "size": 56,
         "bold": true, "align": "center"},
        {"type": "barcode", "box": [0, 66, 200, 34], "symbology": "code128"}
    ]
})";

const QRgb kWhite = QColor(Qt::white).rgb();
const QRgb kBlack = QColor(Qt::black).rgb();

// Text edges are smoothed into greys; a pixel counts as ink from the darker half of the scale.
bool isDark(QRgb pixel) { return qGray(pixel) < 128; }

// QRect's bottom() and right() are the last row and column inside the box, hence <= in the loops.
int darkPixels(const QImage& image, const QRect& box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += isDark(image.pixel(x, y));
    return n;
}

// Rows from the first to the last that hold a dark pixel.
int inkHeight(const QImage& image, const QRect& box) {
    int first = -1, last = -1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (isDark(image.pixel(x, y))) {
                // The first dark row is kept and the last one keeps moving down. Ink in rows 10 to
                // 45 gives 45 - 10 + 1 = 36; a box without ink leaves first at -1 and gives 0.
                if (first < 0) first = y;
                last = y;
            }
    return first < 0 ? 0 : last - first + 1;
}

QImage region(const QImage& image, const QRect& box) { return image.copy(box); }

class DrawSeiriken : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = writeFile(m_dir.path(), QStringLiteral("ticket.4SP"), kTicket);
    }

    // The preview as the panel keeps it: cleared to white before every ticket.
    QImage draw(const QString& stop, int32_t route, int16_t ticket, int16_t company,
                const QString& path = {}) {
        // A null path stands for the fixture's own plug-in, so this helper cannot be used to test
        // a null path; that test calls ZR4_DrawSeiriken directly.
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ZR4_DrawSeiriken(path.isNull() ? m_path : path, painter, stop, QStringLiteral("04-01-2025"),
                         QStringLiteral("08:15:00"), route, ticket, 3, company);
        return image;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(DrawSeiriken, DrawsStopNameCompanyLargeTicketNumberAndBarcode) {
    const QImage image = draw(QStringLiteral("中央駅"), 12, 7, 0);
    EXPECT_GT(darkPixels(image, kStopBox), 40);
    EXPECT_GT(darkPixels(image, kCompanyBox), 40);
    // The number is drawn at 56 pixels: its digit stands well over half the box high.
    EXPECT_GE(inkHeight(image, kTicketBox), 36);
    EXPECT_GT(darkPixels(image, kBarcodeBox), 300);
    // Nothing outside the four boxes.
    EXPECT_EQ(darkPixels(image, QRect(100, 64, 100, 2)), 0);
}

TEST_F(DrawSeiriken, BarcodeBarsAreCrispAndFollowTheTicket) {
    const QImage seven = draw(QStringLiteral("中央駅"), 12, 7, 0);
    // One row through the middle of the box, y 82, is enough to read the bars, since they are
    // checked below to run the full height.
    const int y = kBarcodeBox.center().y();
    int changes = 0;
    // Stops one short of the last column because each step also reads the pixel to its right.
    for (int x = kBarcodeBox.left(); x < kBarcodeBox.right(); ++x) {
        const QRgb p = seven.pixel(x, y);
        EXPECT_TRUE(p == kWhite || p == kBlack) << "blurred bar at x " << x;
        // Counts the changes between black and white. A bar has two edges, so 20 changes mean
        // about ten bars.
        changes += (p != seven.pixel(x + 1, y));
    }
    EXPECT_GE(changes, 20);
    // A bar runs from the top of its box to the bottom.
    for (int x = kBarcodeBox.left(); x <= kBarcodeBox.right(); ++x)
        if (seven.pixel(x, y) == kBlack) {
            EXPECT_EQ(seven.pixel(x, kBarcodeBox.top()), kBlack);
            EXPECT_EQ(seven.pixel(x, kBarcodeBox.bottom()), kBlack);
        }

    const QImage eight = draw(QStringLiteral("中央駅"), 12, 8, 0);
    // Only the ticket number differs between these two images, and only the route between the next
    // two, so both values must reach the barcode.
    EXPECT_NE(region(seven, kBarcodeBox), region(eight, kBarcodeBox));
    const QImage otherRoute = draw(QStringLiteral("中央駅"), 13, 7, 0);
    EXPECT_NE(region(seven, kBarcodeBox), region(otherRoute, kBarcodeBox));
}

struct OutOfRangeCase {
    const char* name;
    int32_t route;
    int16_t ticket;
};

// DrawSeiriken already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BarcodeOutOfRange : public DrawSeiriken,
                          public ::testing::WithParamInterface<OutOfRangeCase> {};

// Each case puts one value just outside its range and keeps the other valid: route 0 or 100 with
// ticket 7, ticket 0 or 100 with route 12. The number itself is still printed as text, even when
// it cannot be encoded.
TEST_P(BarcodeOutOfRange, LeavesTheBarcodeBlankAndDrawsTheRest) {
    const QImage image = draw(QStringLiteral("中央駅"), GetParam().route, GetParam().ticket, 0);
    EXPECT_EQ(darkPixels(image, kBarcodeBox), 0);
    EXPECT_GT(darkPixels(image, kStopBox), 40);
    EXPECT_GT(darkPixels(image, kTicketBox), 40);
}

INSTANTIATE_TEST_SUITE_P(Table, BarcodeOutOfRange,
                         ::testing::Values(OutOfRangeCase{"route_zero", 0, 7},
                                           OutOfRangeCase{"route_above_max", 100, 7},
                                           OutOfRangeCase{"ticket_zero", 12, 0},
                                           OutOfRangeCase{"ticket_above_range", 12, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawSeiriken, CompanyIndexChoosesTheNameAndMinusOneDrawsNone) {
    const QImage first = draw(QStringLiteral("中央駅"), 12, 7, 0);
    const QImage second = draw(QStringLiteral("中央駅"), 12, 7, 1);
    EXPECT_GT(darkPixels(second, kCompanyBox), 40);
    EXPECT_NE(region(first, kCompanyBox), region(second, kCompanyBox));
    // The stop name must come out pixel for pixel the same, so the company changes nothing outside
    // its own box.
    EXPECT_EQ(region(first, kStopBox), region(second, kStopBox));

    // The plug-in has companies 0 and 1, so 2 is the first index past the end. It must behave like
    // -1 and leave the box empty.
    for (int16_t none : {int16_t(-1), int16_t(2)}) {
        const QImage image = draw(QStringLiteral("中央駅"), 12, 7, none);
        EXPECT_EQ(darkPixels(image, kCompanyBox), 0) << "company " << none;
        EXPECT_EQ(region(image, kStopBox), region(first, kStopBox));
    }
}

TEST_F(DrawSeiriken, LongStopNameIsCondensedIntoItsBoxNotCut) {
    // Sixteen full-width characters at size 16 need about 256 pixels, and the box has 100. Cut at
    // the edge, both names would show the same first six or so characters and the images would be
    // equal.
    const QImage a = draw(QStringLiteral("市立総合病院前バスターミナル北口"), 12, 7, 0);
    const QImage b = draw(QStringLiteral("市立総合病院前バスターミナル北門"), 12, 7, 0);
    // Only the last character differs; it is still inside the box.
    EXPECT_NE(region(a, kStopBox), region(b, kStopBox));
    EXPECT_EQ(region(a, kCompanyBox), region(b, kCompanyBox));
    EXPECT_EQ(region(a, kTicketBox), region(b, kTicketBox));
}

TEST_F(DrawSeiriken, EmptyOrMissingPathDrawsNothing) {
    QImage image(200, 100, QImage::Format_RGB32);
    // A blue ground, not white, so that even painting the blank paper would be noticed.
    image.fill(QColor(0x40, 0x80, 0xC0));
    // The copy shares its pixels with image until the painter writes; image then detaches and the
    // copy keeps the old state.
    const QImage before = image;
    {
        QPainter painter(&image);
        ZR4_DrawSeiriken(QString(), painter, QStringLiteral("中央駅"), QString(), QString(), 12, 7,
                         3, 0);
        ZR4_DrawSeiriken(m_dir.filePath(QStringLiteral("none.4SP")), painter,
                         QStringLiteral("中央駅"), QString(), QString(), 12, 7, 3, 0);
    }
    EXPECT_EQ(image, before);
}

TEST_F(DrawSeiriken, PaintsOnlyItsPreviewAndGivesThePainterBack) {
    // Larger than the 200 × 100 preview, so that there is room to its right and below it where
    // nothing may be painted.
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x80, 0xC0));
    QPainter painter(&image);
    painter.setPen(QColor(1, 2, 3));
    const QTransform transform = painter.worldTransform();
    ZR4_DrawSeiriken(m_path, painter, QStringLiteral("中央駅"), QString(), QString(), 12, 7, 3, 0);
    // Pen, transform and clipping are read while the painter is still active, so these checks have
    // to stay before end().
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.worldTransform(), transform);
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), kWhite);  // the paper, under the stop name's first glyph
    EXPECT_EQ(image.pixel(250, 50), QColor(0x40, 0x80, 0xC0).rgb());
    EXPECT_EQ(image.pixel(50, 120), QColor(0x40, 0x80, 0xC0).rgb());
}

TEST(TicketItems, FrameLineAndPaperAreDrawnWhereTheLayoutSays) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), QStringLiteral("frame.4SP"), R"({
        "format": "fb24-ticket-plugin", "version": 1,
        "preview": {"width": 60, "height": 40}, "paper": "#FFF0F0",
        "layout": [
            {"type": "rect", "box": [0, 0, 60, 40], "line": 2, "color": "#000080"},
            {"type": "rect", "box": [10, 10, 10, 10], "line": 0, "fill": "#008000"},
            {"type": "line", "from": [30, 5], "to": [30, 35], "width": 1, "color": "#800000"},
            {"type": "text", "box": [40, 10, 15, 20], "text": "{ticket}"}
        ]
    })");
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ZR4_DrawSeiriken(path, painter, QString(), QString(), QString(), 1, 1, 1, -1);
    }
    // The pixels read here lie clear of the ticket text, which has x 40 to 54 and y 10 to 29 to
    // itself, so its glyphs cannot disturb the colours.
    EXPECT_EQ(image.pixel(0, 20), QColor(0x00, 0x00, 0x80).rgb());  // frame, inside the edge
    EXPECT_EQ(image.pixel(59, 20), QColor(0x00, 0x00, 0x80).rgb());
    EXPECT_EQ(image.pixel(15, 15), QColor(0x00, 0x80, 0x00).rgb());  // filled square
    EXPECT_EQ(image.pixel(30, 20), QColor(0x80, 0x00, 0x00).rgb());  // the line
    EXPECT_EQ(image.pixel(5, 30), QColor(0xFF, 0xF0, 0xF0).rgb());   // paper
}

TEST(TicketItems, PictureIsScaledIntoItsBoxKeepingItsProportions) {
    QTemporaryDir dir;
    QImage square(4, 4, QImage::Format_RGB32);
    square.fill(Qt::red);
    // Saved beside the plug-in, which names the picture without a folder.
    ASSERT_TRUE(square.save(dir.filePath(QStringLiteral("emblem.png"))));
    const QString path = writeFile(dir.path(), QStringLiteral("emblem.4SP"), R"({
        "format": "fb24-ticket-plugin", "version": 1,
        "preview": {"width": 60, "height": 40},
        "layout": [
            {"type": "text", "box": [40, 10, 15, 20], "text": "{ticket}"},
            {"type": "picture", "box": [10, 10, 20, 10], "file": "emblem.png"}
        ]
    })");
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ZR4_DrawSeiriken(path, painter, QString(), QString(), QString(), 1, 1, 1, -1);
    }
    // 4 × 4 into 20 × 10: a 10 × 10 square in the middle of the box, x 15..24.
    const QRgb red = QColor(Qt::red).rgb();
    // The scale is the smaller of 20 / 4 and 10 / 4, so 2.5. The columns read are one inside the
    // square's edges, and 12 and 27 lie in the strips left empty at its sides.
    EXPECT_EQ(image.pixel(16, 15), red);
    EXPECT_EQ(image.pixel(23, 11), red);
    EXPECT_EQ(image.pixel(12, 15), kWhite);
    EXPECT_EQ(image.pixel(27, 15), kWhite);
}

}  // namespace
