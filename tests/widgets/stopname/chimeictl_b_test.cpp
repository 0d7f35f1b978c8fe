/*
 * Checks a strip widget that draws a stop name as dots, one name cell at a time, against
 * expectations in dot coordinates. Most tests build a fresh widget, call DrawDot16 or SetChimei,
 * and read the result back from the strip image as a set of (column, row) dots or as a list of
 * pixels. Glyph shapes are compared with what GlyphCanvas lights for the same text, and whole
 * names with cells drawn singly at listed rows. The last tests cover the properties: signals,
 * resizing, clearing, and the round trip through a PropertyBag. The fake clock is handed to the
 * widget and never advanced, so a scrolling name stays at its starting position.
 */
#include "widgets/stopname/chimeictl_b.h"

#include "fakescrollclock.h"
#include "platform/units.h"
#include "widgets/common/propertybag.h"
#include "widgets/stopname/glyphcanvas.h"
#include "widgets/stopname/namelayout.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include <set>

namespace {

using glyphrules::GlyphFace;

std::unique_ptr<ChimeiCtl_B> makeStrip() {
    return std::make_unique<ChimeiCtl_B>(std::make_unique<FakeScrollClock>());
}

// Strip pixels are compared as QRgb, so the colour properties go through bgrToColor first. Both
// helpers read the current property: dots drawn before a ForeColor change no longer match foreOf.
QRgb foreOf(const ChimeiCtl_B& w) { return bgrToColor(w.ForeColor()).rgb(); }
QRgb backOf(const ChimeiCtl_B& w) { return bgrToColor(w.BackColor()).rgb(); }

// The dots of one cell drawn with its top-left dot at (x0, y0), as canvas pixels (i, j).
using Grid = std::set<std::pair<int, int>>;
// Samples one pixel per dot position, so dot (i, j) is read at (x0 + 2i, y0 + 2j); with the
// default origin, dot (15, 15) is pixel (32, 30). Pixels between the dot positions are not looked
// at, which is why some tests also use dotsOf. A position outside the strip counts as dark.
Grid cellGrid(const ChimeiCtl_B& w, int x0 = 2, int y0 = 0) {
    Grid grid;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const int x = x0 + 2 * i, y = y0 + 2 * j;
            if (w.strip().valid(x, y) && w.strip().pixel(x, y) == foreOf(w)) grid.insert({i, j});
        }
    return grid;
}

// Every dot of the strip, wherever it is.
std::vector<QPoint> dotsOf(const ChimeiCtl_B& w) {
    // Anything that is not background counts, so dots in an older ForeColor are still found. The
    // list runs row by row, left to right, and callers rely on that order when they compare lists
    // or take the first dot.
    std::vector<QPoint> dots;
    const QImage& s = w.strip();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != backOf(w)) dots.emplace_back(x, y);
    return dots;
}

// Draws on a new widget, so nothing from an earlier cell can show up. DrawDot16 takes its text by
// reference and may replace it, hence the local copy.
Grid drawCell(const QString& text, int16_t fontMode = 0) {
    auto w = makeStrip();
    w->setFontMode(fontMode);
    QString cell = text;
    w->DrawDot16(2, 0, cell);
    return cellGrid(*w);
}

// The canvas's own lit pixels for a face and offset: what the strip must show, untransposed.
Grid canvasGrid(const QString& text, GlyphFace face, int dx) {
    GlyphCanvas canvas;
    canvas.draw(text, dx, 0, face);
    Grid grid;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (canvas.isLit(i, j)) grid.insert({i, j});
    return grid;
}

// The starting values lie outside the 16 by 16 cell, so the first dot sets all four edges. An
// empty grid keeps them and has width and height -16, which passes any "at most" check; tests need
// a lower bound or an emptiness check as well.
struct Bounds {
    int left = 16, right = -1, top = 16, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};
Bounds boundsOf(const Grid& grid) {
    Bounds b;
    for (auto [i, j] : grid) {
        b.left = std::min(b.left, i), b.right = std::max(b.right, i);
        b.top = std::min(b.top, j), b.bottom = std::max(b.bottom, j);
    }
    return b;
}

