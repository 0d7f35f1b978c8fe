/*
 * Checks the rules that decide how one cell of a name is drawn in vertical writing: its text, its
 * shift, whether it is transposed, and which of two faces it takes. The rules work from the cell's
 * text and a font mode, and the face also depends on the code page code of the first character,
 * which has a test of its own. The tables feed parameterised tests, one case a row, so a new case
 * needs a row and no new code.
 */
#include "widgets/stopname/glyphrules.h"

#include <gtest/gtest.h>

namespace {

using glyphrules::GlyphFace;
using glyphrules::VerticalForm;

// The cell is a pointer to a string literal, which lives as long as the program;
// QString::fromUtf16 reads it up to its terminating zero.
struct FormCase {
    const char16_t* cell;
    int16_t fontMode;
    VerticalForm expected;
};

class VerticalForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(VerticalForms, ReplaceMoveOrTranspose) {
    EXPECT_EQ(glyphrules::verticalForm(QString::fromUtf16(GetParam().cell), GetParam().fontMode),
              GetParam().expected);
}

// Builds an expected form. The defaults stand for a cell that is neither moved nor transposed, so
// a row names just what differs.
VerticalForm same(const char16_t* cell, int dx = 0, int dy = 0, bool transposed = false) {
    return {QString::fromUtf16(cell), dx, dy, transposed};
}

// The font mode makes a difference for 山 and 申: dx is 1 in modes 0 and 2, and they stay in place
// in the other modes listed. ー is the one cell whose text itself is replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, VerticalForms,
    ::testing::Values(
        FormCase{u"ー", 0, same(u"丨")}, FormCase{u"ー", 1, same(u"丨")},
        FormCase{u"山", 0, same(u"山", 1)}, FormCase{u"山", 2, same(u"山", 1)},
        FormCase{u"申", 0, same(u"申", 1)}, FormCase{u"申", 2, same(u"申", 1)},
        FormCase{u"山", 1, same(u"山")}, FormCase{u"山", 3, same(u"山")},
        FormCase{u"申", 4, same(u"申")}, FormCase{u"山", -1, same(u"山")},
        FormCase{u"（", 0, same(u"（", 0, 0, true)}, FormCase{u"）", 1, same(u"）", 0, 0, true)},
        FormCase{u"『", 0, same(u"『", 0, 0, true)}, FormCase{u"】", 0, same(u"】", 0, 0, true)},
        FormCase{u"～", 0, same(u"～", 0, 0, true)}, FormCase{u"＝", 0, same(u"＝", 0, 0, true)},
        FormCase{u"→", 0, same(u"→", 0, 0, true)}, FormCase{u"⇔", 3, same(u"⇔", 0, 0, true)},
        FormCase{u"。", 0, same(u"。", 10, -10)}, FormCase{u"、", 1, same(u"、", 10, -10)},
        // Only whole cells match: half-width forms and two-character cells are drawn as
        // they are.
        FormCase{u"ｰ", 0, same(u"ｰ")}, FormCase{u"()", 0, same(u"()")},
        FormCase{u"=>", 0, same(u"=>")}, FormCase{u"駅", 0, same(u"駅")},
        FormCase{u"", 0, same(u"")}));

// A double-byte character gives its lead byte times 256 plus its trail byte, 0x8E and 0x52 for 山.
// What follows the first character is ignored, so S1 gives the code of S.
TEST(GlyphRules, FirstCharCodeIsTheCodePageCode) {
    EXPECT_EQ(glyphrules::firstCharCode(QStringLiteral("亜")), 0x889F);
    EXPECT_EQ(glyphrules::firstCharCode(QStringLiteral("山a")), 0x8E52);
    EXPECT_EQ(glyphrules::firstCharCode(QStringLiteral("S1")), 0x53);
    EXPECT_EQ(glyphrules::firstCharCode(QStringLiteral("ｱ")), 0xB1);
    EXPECT_EQ(glyphrules::firstCharCode(QStringLiteral("€")), 0x3F);  // not in the code page: "?"
    EXPECT_EQ(glyphrules::firstCharCode(QString()), 0);
}

struct FaceCase {
    int16_t fontMode;
    const char16_t* cell;
    GlyphFace expected;
};

class Faces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Faces, ByFontModeAndCharacterClass) {
    EXPECT_EQ(glyphrules::faceFor(QString::fromUtf16(GetParam().cell), GetParam().fontMode),
              GetParam().expected);
}

constexpr GlyphFace G = GlyphFace::Gothic;
constexpr GlyphFace M = GlyphFace::Mincho;

// Several rows sit near the limits of the code ranges. In modes 2 and 3, ヶ at 0x8396 lies below 亜
// and goes with the other double bytes. In mode 4, ／ at 0x815E is below the Gothic range and ぁ at
// 0x829F just above it, so both are Mincho.
INSTANTIATE_TEST_SUITE_P(
    Table, Faces,
    ::testing::Values(
        // 0 and anything outside 1..4: Gothic throughout.
        FaceCase{0, u"山", G}, FaceCase{0, u"ゴ", G}, FaceCase{0, u"S1", G}, FaceCase{-1, u"ゴ", G},
        FaceCase{5, u"ゴ", G}, FaceCase{1, u"山", M}, FaceCase{1, u"S1", M},
        // 2: kanji (from 亜, 0x889F) and single bytes Gothic, other double bytes Mincho.
        FaceCase{2, u"山", G}, FaceCase{2, u"亜", G}, FaceCase{2, u"ゴ", M}, FaceCase{2, u"ヶ", M},
        FaceCase{2, u"Ｍ", M}, FaceCase{2, u"S1", G}, FaceCase{2, u"ｱ", G},
        // 3: the opposite.
        FaceCase{3, u"山", M}, FaceCase{3, u"亜", M}, FaceCase{3, u"ゴ", G}, FaceCase{3, u"ヶ", G},
        FaceCase{3, u"S1", M},
        // 4: full-width digits and Latin letters (０ 0x824F .. ｚ 0x829A) Gothic.
        FaceCase{4, u"Ｍ", G}, FaceCase{4, u"０", G}, FaceCase{4, u"ｚ", G}, FaceCase{4, u"ぁ", M},
        FaceCase{4, u"／", M}, FaceCase{4, u"S1", M}, FaceCase{4, u"山", M},
        // The first character decides.
        FaceCase{2, u"Aあ", G}, FaceCase{3, u"あA", G}));

// Qt puts another font in place of a family it cannot find and reports no error, so a mistyped
// name would show just in the look of the glyphs. The names are compared here, not whether the
// fonts are installed.
TEST(GlyphRules, FacesAreTheIpaFacesThatStandForTheWindowsOnes) {
    EXPECT_EQ(glyphrules::familyFor(GlyphFace::Gothic), u"IPAGothic");
    EXPECT_EQ(glyphrules::familyFor(GlyphFace::Mincho), u"IPAMincho");
}

}  // namespace
