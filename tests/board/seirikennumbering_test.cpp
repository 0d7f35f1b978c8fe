/*
 * Checks the captions that a numbering mode and a padding flag give the 24 ticket-number labels.
 * Most tests go through Form1::SeirikenNumSet and read the labels, while one calls
 * seirikenNumbering() directly to see the result before it is applied. Label 1 is the special one:
 * depending on the mode it carries a word or nothing in place of a number, with its own font size
 * and height.
 */
#include "board/seirikennumbering.h"
#include "support/boardcontrols.h"

#include "board/form1.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

struct NumberingCase {
    // With pad 1 the numbers are written with two full-width digits, so 1 becomes ０１; with 0 they
    // have no leading zero.
    int mode, pad;
    const char16_t* label1;  // nullptr: label 1 is not written
    const char16_t* label2;
    const char16_t* label24;
    // A first label that holds a number has 17 points at y 18; otherwise it has 13 points and sits
    // two pixels lower, at 20.
    int firstPointSize, firstTop;
};

class Numbering : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering, CaptionsOfTheLabels) {
    const auto& c = GetParam();
    Form1 board;
    board.SeirikenNumSet(c.mode, c.pad);
    const auto text = [&](int i) { return controls(board).lblSeiriNum[size_t(i)]->text(); };
    EXPECT_EQ(text(1), c.label1 ? QString::fromUtf16(c.label1) : QStringLiteral("10"));
    EXPECT_EQ(text(2), QString::fromUtf16(c.label2));
    EXPECT_EQ(text(24), QString::fromUtf16(c.label24));
    EXPECT_EQ(controls(board).lblSeiriNum[1]->font().pointSize(), c.firstPointSize);
    EXPECT_EQ(controls(board).lblSeiriNum[1]->y(), c.firstTop);
    EXPECT_EQ(controls(board).lblSeiriNum[2]->y(), 18);  // the others never move
}

// In modes 2, 6 and 10 the numbers start at 1 on label 2 and end at 23. In modes 5, 9 and 11 label
// 2 shows 2 and label 24 shows 24.
INSTANTIATE_TEST_SUITE_P(Table, Numbering,
                         ::testing::Values(NumberingCase{0, 0, u"１", u"２", u"２４", 17, 18},
                                           NumberingCase{0, 1, u"０１", u"０２", u"２４", 17, 18},
                                           NumberingCase{1, 1, u"００", u"０１", u"２３", 17, 18},
                                           NumberingCase{2, 0, u"な し", u"１", u"２３", 13, 20},
                                           NumberingCase{5, 0, u"無 券", u"２", u"２４", 13, 20},
                                           NumberingCase{6, 1, u"券なし", u"０１", u"２３", 13, 20},
                                           NumberingCase{9, 0, u"券無し", u"２", u"２４", 13, 20},
                                           NumberingCase{10, 0, u"", u"１", u"２３", 13, 20},
                                           NumberingCase{11, 1, u"", u"０２", u"２４", 13, 20}));

// Mode 3 changes the first label's font and height, so a return to mode 0 has to set both again
// and not only the text.
TEST(Numbering, BackToAPlainModeRestoresTheFirstLabel) {
    Form1 board;
    board.SeirikenNumSet(3, 0);
    board.SeirikenNumSet(0, 0);
    EXPECT_EQ(controls(board).lblSeiriNum[1]->text(), QStringLiteral("１"));
    EXPECT_EQ(controls(board).lblSeiriNum[1]->font().pointSize(), 17);
    EXPECT_EQ(controls(board).lblSeiriNum[1]->y(), 18);
}

// Outside 0 to 11 no numbers are produced. Mode -1 leaves the first caption unset, whereas mode 12
// sets it to an empty text in the small size, so the two ends differ.
TEST(Numbering, ModesOutsideTheListTouchOnlyTheFirstLabel) {
    const SeirikenNumbering low = seirikenNumbering(-1, 0);
    EXPECT_TRUE(low.captions.empty());
    EXPECT_FALSE(low.firstCaption);
    EXPECT_EQ(low.firstPointSize, 17);
    const SeirikenNumbering high = seirikenNumbering(12, 0);
    EXPECT_TRUE(high.captions.empty());
    EXPECT_EQ(high.firstCaption, QString());
    EXPECT_EQ(high.firstPointSize, 13);
}

TEST(Numbering, HiddenLabelsStillReceiveTheirCaptions) {
    Form1 board;
    for (int i = 1; i <= 24; ++i) controls(board).lblSeiriNum[size_t(i)]->hide();
    board.SeirikenNumSet(0, 0);
    EXPECT_EQ(controls(board).lblSeiriNum[12]->text(), QStringLiteral("１２"));
}

}  // namespace