TEST(ChimeiCtl_B, NewInstanceValues) {
    auto w = makeStrip();
    EXPECT_EQ(w->BackColor(), 0x404040);
    EXPECT_EQ(w->ForeColor(), 0x0080C0FF);
    EXPECT_EQ(w->Speed(), 5);
    EXPECT_EQ(w->ScrollStartWait(), 1500);
    EXPECT_EQ(w->Mode(), 2);
    EXPECT_EQ(w->Appearance(), 1);
    EXPECT_EQ(w->FontMode(), 0);
    EXPECT_FALSE(w->FontBold());
    EXPECT_EQ(w->size(), QSize(35, 192));
    EXPECT_EQ(w->windowSize(), QSize(36, 192));
    EXPECT_EQ(w->stripGeometry(), QRect(0, 0, 37, 192));
    EXPECT_TRUE(dotsOf(*w).empty());
    EXPECT_FALSE(w->isScrolling());
}

TEST(DrawDot16, LongVowelMarkIsAVerticalStroke) {
    auto w = makeStrip();
    QString cell = QStringLiteral("ー");
    w->DrawDot16(2, 0, cell);
    EXPECT_EQ(cell, u"丨");  // replaced in the caller's variable
    const Bounds b = boundsOf(cellGrid(*w));
    EXPECT_GE(b.height(), 12);
    EXPECT_LE(b.width(), 2);
}

TEST(DrawDot16, RightArrowPointsDown) {
    const Grid grid = drawCell(QStringLiteral("→"));
    const Bounds b = boundsOf(grid);
    EXPECT_GT(b.height(), 2 * b.width());
    // The shaft is one dot wide; the head's rows, with more than one dot, are all at the bottom.
    std::map<int, int> perRow;
    // Counting dots per row separates shaft from head: a row with one dot belongs to the shaft, a
    // wider one to the head. Wide rows in the lower half mean that the arrow points down.
    for (auto [i, j] : grid) ++perRow[j];
    int headRows = 0;
    for (auto [j, count] : perRow)
        if (count > 1) {
            ++headRows;
            EXPECT_GT(j, b.top + b.height() / 2) << j;
        }
    EXPECT_GE(headRows, 2);
}

TEST(DrawDot16, OpeningParenthesisIsAnArchOpeningDownward) {
    const Grid grid = drawCell(QStringLiteral("（"));
    const Bounds b = boundsOf(grid);
    EXPECT_GT(b.width(), 2 * b.height());
    // Each column's highest dot: the middle ones stand higher than the two ends.
    std::map<int, int> topOfColumn;
    for (auto [i, j] : grid) {
        // The first dot seen in a column sets its entry, and later ones can only raise it to a
        // higher row, meaning a smaller j.
        const auto [it, added] = topOfColumn.try_emplace(i, j);
        if (!added) it->second = std::min(it->second, j);
    }
    const int middle = topOfColumn[(b.left + b.right) / 2];
    EXPECT_LT(middle, topOfColumn[b.left]);
    EXPECT_LT(middle, topOfColumn[b.right]);
    EXPECT_EQ(middle, b.top);
}

