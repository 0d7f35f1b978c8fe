// The strip's dots are the 16-dot faces' own bitmaps. The expected pictures are read here
// from the font files with FreeType, at JIS codes written out by hand, so neither the
// character conversion nor the placement of the code under test is reused.
#include "widgets/stopname/dotfaces.h"
#include "widgets/stopname/chimeictl_b.h"
#include "widgets/stopname/glyphcanvas.h"
#include "widgets/stopname/jiscode.h"

#include "fakescrollclock.h"
#include "platform/units.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace {

using glyphrules::GlyphFace;
using Grid = std::set<std::pair<int, int>>;

QString fontFile(const char* name) {
    return DotFaces::systemFolder() + u'/' + QLatin1StringView(name) + QStringLiteral(".pcf.gz");
}

// The lit pixels of the glyph at a JIS code, placed with the cell's top at the face's ascent
// and its left edge at column dx.
Grid faceGrid(const char* file, unsigned code, int dx = 0) {
    FT_Library lib = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(lib, fontFile(file).toLocal8Bit().constData(), 0, &face), 0) << file;
    Grid grid;
    if (face != nullptr) {
        FT_Select_Size(face, 0);
        FT_Set_Charmap(face, face->charmaps[0]);
        EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << file << " has no glyph " << code;
        const FT_GlyphSlot g = face->glyph;
        const int top = int(face->size->metrics.ascender >> 6) - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c)
                if (g->bitmap.buffer[r * unsigned(g->bitmap.pitch) + c / 8] & (0x80 >> (c % 8)))
                    grid.insert({dx + g->bitmap_left + int(c), top + int(r)});
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return grid;
}

Grid litOf(const GlyphCanvas& canvas) {
    Grid grid;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (canvas.isLit(i, j)) grid.insert({i, j});
    return grid;
}

Grid drawn(const QString& text, GlyphFace face, bool bold, const DotFaces& faces) {
    GlyphCanvas canvas(faces);
    canvas.setBold(bold);
    canvas.draw(text, 0, 0, face);
    return litOf(canvas);
}

struct FaceCase {
    const char16_t* cell;
    GlyphFace face;
    bool bold;
    const char* file;
    unsigned jis;
};

class FaceDots : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceDots, AreTheFacesBitmapDotForDot) {
    const FaceCase& c = GetParam();
    const Grid expected = faceGrid(c.file, c.jis);
    ASSERT_GT(expected.size(), 5u);
    EXPECT_EQ(drawn(QString::fromUtf16(c.cell), c.face, c.bold, DotFaces::installed()), expected);
}

constexpr GlyphFace G = GlyphFace::Gothic;
constexpr GlyphFace M = GlyphFace::Mincho;

INSTANTIATE_TEST_SUITE_P(
    Table, FaceDots,
    ::testing::Values(
        FaceCase{u"駅", G, false, "shnmk16", 0x3158}, FaceCase{u"系", G, false, "shnmk16", 0x374F},
        FaceCase{u"駅", M, false, "shnmk16min", 0x3158},
        FaceCase{u"鶴", M, false, "shnmk16min", 0x4461},
        FaceCase{u"ゴ", G, true, "shnmk16b", 0x2534},
        FaceCase{u"統", M, true, "shnmk16minb", 0x457D},
        // Not in JIS X 0208: JIS X 0213 plane 1, in either face.
        FaceCase{u"﨑", G, false, "jiskan16-2004-1", 0x4F72},
        FaceCase{u"①", M, false, "jiskan16-2004-1", 0x2D21},
        // The Windows code page's full-width tilde is JIS X 0208's wave dash.
        FaceCase{u"～", G, false, "shnmk16", 0x2141},
        // Half-width: JIS X 0201, one design for both faces.
        FaceCase{u"I", G, false, "shnm8x16r", 0x49}, FaceCase{u"8", M, false, "shnm8x16r", 0x38},
        FaceCase{u"ｸ", M, false, "shnm8x16r", 0xB8}, FaceCase{u"T", G, true, "shnm8x16rb", 0x54},
        FaceCase{u"ｶ", M, true, "shnm8x16rb", 0xB6},
        // The code page's 0x5C, the backslash, shows as the yen sign of its
        // Japanese faces; the tilde JIS X 0201 lacks is the Latin-1 face's.
        FaceCase{u"\\", G, false, "shnm8x16r", 0x5C}, FaceCase{u"~", M, false, "shnm8x16a", 0x7E},
        FaceCase{u"~", G, true, "shnm8x16ab", 0x7E}));

