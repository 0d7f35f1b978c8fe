/*
 * Checks the 16 × 16 glyph canvas by drawing real characters and reading the pixels back. The
 * tests rest on one rule, that a pixel is lit when it is exactly black. Glyph shapes are held to
 * loose bounds or compared with a second drawing, moved or bold, and not to stored pictures. A
 * test that draws twice on one canvas clears it in between, so that the second result holds the
 * second glyph alone.
 */
#include "widgets/stopname/glyphcanvas.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QPainter>

namespace {

using glyphrules::GlyphFace;

// Compares whole QRgb values, alpha included, so a nearly black or see-through pixel is not
// counted.
int blackPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == QColor(Qt::black).rgb();
    return n;
}

struct KanjiCase {
    GlyphFace face;
    bool bold;
};

class CanvasKanji : public ::testing::TestWithParam<KanjiCase> {};

TEST_P(CanvasKanji, HasOnlyBlackAndWhitePixels) {
    GlyphCanvas canvas;
    canvas.setBold(GetParam().bold);
    canvas.draw(QStringLiteral("驛"), 0, 0, GetParam().face);
    const QImage& image = canvas.image();
    ASSERT_EQ(image.size(), QSize(16, 16));
    int black = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb p = image.pixel(x, y);
            // Ends the test at the first pixel of another colour and prints its place and its
            // value in hex.
            ASSERT_TRUE(p == QColor(Qt::black).rgb() || p == QColor(Qt::white).rgb())
                << x << "," << y << " " << std::hex << p;
            black += p == QColor(Qt::black).rgb();
        }
    }
    // A dense kanji covers a good part of the cell.
    EXPECT_GT(black, 40);
}

INSTANTIATE_TEST_SUITE_P(Faces, CanvasKanji,
                         ::testing::Values(KanjiCase{GlyphFace::Gothic, false},
                                           KanjiCase{GlyphFace::Mincho, false},
                                           KanjiCase{GlyphFace::Gothic, true},
                                           KanjiCase{GlyphFace::Mincho, true}));

TEST(GlyphCanvas, AFullWidthGlyphFillsTheCell) {
    GlyphCanvas canvas;
    canvas.draw(QStringLiteral("国"), 0, 0, GlyphFace::Gothic);
    // The start values lie beyond the opposite edges, so the first lit pixel replaces all four. If
    // nothing is lit they stay, and the four checks below fail: left is then 16, not at most 2.
    int left = 16, right = -1, top = 16, bottom = -1;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (canvas.isLit(i, j)) {
                left = std::min(left, i), right = std::max(right, i);
                top = std::min(top, j), bottom = std::max(bottom, j);
            }
    // Allows a margin of two pixels on each side: the glyph must reach from 2 or less to 13 or
    // more both ways, at least 12 of the 16 pixels.
    EXPECT_LE(left, 2);
    EXPECT_GE(right, 13);
    EXPECT_LE(top, 2);
    EXPECT_GE(bottom, 13);
}

TEST(GlyphCanvas, ClearAndOffsets) {
    GlyphCanvas canvas;
    canvas.draw(QStringLiteral("国"), 0, 0, GlyphFace::Gothic);
    // Held by value: QImage copies share their pixels until one is written to, so clearing and
    // drawing again leave this one as it was.
    const QImage atOrigin = canvas.image();
    canvas.clear();
    EXPECT_EQ(blackPixels(canvas.image()), 0);
    // Moved right by 3 and up by 2: the same pixels, shifted; what leaves the canvas is cut.
    canvas.draw(QStringLiteral("国"), 3, -2, GlyphFace::Gothic);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixel (x, y) must come from (x - 3, y + 2): (3, 0) shows what was at (0, 2). The two
            // range checks come first because they keep the lookup inside the image; columns 0 to
            // 2 and rows 14 and 15 have no source and must be unlit.
            const bool expected =
                x - 3 >= 0 && y + 2 < 16 && GlyphCanvas::isLitPixel(atOrigin.pixel(x - 3, y + 2));
            EXPECT_EQ(canvas.isLit(x, y), expected) << x << "," << y;
        }
}

TEST(GlyphCanvas, OnlyExactBlackIsLit) {
    EXPECT_TRUE(GlyphCanvas::isLitPixel(qRgb(0, 0, 0)));
    EXPECT_FALSE(GlyphCanvas::isLitPixel(qRgb(1, 1, 1)));
    EXPECT_FALSE(GlyphCanvas::isLitPixel(qRgb(0x80, 0x80, 0x80)));
    EXPECT_FALSE(GlyphCanvas::isLitPixel(qRgb(0, 0, 1)));
    EXPECT_FALSE(GlyphCanvas::isLitPixel(qRgb(255, 255, 255)));
}

TEST(GlyphCanvas, GreyEdgesOfAnAntialiasedGlyphAreNotLit) {
    // The same glyph drawn with anti-aliasing has grey edge pixels; none of them counts.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(glyphrules::familyFor(GlyphFace::Mincho));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::PreferAntialias);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The point gives the baseline, not the top of the text, so y = 14 puts the glyph inside the
    // 16 rows.
    painter.drawText(QPointF(0, 14), QStringLiteral("永"));
    painter.end();
    int grey = 0, lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = image.pixel(x, y);
            grey += p != QColor(Qt::black).rgb() && p != QColor(Qt::white).rgb();
            lit += GlyphCanvas::isLitPixel(p);
        }
    // With no grey pixel the comparison below would prove nothing, so the test stops here in that
    // case.
    ASSERT_GT(grey, 0);
    EXPECT_EQ(lit, blackPixels(image));
}

TEST(GlyphCanvas, BoldDrawsHeavierStrokes) {
    GlyphCanvas canvas;
    canvas.draw(QStringLiteral("川"), 0, 0, GlyphFace::Gothic);
    const int regular = blackPixels(canvas.image());
    // Without this the second count could take in pixels of the regular glyph as well.
    canvas.clear();
    canvas.setBold(true);
    EXPECT_TRUE(canvas.bold());
    canvas.draw(QStringLiteral("川"), 0, 0, GlyphFace::Gothic);
    EXPECT_GT(blackPixels(canvas.image()), regular);
}

}  // namespace