TEST(DrawDot16, FullStopIsASmallCircleAtTheTopRight) {
    const Grid grid = drawCell(QStringLiteral("。"));
    // Without this, an empty grid would get through several of the checks below: its left is 16,
    // its bottom -1 and its width -16.
    ASSERT_FALSE(grid.empty());
    const Bounds b = boundsOf(grid);
    EXPECT_GE(b.left, 8);
    EXPECT_LT(b.bottom, 8);
    EXPECT_LE(b.width(), 6);
    EXPECT_LE(b.height(), 6);
    EXPECT_GE(b.width(), 3);
    // A ring: its middle is dark.
    EXPECT_FALSE(grid.count({(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
}

TEST(DrawDot16, DotsArePixelsOnATwoPixelGridInTheForeColor) {
    auto w = makeStrip();
    QString cell = QStringLiteral("駅");
    w->DrawDot16(2, 10, cell);
    // dotsOf sees the whole strip, so a dot off the two-pixel grid or outside the cell fails here,
    // where cellGrid would miss it. Sixteen dots two pixels apart span 31 pixels: x from 2 to 32
    // and y from 10 to 40.
    const std::vector<QPoint> dots = dotsOf(*w);
    ASSERT_GT(dots.size(), 30u);
    for (const QPoint& p : dots) {
        EXPECT_EQ(w->strip().pixel(p), foreOf(*w));
        EXPECT_EQ((p.x() - 2) % 2, 0);
        EXPECT_EQ((p.y() - 10) % 2, 0);
        EXPECT_TRUE(QRect(2, 10, 31, 31).contains(p));
    }
    // The dots are the canvas's black pixels.
    EXPECT_EQ(cellGrid(*w, 2, 10), canvasGrid(QStringLiteral("駅"), GlyphFace::Gothic, 0));
}

TEST(DrawDot16, EmptyTextDrawsNothing) {
    auto w = makeStrip();
    QString first = QStringLiteral("駅");
    w->DrawDot16(2, 0, first);
    // The strip already holds a cell, so comparing whole images shows both that the empty text
    // adds no dots and that it erases none.
    const QImage before = w->strip();
    QString empty;
    w->DrawDot16(2, 40, empty);
    EXPECT_EQ(w->strip(), before);
}

struct FaceCase {
    int16_t fontMode;
    const char16_t* cell;
    GlyphFace face;
    int dx;  // canvas pixels
    // The 16-dot Gothic and Mincho faces share one design of full-width Latin letters and
    // digits, and of every half-width character, so for those the choice shows in the face
    // rules alone.
    bool facesDiffer = true;
};

class DrawnFaces : public ::testing::TestWithParam<FaceCase> {};

// The expected dots come from the canvas with the face named outright, while the drawn ones come
// from the widget's own choice of face. Requiring the other face to give different dots first
// keeps a wrong choice from passing unnoticed.
TEST_P(DrawnFaces, FollowTheFontModeAndTheCharacterClass) {
    const QString cell = QString::fromUtf16(GetParam().cell);
    const GlyphFace other =
        GetParam().face == GlyphFace::Gothic ? GlyphFace::Mincho : GlyphFace::Gothic;
    const Grid expected = canvasGrid(cell, GetParam().face, GetParam().dx);
    if (GetParam().facesDiffer) {
        ASSERT_NE(expected, canvasGrid(cell, other, GetParam().dx));  // the faces tell apart
    }
    EXPECT_EQ(drawCell(cell, GetParam().fontMode), expected);
}

constexpr GlyphFace G = GlyphFace::Gothic;
constexpr GlyphFace M = GlyphFace::Mincho;

// Modes 2 and 3 split the faces by character class: under 2 the kana is Mincho and the kanji
// Gothic, under 3 the reverse. Mode 4 draws the full-width letter in Gothic and the half-width
// pair, which shares one cell, in Mincho. Mode -1 gives Gothic for the kana, as 0 does.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawnFaces,
    ::testing::Values(FaceCase{0, u"ゴ", G, 0}, FaceCase{1, u"ゴ", M, 0}, FaceCase{2, u"ゴ", M, 0},
                      FaceCase{2, u"駅", G, 0}, FaceCase{3, u"ゴ", G, 0}, FaceCase{3, u"駅", M, 0},
                      FaceCase{4, u"Ｍ", G, 0, false}, FaceCase{4, u"S1", M, 0, false},
                      FaceCase{4, u"ゴ", M, 0}, FaceCase{-1, u"ゴ", G, 0},
                      // "山" lies one canvas pixel right with FontMode 0 or 2 only.
                      FaceCase{0, u"山", G, 1}, FaceCase{2, u"山", G, 1}, FaceCase{1, u"山", M, 0},
                      FaceCase{3, u"山", M, 0}, FaceCase{4, u"山", M, 0}));

TEST(DrawDot16, MountainLiesOneDotColumnFurtherRightUnderGothic) {
    // FontMode 5 draws Gothic like 0 but without the nudge.
    auto nudged = makeStrip();
    auto plain = makeStrip();
    nudged->setFontMode(0);
    plain->setFontMode(5);
    QString a = QStringLiteral("山"), b = QStringLiteral("山");
    nudged->DrawDot16(2, 0, a);
    plain->DrawDot16(2, 0, b);
    const std::vector<QPoint> moved = dotsOf(*nudged);
    std::vector<QPoint> expected;
    // One canvas pixel is two strip pixels, so a nudge of one dot column is an offset of 2 in x.
    for (const QPoint& p : dotsOf(*plain)) expected.push_back(p + QPoint(2, 0));
    ASSERT_FALSE(expected.empty());
    // The vectors are compared element by element, so the expected dots must be in the order
    // dotsOf gives: by row, then by column.
    std::sort(expected.begin(), expected.end(),
              [](QPoint l, QPoint r) { return std::pair(l.y(), l.x()) < std::pair(r.y(), r.x()); });
    EXPECT_EQ(moved, expected);
}

TEST(DrawDot16, TransposedCellsMirrorTheCanvasAcrossItsDiagonal) {
    const Grid drawn = drawCell(QStringLiteral("【"));
    Grid mirrored;
    // Swapping the pair mirrors the glyph across its main diagonal: a canvas pixel at (3, 12) must
    // appear as dot (12, 3), which is strip pixel (26, 6).
    for (auto [i, j] : canvasGrid(QStringLiteral("【"), GlyphFace::Gothic, 0))
        mirrored.insert({j, i});
    EXPECT_EQ(drawn, mirrored);
}

TEST(DrawDot16, BoldFollowsFontBold) {
    auto w = makeStrip();
    EXPECT_FALSE(w->canvasBold());
    // The setter has to reach the canvas too, not just the stored property; the larger dot count
    // then shows that the drawing uses it.
    w->setFontBold(true);
    EXPECT_TRUE(w->FontBold());
    EXPECT_TRUE(w->canvasBold());
    QString cell = QStringLiteral("川");
    w->DrawDot16(2, 0, cell);
    EXPECT_GT(cellGrid(*w).size(), drawCell(QStringLiteral("川")).size());
}

// Rows of each cell's top dot for a name, checked against the cells drawn one by one.
struct RowsCase {
    const char16_t* name;
    int16_t mode;
    std::vector<int> rows;
};

class StillNames : public ::testing::TestWithParam<RowsCase> {};

TEST_P(StillNames, StandStillAtTheirRows) {
    auto w = makeStrip();
    w->setMode(GetParam().mode);
    const QString name = QString::fromUtf16(GetParam().name);
    w->SetChimei(name);

    auto reference = makeStrip();
    const QStringList cells = namelayout::cutCells(name);
    // Must stop the test on a mismatch, since the loop below indexes rows by cell number.
    ASSERT_EQ(cells.size(), qsizetype(GetParam().rows.size()));
    for (qsizetype k = 0; k < cells.size(); ++k) {
        QString cell = cells[k];
        reference->DrawDot16(2, GetParam().rows[size_t(k)], cell);
    }
    // Comparing whole images also catches stray dots between cells. It works because both widgets
    // keep the same default colours and FontMode.
    EXPECT_EQ(w->strip(), reference->strip());
    EXPECT_EQ(w->stripGeometry(), QRect(0, 0, 37, 192));
    EXPECT_FALSE(w->isScrolling());
    // Every cell shows: each has dots in its own 31 rows.
    for (int row : GetParam().rows) {
        bool any = false;
        for (const QPoint& p : dotsOf(*w)) any = any || (p.y() >= row && p.y() <= row + 30);
        EXPECT_TRUE(any) << row;
    }
}

// With 32 rows to a cell, each set of rows is centred in the 192 of the strip. Five cells stand 38
// apart: 4 + 4 * 38 + 32 leaves 4 rows below. Mode changes the spacing of two cells: 64 apart
// under 2, from row 48, and 96 apart under 0, from row 32.
INSTANTIATE_TEST_SUITE_P(
    Table, StillNames,
    ::testing::Values(RowsCase{u"系統選別中", 2, {4, 42, 80, 118, 156}}, RowsCase{u"駅", 2, {80}},
                      RowsCase{u"駅前", 2, {48, 112}}, RowsCase{u"駅前", 0, {32, 128}},
                      RowsCase{u"市役所", 2, {16, 80, 144}},
                      RowsCase{u"中央公園", 2, {8, 56, 104, 152}},
                      RowsCase{u"東京駅八重洲", 2, {0, 32, 64, 96, 128, 160}},
                      // Names of odd byte length: the half-width character has a cell of its
                      // own and counts in the layout.
                      RowsCase{u"3丁目", 2, {16, 80, 144}}, RowsCase{u"A", 2, {80}},
                      RowsCase{u"第2駅", 2, {16, 80, 144}}));

TEST(SetChimei, SixCellsFillRows0To190) {
    auto w = makeStrip();
    w->SetChimei(QStringLiteral("東京駅八重洲"));
    int top = 192, bottom = -1;
    for (const QPoint& p : dotsOf(*w)) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, 190);
    EXPECT_GE(bottom, 160);
    EXPECT_LE(top, 4);
}

// Seven cells of 32 rows need 224, more than the window's 192. The two 192s below differ in
// meaning: in the geometry it is the strip's position in the window, in cellGrid it is the seventh
// cell's row inside the strip, 6 * 32.
TEST(SetChimei, SevenCellsScrollWithA224PixelStrip) {
    auto w = makeStrip();
    w->SetChimei(QStringLiteral("東京駅八重洲口"));
    EXPECT_TRUE(w->isScrolling());
    EXPECT_EQ(w->stripGeometry(), QRect(0, 192, 37, 224));            // just below the window
    EXPECT_EQ(cellGrid(*w, 2, 192), drawCell(QStringLiteral("口")));  // the seventh cell
}

TEST(SetChimei, ANewNameClearsTheOldDots) {
    auto w = makeStrip();
    w->SetChimei(QStringLiteral("系統選別中"));
    w->SetChimei(QStringLiteral("駅"));
    // A single cell starts at row 80 and its last possible dot row is 80 + 30, so a dot outside
    // that range is left over from the five-cell name.
    for (const QPoint& p : dotsOf(*w)) EXPECT_TRUE(p.y() >= 80 && p.y() <= 110) << p.y();
    w->SetChimei(QString());
    EXPECT_TRUE(dotsOf(*w).empty());
    EXPECT_EQ(w->stripGeometry().top(), 0);
}

// The initial window of 36 by 192 matches neither setting: 0 gives 35 by 185 and 1 gives 37 by
// 195, so setting 1 again does not bring back the initial size.
TEST(ChimeiCtl_B, AppearanceResizesTheWindowAndClearsTheDots) {
    auto w = makeStrip();
    w->SetChimei(QStringLiteral("系統選別中"));
    w->setAppearance(0);
    EXPECT_EQ(w->windowSize(), QSize(35, 185));
    EXPECT_TRUE(dotsOf(*w).empty());
    w->setAppearance(1);
    EXPECT_EQ(w->windowSize(), QSize(37, 195));
    EXPECT_EQ(w->size(), QSize(35, 192));  // the widget itself keeps its size
}

TEST(ChimeiCtl_B, BackColorClearsTheDotsForeColorLeavesThem) {
    auto w = makeStrip();
    w->SetChimei(QStringLiteral("系統選別中"));
    const std::vector<QPoint> before = dotsOf(*w);
    // A new ForeColor applies from the next drawing on; dots already on the strip keep the old
    // colour. Drawing the same name again puts a dot at the same place, so one pixel can show both
    // states.
    w->setForeColor(0x00FF00);
    EXPECT_EQ(dotsOf(*w), before);
    EXPECT_EQ(w->strip().pixel(before.front()), bgrToColor(0x0080C0FF).rgb());
    w->SetChimei(QStringLiteral("系統選別中"));
    EXPECT_EQ(w->strip().pixel(before.front()), QColor(0, 255, 0).rgb());

    w->setBackColor(0x112233);
    EXPECT_TRUE(dotsOf(*w).empty());
    EXPECT_EQ(w->strip().pixel(0, 0), bgrToColor(0x112233).rgb());
}

TEST(ChimeiCtl_B, TheWindowShowsTheStripOnItsBackground) {
    auto w = makeStrip();
    w->setBackColor(0x202020);
    w->SetChimei(QStringLiteral("駅"));
    const QImage shown = w->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(35, 192));
    // The strip is 37 pixels wide and the widget 35, so the strip's last two columns lie outside
    // the grab. A still name has the strip at the window's origin, so coordinates match one to
    // one.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 35; ++x)
            ASSERT_EQ(shown.pixel(x, y), w->strip().pixel(x, y)) << x << "," << y;
}

// Each value differs from the initial one, so this says nothing about setting a property to the
// value it already has. The comparison requires one signal per call, in call order, with the
// property's name as first argument.
TEST(ChimeiCtl_B, EverySetterNotifies) {
    auto w = makeStrip();
    QSignalSpy spy(w.get(), &ChimeiCtl_B::propertyChanged);
    w->setBackColor(1);
    w->setForeColor(2);
    w->setSpeed(3);
    w->setScrollStartWait(4);
    w->setMode(0);
    w->setAppearance(0);
    w->setFontMode(1);
    w->setFontBold(true);
    QStringList names;
    for (const QList<QVariant>& call : spy) names << call.at(0).toString();
    EXPECT_EQ(names, QStringList({"BackColor", "ForeColor", "Speed", "ScrollStartWait", "Mode",
                                  "Appearance", "FontMode", "FontBold"}));
}

// The stored defaults are not a new instance's values: BackColor defaults to 8421504 while a new
// widget has 0x404040. The second half sets both colours to their stored defaults, so they are
// left out of the bag, and the loading widget must take them from the defaults and not keep its
// own.
TEST(ChimeiCtl_B, WritesOnlyWhatDiffersFromTheDefaults) {
    auto w = makeStrip();
    PropertyBag fresh;
    w->writeProperties(fresh);
    // A new instance differs from the stored defaults in its colours only.
    EXPECT_EQ(fresh.names(), QStringList({"BackColor", "ForeColor"}));
    EXPECT_EQ(fresh.read("BackColor", 0).toInt(), 0x404040);
    EXPECT_EQ(fresh.read("ForeColor", 0).toInt(), 8438015);

    w->setBackColor(8421504);
    w->setForeColor(48895);
    w->setSpeed(9);
    w->setScrollStartWait(700);
    w->setMode(0);
    w->setAppearance(0);
    w->setFontMode(3);
    w->setFontBold(true);
    PropertyBag bag;
    w->writeProperties(bag);
    EXPECT_EQ(bag.names(), QStringList({"Speed", "ScrollStartWait", "Mode", "Appearance",
                                        "FontMode", "FontBold"}));
    auto loaded = makeStrip();
    loaded->readProperties(bag);
    EXPECT_EQ(loaded->BackColor(), 8421504);
    EXPECT_EQ(loaded->ForeColor(), 48895);
    EXPECT_EQ(loaded->Speed(), 9);
    EXPECT_EQ(loaded->ScrollStartWait(), 700);
    EXPECT_EQ(loaded->Mode(), 0);
    EXPECT_EQ(loaded->Appearance(), 0);
    EXPECT_EQ(loaded->FontMode(), 3);
    EXPECT_TRUE(loaded->FontBold());
    EXPECT_TRUE(loaded->canvasBold());
}

// Loading Appearance 0 stores the value without the setter's effect, which would make the window
// 35 by 185. The missing BackColor still takes effect: the strip is repainted in the stored
// default.
TEST(ChimeiCtl_B, ReadingTheAppearanceNeitherResizesNorClears) {
    auto w = makeStrip();
    PropertyBag bag;  // the board's entries
    bag.write("ForeColor", qint32(8438015), qint32(48895));
    bag.write("Appearance", qint16(0), qint16(1));
    w->readProperties(bag);
    EXPECT_EQ(w->Appearance(), 0);
    EXPECT_EQ(w->windowSize(), QSize(36, 192));
    EXPECT_EQ(w->ForeColor(), 8438015);
    EXPECT_EQ(w->BackColor(), 8421504);  // missing: the stored default
    EXPECT_EQ(w->strip().pixel(0, 0), bgrToColor(8421504).rgb());
}

}  // namespace
