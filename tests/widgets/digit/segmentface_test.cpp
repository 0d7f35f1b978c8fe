/*
 * Checks by pixel what the digit cells need from the segment faces. Glyphs are painted white on
 * black, so any pixel that is not black was lit by the face. The parameterised tests run for
 * styles A, B and C and cover the shape, the bounds and the text width; a last test covers the
 * lookup by name.
 */
#include "widgets/digit/segmentface.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// The image is one cell wide for each character, and drawing starts one pixel above its top edge.
QImage drawn(const SegmentFace& face, QStringView text, QSize cell) {
    QImage image(cell.width() * int(text.size()), cell.height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    face.draw(p, QPointF(0, -1), text, cell, 0, true, Qt::white);
    return image;
}

bool litAnywhere(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::black) return true;
    return false;
}

class EveryFace : public ::testing::TestWithParam<SegmentFace::Style> {};

// What the digit cells rely on: every glyph lights a subset of "8" and a space lights nothing.
TEST_P(EveryFace, EveryGlyphIsASubsetOfEight) {
    const SegmentFace face(GetParam());
    const QSize cell(19, 29);
    const QImage eight = drawn(face, u"8", cell);
    for (QChar ch : QStringLiteral("0123456789-AbCdEFHLPrtU ")) {
        const QImage glyph = drawn(face, QStringView(&ch, 1), cell);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x) {
                // Any brightness above black counts, so the soft edges of a glyph must lie within
                // the "8" too.
                if (qGray(glyph.pixel(x, y)) > 0) {
                    ASSERT_GT(qGray(eight.pixel(x, y)), 0) << "char " << int(ch.unicode());
                }
            }
    }
    EXPECT_FALSE(litAnywhere(drawn(face, u" ", cell)));
    EXPECT_TRUE(litAnywhere(drawn(face, u"8", cell)));
}

TEST_P(EveryFace, GlyphsStayInsideTheirCell) {
    const SegmentFace face(GetParam());
    const QSize cell(19, 29);
    // Three cells wide with the glyph in the middle one, so that spilling to either side would
    // land on pixels that can be checked: columns 18 and 38, right next to the cell.
    QImage image(cell.width() * 3, cell.height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    face.draw(p, QPointF(cell.width(), -1), u"8", cell, 0, true, Qt::white);
    p.end();
    for (int y = 0; y < cell.height(); ++y) {
        EXPECT_EQ(qGray(image.pixel(cell.width() - 1, y)), 0);
        EXPECT_EQ(qGray(image.pixel(2 * cell.width(), y)), 0);
    }
    EXPECT_EQ(face.textWidth(u"123", cell, 0), 57);
    // The extra spacing is added after every character, the last included: 3 × (19 + 1) = 60.
    EXPECT_EQ(face.textWidth(u"123", cell, 1), 60);
}

INSTANTIATE_TEST_SUITE_P(Faces, EveryFace,
                         ::testing::Values(SegmentFace::Style::A, SegmentFace::Style::B,
                                           SegmentFace::Style::C));

TEST(SegmentFace, FaceNames) {
    EXPECT_EQ(SegmentFace::forName(u"M_DegitA").style(), SegmentFace::Style::A);
    EXPECT_EQ(SegmentFace::forName(u"M_DegitB").style(), SegmentFace::Style::B);
    EXPECT_EQ(SegmentFace::forName(u"M_DegitC").style(), SegmentFace::Style::C);
    // An unknown name falls back to style A instead of failing.
    EXPECT_EQ(SegmentFace::forName(u"Arial").style(), SegmentFace::Style::A);
}

}  // namespace
