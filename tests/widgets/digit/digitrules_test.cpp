/*
 * Pins down the rules that turn a value into the text of a digit cell, and the rules its
 * properties obey. Tables feed a value and a format to litText, or a number to a setter rule, and
 * compare the result; plain tests cover sizes, faces, drawing parameters and the value type. The
 * functions under test are called directly with no widget involved, and the cases share no
 * changing state, so they can run in any order.
 */
#include "widgets/digit/digitrules.h"

#include <gtest/gtest.h>

namespace {

using digitrules::Format;

struct LitCase {
    const char* name;
    DigitValue value;
    Format format;
    QString lit;  // what lies right-aligned over the unlit "8"s
};

class LitText : public ::testing::TestWithParam<LitCase> {};

TEST_P(LitText, FormatsAsTheCellShowsIt) {
    EXPECT_EQ(digitrules::litText(GetParam().value, GetParam().format), GetParam().lit);
}

// A value that holds nothing at all, as opposed to the empty text u"" in the rows beside it.
const DigitValue kEmpty;

// The rows also fix how the steps combine. The zero mode decides before the padding: 0 in mode 0
// stays blank even with fillZero 3, while mode 1 gives "000". Padding counts digits without the
// sign, so -5 becomes "-005" and needs keta 4. A shift drops characters on the left and brings in
// blanks on the right: 123 shifted by 1 is "23 ". Text too long for keta keeps its right end, 1234
// becoming "234". A single space is exempt, neither zeroed nor padded.
INSTANTIATE_TEST_SUITE_P(
    Table, LitText,
    ::testing::Values(
        LitCase{"zero_mode0_blank", int16_t(0), {.zeroMode = 0, .keta = 3}, ""},
        LitCase{"zero_mode1_shows_0", int16_t(0), {.zeroMode = 1, .keta = 3}, "0"},
        LitCase{"zero_text_mode0", u"00", {.zeroMode = 0, .keta = 3}, ""},
        LitCase{"minus1_mode2", int16_t(-1), {.zeroMode = 2, .keta = 3}, "0"},
        LitCase{"minus1_mode3", int16_t(-1), {.zeroMode = 3, .keta = 3}, "0"},
        LitCase{"minus1_mode0", int16_t(-1), {.zeroMode = 0, .keta = 3}, "-1"},
        LitCase{"minus1_mode1", int16_t(-1), {.zeroMode = 1, .keta = 3}, "-1"},
        LitCase{"zero_mode2_blank", int16_t(0), {.zeroMode = 2, .keta = 3}, ""},
        LitCase{"emptytext_mode2_stays", u"", {.zeroMode = 2, .fillZero = 3, .keta = 3}, ""},
        LitCase{"emptytext_mode3_zero", u"", {.zeroMode = 3, .keta = 3}, "0"},
        LitCase{"empty_mode1_zero", kEmpty, {.zeroMode = 1, .keta = 3}, "0"},
        LitCase{"mode_other_unchanged", int16_t(0), {.zeroMode = 7, .keta = 3}, "0"},
        LitCase{"fill_5_to_005", int16_t(5), {.fillZero = 3, .keta = 3}, "005"},
        LitCase{"fill_rounds_12_6", 12.6, {.fillZero = 2, .keta = 3}, "13"},
        LitCase{"fill_rounds_half_up", 2.5, {.fillZero = 1, .keta = 3}, "3"},
        LitCase{"fill_negative", int16_t(-5), {.zeroMode = 1, .fillZero = 3, .keta = 4}, "-005"},
        LitCase{"fill_zero_mode0_blank", int16_t(0), {.zeroMode = 0, .fillZero = 3, .keta = 3}, ""},
        LitCase{
            "fill_zero_mode1_000", int16_t(0), {.zeroMode = 1, .fillZero = 3, .keta = 3}, "000"},
        LitCase{"fill_numeric_text", u"7", {.fillZero = 2, .keta = 3}, "07"},
        LitCase{"fill_ignores_text", u"AB", {.fillZero = 3, .keta = 3}, "AB"},
        LitCase{"fill_negative_pads_nothing", int16_t(5), {.fillZero = -2, .keta = 3}, "5"},
        LitCase{"shift_123_by_1", int16_t(123), {.shift = 1, .keta = 3}, "23 "},
        LitCase{"shift_5_by_2", int16_t(5), {.shift = 2, .keta = 3}, "5  "},
        LitCase{"cut_1234", int16_t(1234), {.keta = 3}, "234"},
        LitCase{"double_text", 12.6, {.keta = 4}, "12.6"},
        LitCase{"space_mode0", u" ", {.zeroMode = 0, .keta = 3}, " "},
        LitCase{"space_mode1", u" ", {.zeroMode = 1, .keta = 3}, " "},
        LitCase{"space_mode2", u" ", {.zeroMode = 2, .keta = 3}, " "},
        LitCase{"space_mode3", u" ", {.zeroMode = 3, .fillZero = 3, .keta = 3}, " "},
        LitCase{"eights", u"888", {.keta = 3}, "888"},
        LitCase{"keta_zero_nothing", int16_t(5), {.keta = 0}, ""},
        LitCase{"keta_negative_nothing", int16_t(5), {.keta = -3}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RuleCase {
    const char* name;
    // Holds only rules of one argument; those that also need keta are tested on their own further
    // down.
    int16_t (*rule)(int16_t);
    int16_t in, out;
};

class SetterRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SetterRules, Apply) { EXPECT_EQ(GetParam().rule(GetParam().in), GetParam().out); }

// Out-of-range input falls back to a default and is not clamped: a keta of 16 gives 4, not 15. The
// zero mode is bounded only from above, so 5 becomes 0 but -2 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SetterRules,
                         ::testing::Values(RuleCase{"keta16", digitrules::ruleKeta, 16, 4},
                                           RuleCase{"keta0", digitrules::ruleKeta, 0, 4},
                                           RuleCase{"ketaNeg", digitrules::ruleKeta, -1, 4},
                                           RuleCase{"keta15", digitrules::ruleKeta, 15, 15},
                                           RuleCase{"size7", digitrules::ruleDegitSize, 7, 0},
                                           RuleCase{"size3", digitrules::ruleDegitSize, 3, 3},
                                           RuleCase{"sizeNeg", digitrules::ruleDegitSize, -1, 0},
                                           RuleCase{"zeroMode5", digitrules::ruleZeroMode, 5, 0},
                                           RuleCase{"zeroMode4", digitrules::ruleZeroMode, 4, 0},
                                           RuleCase{"zeroMode3", digitrules::ruleZeroMode, 3, 3},
                                           RuleCase{"zeroModeNeg", digitrules::ruleZeroMode, -2,
                                                    -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fill can pad at most the whole cell, so 9 becomes 3 with a keta of 3. The shift must leave
// one position in view, so its limit is keta - 1: 5 becomes 2, and with a keta of 1 nothing but 0
// is left. A negative shift becomes 0.
TEST(SetterRules, FillZeroAndShiftDependOnKeta) {
    EXPECT_EQ(digitrules::ruleFillZero(9, 3), 3);
    EXPECT_EQ(digitrules::ruleFillZero(2, 3), 2);
    EXPECT_EQ(digitrules::ruleShift(5, 3), 2);
    EXPECT_EQ(digitrules::ruleShift(-1, 3), 0);
    EXPECT_EQ(digitrules::ruleShift(1, 1), 0);
}

// The classes are not in order of size: 3 is the smallest. An unknown class such as 9 gets the
// pixels of class 0.
TEST(SizeClasses, MatchTheTable) {
    EXPECT_EQ(digitrules::cellPixels(0), QSize(13, 20));
    EXPECT_EQ(digitrules::cellPixels(1), QSize(17, 26));
    EXPECT_EQ(digitrules::cellPixels(2), QSize(19, 29));
    EXPECT_EQ(digitrules::cellPixels(3), QSize(11, 15));
    EXPECT_EQ(digitrules::cellPixels(9), QSize(13, 20));
    EXPECT_EQ(digitrules::sizeClass(2).points, 27);
}

// Only 1 and 2 select a face of their own; any other style tried here falls back to M_DegitA.
TEST(Faces, ByStyle) {
    EXPECT_EQ(digitrules::faceForStyle(1), QStringLiteral("M_DegitB"));
    EXPECT_EQ(digitrules::faceForStyle(2), QStringLiteral("M_DegitC"));
    EXPECT_EQ(digitrules::faceForStyle(0), QStringLiteral("M_DegitA"));
    EXPECT_EQ(digitrules::faceForStyle(5), QStringLiteral("M_DegitA"));
}

// The extra spacing still applies to {2, 4} and is gone at {2, 5}, where bold drawing is on. The
// current system has to give the same parameters as {2, 5}.
TEST(DrawParams, BySystem) {
    EXPECT_EQ(digitrules::drawParamsFor({1, 4}).charExtra, 1);
    EXPECT_FALSE(digitrules::drawParamsFor({1, 4}).drawBold);
    EXPECT_EQ(digitrules::drawParamsFor({2, 4}).charExtra, 1);  // NT 4
    EXPECT_EQ(digitrules::drawParamsFor({2, 5}).charExtra, 0);
    EXPECT_TRUE(digitrules::drawParamsFor({2, 5}).drawBold);
    EXPECT_EQ(digitrules::drawParamsFor(currentOsVersion()).charExtra, 0);
    EXPECT_TRUE(digitrules::drawParamsFor(currentOsVersion()).drawBold);
}

TEST(DigitValue, LooseComparisons) {
    EXPECT_TRUE(DigitValue(u"00").equals(0));
    EXPECT_TRUE(DigitValue(u" -1 ").equals(-1));
    EXPECT_FALSE(DigitValue(u"abc").equals(0));
    EXPECT_FALSE(DigitValue(int16_t(0)).isEmptyText());
    EXPECT_TRUE(DigitValue().equals(0));
    EXPECT_TRUE(DigitValue().isEmptyText());
    EXPECT_FALSE(DigitValue(u"１").isNumeric());
    EXPECT_FALSE(DigitValue(u"inf").isNumeric());
}

// One value of each kind goes to a QVariant and back. 70000 does not fit into 16 bits, so
// narrowing it on the way would show.
TEST(DigitValue, KeepsItsTypeThroughTheStoredEntry) {
    for (const DigitValue& v : {DigitValue(), DigitValue(int16_t(-1)), DigitValue(12.5),
                                DigitValue(u"888"), DigitValue(int32_t(70000))})
        EXPECT_EQ(DigitValue::fromVariant(v.toVariant()), v);
}

}  // namespace