TEST(DotFaces, TwoHalfWidthCharactersShareACellSideBySide) {
    // The letters stand on the full-width characters' rows: 13 rows from row 1 down.
    const Grid expected = [] {
        Grid g = faceGrid("shnm8x16r", 0x49);
        g.merge(faceGrid("shnm8x16r", 0x54, 8));
        return g;
    }();
    EXPECT_EQ(drawn(QStringLiteral("IT"), G, false, DotFaces::installed()), expected);
    int top = 16, bottom = -1;
    for (const auto& [x, y] : expected) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 13);
    const Grid kana = [] {
        Grid g = faceGrid("shnm8x16r", 0xCA);     // ﾊ
        g.merge(faceGrid("shnm8x16r", 0xDE, 8));  // ﾞ
        return g;
    }();
    EXPECT_EQ(drawn(QStringLiteral("ﾊﾞ"), M, false, DotFaces::installed()), kana);
}

// A folder holding only the named faces of the system's folder.
class FaceFolder {
public:
    explicit FaceFolder(std::initializer_list<const char*> names) {
        for (const char* name : names)
            QFile::link(fontFile(name),
                        m_dir.filePath(QLatin1StringView(name) + QStringLiteral(".pcf.gz")));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

TEST(DotFaces, ACellThroughTheStripIsTheFacesBitmap) {
    // The vertical stroke that stands for "ー" is not in JIS X 0208: JIS X 0213 1-14-4.
    for (const auto& [cell, file, jis] :
         {std::tuple{u"駅", "shnmk16", 0x3158u}, std::tuple{u"ー", "jiskan16-2004-1", 0x2E24u},
          std::tuple{u"8", "shnm8x16r", 0x38u}}) {
        ChimeiCtl_B strip(std::make_unique<FakeScrollClock>());
        QString text = QString::fromUtf16(cell);
        strip.DrawDot16(2, 0, text);
        Grid dots;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                if (strip.strip().pixel(2 + 2 * i, 2 * j) == bgrToColor(strip.ForeColor()).rgb())
                    dots.insert({i, j});
        EXPECT_EQ(dots, faceGrid(file, jis)) << file;
    }
}

TEST(DotFaces, BoldWithoutABoldFaceWidensAsTheBoldGothicFaceDoes) {
    // Without its bold file the Gothic face is widened by rule; the rule must give the bold
    // face's own dots.
    FaceFolder folder{"shnmk16", "shnmk16min", "shnmk16minb", "jiskan16-2004-1"};
    testing::internal::CaptureStderr();
    const DotFaces faces(folder.path());
    testing::internal::GetCapturedStderr();
    for (const auto& [cell, jis] : {std::pair{u"ゴ", 0x2534u}, std::pair{u"系", 0x374Fu},
                                    std::pair{u"鶴", 0x4461u}, std::pair{u"駅", 0x3158u}}) {
        const Grid regular = faceGrid("shnmk16", jis);
        const Grid bold = faceGrid("shnmk16b", jis);
        ASSERT_NE(regular, bold);
        EXPECT_EQ(drawn(QString::fromUtf16(cell), G, true, faces), bold)
            << QString::fromUtf16(cell).toStdString();
    }
}

TEST(DotFaces, BoldJisX0213CharactersAreWidened) {
    const Grid regular = drawn(QStringLiteral("﨑"), G, false, DotFaces::installed());
    const Grid bold = drawn(QStringLiteral("﨑"), G, true, DotFaces::installed());
    EXPECT_GT(bold.size(), regular.size());
    for (const auto& dot : regular) EXPECT_TRUE(bold.count(dot)) << dot.first << "," << dot.second;
}

TEST(DotFaces, CharactersNoFaceHasComeFromTheOutlineFace) {
    // 髙 is in the Windows code page but in neither JIS set: the outline face draws it, as it
    // draws everything when the bitmap faces are missing.
    FaceFolder none{};
    testing::internal::CaptureStderr();
    const DotFaces outlineOnly(none.path());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(DotFaces::installed().glyph(U'髙', G, false).has_value());
    const Grid outline = drawn(QStringLiteral("髙"), G, false, outlineOnly);
    EXPECT_GT(outline.size(), 30u);
    EXPECT_EQ(drawn(QStringLiteral("髙"), G, false, DotFaces::installed()), outline);
}

TEST(DotFaces, WithoutTheHalfWidthFacesHalfWidthCharactersComeFromTheOutlineFace) {
    FaceFolder fullWidthOnly{"shnmk16", "shnmk16b", "shnmk16min", "shnmk16minb", "jiskan16-2004-1"};
    FaceFolder none{};
    testing::internal::CaptureStderr();
    const DotFaces faces(fullWidthOnly.path());
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    testing::internal::CaptureStderr();
    const DotFaces outlineOnly(none.path());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.count(QStringLiteral("shnm8x16r")), 1) << said.toStdString();
    EXPECT_FALSE(faces.hasHalfWidthFace());
    for (const QString& cell : {QStringLiteral("S1"), QStringLiteral("ｱｲ")}) {
        const Grid outline = drawn(cell, M, false, outlineOnly);
        EXPECT_GT(outline.size(), 10u);
        EXPECT_EQ(drawn(cell, M, false, faces), outline) << cell.toStdString();
        EXPECT_NE(drawn(cell, M, false, DotFaces::installed()), outline) << cell.toStdString();
    }
    // Full-width characters keep their dots.
    EXPECT_EQ(drawn(QStringLiteral("駅"), G, false, faces), faceGrid("shnmk16", 0x3158));
}

TEST(DotFaces, AMissingFacePackageIsSaidOnceAndTheOutlineFaceDraws) {
    FaceFolder none{};
    testing::internal::CaptureStderr();
    const DotFaces faces(none.path());
    GlyphCanvas canvas(faces);
    for (const char16_t* cell : {u"駅", u"前", u"﨑", u"ゴ"}) {
        canvas.clear();
        canvas.draw(QString::fromUtf16(cell), 0, 0, G);
        EXPECT_GT(litOf(canvas).size(), 10u);
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count(QStringLiteral("xfonts-shinonome")), 1) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("xfonts-jisx0213")), 1) << said.toStdString();
    EXPECT_FALSE(faces.hasJisX0208Faces());
    EXPECT_FALSE(faces.glyph(U'駅', G, false).has_value());
}

