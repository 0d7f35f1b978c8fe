#include "widgets/stopname/namelayout.h"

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

}  // namespace
