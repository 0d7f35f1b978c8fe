#include "widgets/stopname/namelayout.h"

#include "platform/bytestring.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace {

using namelayout::CellLayout;

struct LayoutCase {
    int cells;
    int16_t mode;
    CellLayout expected;
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, StartStepAndStrip) {
    EXPECT_EQ(namelayout::layoutFor(GetParam().cells, GetParam().mode), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(LayoutCase{0, 2, {0, 0, 192, false}}, LayoutCase{1, 2, {80, 0, 192, false}},
                      LayoutCase{2, 2, {48, 64, 192, false}},
                      LayoutCase{2, 0, {32, 96, 192, false}},
                      LayoutCase{2, 1, {32, 96, 192, false}},
                      LayoutCase{3, 2, {16, 64, 192, false}},
                      LayoutCase{3, 0, {16, 64, 192, false}}, LayoutCase{4, 2, {8, 48, 192, false}},
                      LayoutCase{5, 2, {4, 38, 192, false}}, LayoutCase{6, 2, {0, 32, 192, false}},
                      LayoutCase{7, 2, {0, 32, 224, true}}, LayoutCase{20, 0, {0, 32, 640, true}}));

TEST(NameLayout, StillNamesAreCentredOnRow95) {
    // A cell covers 31 rows from its top dot.
    for (int n = 1; n <= 6; ++n) {
        const CellLayout l = namelayout::layoutFor(n, 2);
        const int first = l.start;
        const int last = l.start + l.step * (n - 1) + 30;
        EXPECT_EQ(first + last, 2 * 95) << n;
    }
}

struct CutCase {
    const char16_t* name;
    std::vector<const char16_t*> cells;
};

class Cuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cuts, IntoTwoByteCells) {
    QStringList expected;
    for (const char16_t* c : GetParam().cells) expected << QString::fromUtf16(c);
    EXPECT_EQ(namelayout::cutCells(QString::fromUtf16(GetParam().name)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cuts,
    ::testing::Values(CutCase{u"", {}}, CutCase{u"系統選別中", {u"系", u"統", u"選", u"別", u"中"}},
                      CutCase{u"S1", {u"S1"}}, CutCase{u"ABCD", {u"AB", u"CD"}},
                      CutCase{u"駅AB前", {u"駅", u"AB", u"前"}}, CutCase{u"ｱｲｳｴ", {u"ｱｲ", u"ｳｴ"}},
                      // Odd lengths: the half-width character left over stands alone ...
                      CutCase{u"A", {u"A"}}, CutCase{u"駅前A", {u"駅", u"前", u"A"}},
                      CutCase{u"ABC", {u"AB", u"C"}},
                      // ... and so does one that the cut would pair with half a kanji.
                      CutCase{u"3丁目", {u"3", u"丁", u"目"}},
                      CutCase{u"A丁B", {u"A", u"丁", u"B"}},
                      CutCase{u"ABC丁", {u"AB", u"C", u"丁"}},
                      // A character the code page lacks is its one-byte default character.
                      CutCase{u"€駅", {u"?", u"駅"}}));

// The cut as the strip once made it: each cell cut from the whole name with MidB_ASCII.
QStringList cutCellByCell(const QString& name) {
    const int32_t length = LenB_ASCII(name);
    const QByteArray bytes = cp932::encode(name);
    const auto isLead = [&](int32_t pos) {
        return pos <= length && cp932::isLeadByte(static_cast<unsigned char>(bytes[pos - 1]));
    };
    QStringList cells;
    for (int32_t pos = 1; pos <= length;) {
        const int32_t take = !isLead(pos) && isLead(pos + 1) ? 1 : 2;
        cells << MidB_ASCII(name, pos, take);
        pos += take;
    }
    return cells;
}

// Every way a cell is made: kanji, half-width pairs, a half-width character before a kanji,
// half-width kana, a character the code page lacks, an odd count of half-width ones.
const QString kMixed = QStringLiteral("3丁目駅AB前ｱｲｳA丁B€駅ABC丁");

QString repeated(const QString& part, qsizetype bytes) {
    return part.repeated(bytes / cp932::encode(part).size());
}

TEST(NameLayout, CutsAsCellByCellCuttingDid) {
    const QString name = repeated(kMixed, 2000);
    ASSERT_GT(cp932::encode(name).size(), 1950);
    EXPECT_EQ(namelayout::cutCells(name), cutCellByCell(name));
}

TEST(NameLayout, ALongNameIsCutAsItsRepeatedPart) {
    // "ABC丁" ends the part on a cell boundary, so the long name's cells are the part's
    // cells over and over.
    const QStringList partCells = namelayout::cutCells(kMixed);
    const QString name = repeated(kMixed, 30000);
    const qsizetype repeats = name.size() / kMixed.size();
    ASSERT_GT(cp932::encode(name).size(), 29900);
    const QStringList cells = namelayout::cutCells(name);
    ASSERT_EQ(cells.size(), partCells.size() * repeats);
    for (qsizetype r = 0; r < repeats; ++r)
        ASSERT_EQ(cells.mid(r * partCells.size(), partCells.size()), partCells) << r;
}

}  // namespace