TEST(DotFaces, OnlyTheJisX0213PackageMissingKeepsTheJisX0208Dots) {
    FaceFolder folder{"shnmk16",   "shnmk16b",   "shnmk16min", "shnmk16minb",
                      "shnm8x16r", "shnm8x16rb", "shnm8x16a",  "shnm8x16ab"};
    testing::internal::CaptureStderr();
    const DotFaces faces(folder.path());
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_FALSE(said.contains(QStringLiteral("xfonts-shinonome")));
    EXPECT_TRUE(said.contains(QStringLiteral("xfonts-jisx0213")));
    EXPECT_EQ(drawn(QStringLiteral("駅"), M, false, faces), faceGrid("shnmk16min", 0x3158));
    EXPECT_FALSE(faces.glyph(U'﨑', G, false).has_value());
}

TEST(DotFaces, TextNoFaceCanDrawNeverBreaksTheCanvas) {
    // Emoji, a kanji beyond JIS X 0213 plane 1, a lone half of a surrogate pair, a control
    // character, the replacement character: an outline glyph or nothing, and only black or
    // white pixels.
    for (const QString& text :
         {QStringLiteral("😀"), QStringLiteral("𠀋"), QString(QChar(0xD83D)), QString(QChar(0xDE00)),
          QStringLiteral("\t"), QString(QChar(0xFFFD)), QStringLiteral("😀駅"), QString()}) {
        GlyphCanvas canvas;
        canvas.draw(text, 0, 0, G);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const QRgb p = canvas.image().pixel(i, j) & 0xFFFFFF;
                if (!canvas.isLit(i, j)) continue;
                EXPECT_EQ(p, 0u);
            }
    }
    for (char32_t ch :
         {U'😀', U'\0', U'\uFFFF', char32_t(0x10FFFF), char32_t(0x110000), char32_t(0xD800)}) {
        EXPECT_FALSE(DotFaces::installed().glyph(ch, M, true).has_value()) << unsigned(ch);
    }
}

