/*
 * Checks how typed digits become a section number and a route file stem, and how key presses fill
 * the keypad's two displays. The first two are plain functions from text to result, run over
 * tables; the keypad carries state from press to press, so each of its cases starts with a fresh
 * one.
 */
#include "fare/keypad.h"

#include <gtest/gtest.h>

namespace {

struct SectionCase {
    const char16_t* text;
    int16_t section;
};
class Section : public ::testing::TestWithParam<SectionCase> {};

TEST_P(Section, ClampsTo1Through300) {
    EXPECT_EQ(sectionNumber(QString::fromUtf16(GetParam().text)), GetParam().section);
}

// Empty text and zeros give 1, while 301 and 999 are cut to 300, so the result can be used as a
// section without a further range check.
INSTANTIATE_TEST_SUITE_P(Table, Section,
                         ::testing::Values(SectionCase{u"", 1}, SectionCase{u"0", 1},
                                           SectionCase{u"000", 1}, SectionCase{u"5", 5},
                                           SectionCase{u"050", 50}, SectionCase{u"300", 300},
                                           SectionCase{u"301", 300}, SectionCase{u"999", 300}));

struct StemCase {
    const char16_t* route;
    const char16_t* stem;
};
class Stem : public ::testing::TestWithParam<StemCase> {};

TEST_P(Stem, DropsLeadingZeros) {
    EXPECT_EQ(routeStem(QString::fromUtf16(GetParam().route)), QString::fromUtf16(GetParam().stem));
}

// A route without a significant digit keeps one zero: both the empty text and 00000 give 0.
INSTANTIATE_TEST_SUITE_P(Table, Stem,
                         ::testing::Values(StemCase{u"00012", u"12"}, StemCase{u"12", u"12"},
                                           StemCase{u"", u"0"}, StemCase{u"00000", u"0"},
                                           StemCase{u"99999", u"99999"}));

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char16_t* route;
    const char16_t* section;
};
class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, FillTheDisplays) {
    Keypad keypad;
    for (int k : GetParam().keys) keypad.press(k);
    EXPECT_EQ(keypad.routeText(), QString::fromUtf16(GetParam().route));
    EXPECT_EQ(keypad.sectionText(), QString::fromUtf16(GetParam().section));
}

constexpr int R = Keypad::kRouteKey;
constexpr int S = Keypad::kSectionKey;

// The section holds three digits and the route five; further digits are dropped. Pressing R or S
// empties that display and leaves the other alone, so R 1 S 2 R 3 ends with route 3 and section 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(KeyCase{"digits_first_go_to_section", {1, 2, 3, 4}, u"", u"123"},
                      KeyCase{"route_holds_five", {R, 1, 2, 3, 4, 5, 6}, u"12345", u""},
                      KeyCase{"route_then_section", {R, 1, 2, S, 1}, u"12", u"1"},
                      KeyCase{"route_key_starts_anew", {R, 9, 9, R, 4}, u"4", u""},
                      KeyCase{"section_key_starts_anew", {5, 5, S, 7}, u"", u"7"},
                      KeyCase{"back_to_route_keeps_section", {R, 1, S, 2, R, 3}, u"3", u"2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keypad, TargetStartsAtTheSection) {
    Keypad keypad;
    EXPECT_EQ(keypad.target(), 0);
    keypad.press(R);
    EXPECT_EQ(keypad.target(), -1);
    keypad.press(S);
    EXPECT_EQ(keypad.target(), 0);
}

}  // namespace