struct CodeCase {
    char32_t ch;
    uint16_t jisX0208;
    uint16_t jisX0213;
};

class JisCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(JisCodes, AreRowTimes256PlusCell) {
    EXPECT_EQ(jiscode::jisX0208(GetParam().ch), GetParam().jisX0208);
    EXPECT_EQ(jiscode::jisX0213Plane1(GetParam().ch), GetParam().jisX0213);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JisCodes,
    ::testing::Values(CodeCase{U'駅', 0x3158, 0x3158}, CodeCase{U'　', 0x2121, 0x2121},
                      CodeCase{U'〜', 0x2141, 0x2141}, CodeCase{U'～', 0x2141, 0x2232},
                      CodeCase{U'－', 0x215D, 0x2231}, CodeCase{U'﨑', 0, 0x4F72},
                      CodeCase{U'丨', 0, 0x2E24},  // JIS X 0212 in EUC-JP: not a code here
                      CodeCase{U'ｱ', 0, 0}, CodeCase{U'A', 0, 0}, CodeCase{U'😀', 0, 0},
                      CodeCase{U'髙', 0, 0}, CodeCase{U'𠀋', 0, 0x2E22}));

struct HalfWidthCase {
    char32_t ch;
    uint16_t jisX0201;
};

class HalfWidthCodes : public ::testing::TestWithParam<HalfWidthCase> {};

TEST_P(HalfWidthCodes, AreJisX0201Bytes) {
    EXPECT_EQ(jiscode::jisX0201(GetParam().ch), GetParam().jisX0201);
}

INSTANTIATE_TEST_SUITE_P(Table, HalfWidthCodes,
                         ::testing::Values(HalfWidthCase{U' ', 0x20}, HalfWidthCase{U'A', 0x41},
                                           HalfWidthCase{U'}', 0x7D}, HalfWidthCase{U'¥', 0x5C},
                                           HalfWidthCase{U'‾', 0x7E}, HalfWidthCase{U'｡', 0xA1},
                                           HalfWidthCase{U'ｱ', 0xB1}, HalfWidthCase{U'ﾟ', 0xDF},
                                           // Not in JIS X 0201: its 0x5C and 0x7E hold ¥ and ‾.
                                           HalfWidthCase{U'\\', 0}, HalfWidthCase{U'~', 0},
                                           HalfWidthCase{U'\t', 0}, HalfWidthCase{U'\x7F', 0},
                                           HalfWidthCase{U'Ａ', 0}, HalfWidthCase{U'ア', 0},
                                           HalfWidthCase{U'é', 0}));

}  // namespace
