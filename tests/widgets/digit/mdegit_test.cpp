/*
 * Exercises the digit cell widget through its setters, its painted surface and its stored
 * properties. What is lit is judged from the pixels of surface(), which litPositions condenses
 * into a string such as "..#". Setting a format property changes the stored value only; the
 * picture follows with the next value, colour or dialog result, so the tests set the format first.
 * Loading from a property bag skips the range checks that the setters apply, which lets some tests
 * reach states the setters rule out.
 */
#include "widgets/digit/mdegit.h"

#include "platform/units.h"
#include "support/scripteddialogs.h"
#include "widgets/common/propertybag.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

// A fare cell as the board has it: 3 digits, size 2, style 1.
std::unique_ptr<M_Degit> fareCell() {
    // Size class 2 is 19 × 29 pixels a digit, so this cell measures 57 × 29; the pixel positions
    // in the tests below rest on that.
    auto cell = std::make_unique<M_Degit>();
    cell->setKeta(3);
    cell->setDegitSize(2);
    cell->setDegitStyle(1);
    return cell;
}

// Positions lit in the lit colour, from the left: the lit colour is the only one that can
// appear in a position's middle band besides the unlit and background colours.
QString litPositions(const M_Degit& cell) {
    const QImage& image = cell.surface();
    // Divides by Keta, so the cell must have at least one digit: 57 / 3 gives 19 pixels a
    // position.
    const int per = image.width() / cell.Keta();
    const QRgb lit = bgrToColor(cell.DegitForeColor()).rgb();
    QString out;
    for (int p = 0; p < cell.Keta(); ++p) {
        bool any = false;
        for (int y = 0; y < image.height() && !any; ++y)
            for (int x = p * per; x < (p + 1) * per && !any; ++x) any = image.pixel(x, y) == lit;
        out += any ? u'#' : u'.';
    }
    return out;
}

TEST(M_Degit, NewInstanceValues) {
    M_Degit cell;
    EXPECT_EQ(cell.BaseForeColor(), 0x969696);
    EXPECT_EQ(cell.DegitForeColor(), 0x72D2F8);
    EXPECT_EQ(cell.BackColor(), 0x808080);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.Value(), DigitValue(int16_t(0)));
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.size(), QSize(52, 20));  // 780 × 300 twips
    // Created blank: the surface is its background until the first redraw.
    EXPECT_EQ(cell.surface().pixel(26, 10), bgrToColor(0x808080).rgb());
}

TEST(M_Degit, KetaAndSizeResize) {
    M_Degit cell;
    // Every change resizes to keta times the digit's width: 3 × 19 = 57. The refused 16 falls back
    // to 4 digits, 4 × 19 = 76, and the refused size 7 to class 0, 4 × 13 = 52.
    cell.setDegitSize(2);
    cell.setKeta(3);
    EXPECT_EQ(cell.size(), QSize(57, 29));
    cell.setKeta(16);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.size(), QSize(76, 29));
    cell.setKeta(0);
    EXPECT_EQ(cell.Keta(), 4);
    cell.setDegitSize(7);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.size(), QSize(52, 20));
}

TEST(M_Degit, FormatSettersApplyTheirRulesAndDoNotRedraw) {
    auto cell = fareCell();
    cell->setValue(DigitValue(int16_t(5)));
    // A QImage copy shares its data until one side is painted on, so this keeps the old picture
    // even if the cell redraws.
    const QImage before = cell->surface();
    cell->setFillZero(9);
    EXPECT_EQ(cell->FillZero(), 3);
    cell->setZeroMode(5);
    EXPECT_EQ(cell->ZeroMode(), 0);
    cell->setShift(5);
    EXPECT_EQ(cell->Shift(), 2);
    EXPECT_EQ(cell->surface(), before);
    // Back to no shift, so that 5 padded to three digits shows as "005" and lights every position.
    cell->setShift(0);
    // The colour is the one already set; the setter has to redraw even so.
    cell->setDegitForeColor(cell->DegitForeColor());  // a colour redraws with the new format
    EXPECT_EQ(litPositions(*cell), QStringLiteral("###"));
}

TEST(M_Degit, EverySetterNotifies) {
    M_Degit cell;
    // Created after the cell, so it counts the three calls below and nothing from construction.
    QSignalSpy spy(&cell, &M_Degit::propertyChanged);
    cell.setFillZero(1);
    cell.setUserSet(false);
    cell.setValue(DigitValue(int16_t(3)));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("FillZero"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("UserSet"));
    EXPECT_EQ(spy.at(2).at(0).toString(), QStringLiteral("Value"));
}

struct ShownCase {
    DigitValue value;
    int16_t zeroMode, fillZero, shift;
    // One character a position from the left, '#' lit and '.' unlit, as litPositions returns it.
    const char* positions;
};

class Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Shown, LitPositionsOnTheSurface) {
    auto cell = fareCell();
    cell->setZeroMode(GetParam().zeroMode);
    cell->setFillZero(GetParam().fillZero);
    cell->setShift(GetParam().shift);
    // Must come last: the format setters above do not redraw, and this call paints with all three
    // of them.
    cell->setValue(GetParam().value);
    EXPECT_EQ(litPositions(*cell), QString::fromLatin1(GetParam().positions));
}

// The same rules as litText, seen on the surface: 123 shifted by 1 reads "23 " and gives "##.", -1
// takes two positions, and 1234 loses its first digit and fills all three. A space stays dark even
// in zero mode 3.
INSTANTIATE_TEST_SUITE_P(Table, Shown,
                         ::testing::Values(ShownCase{int16_t(0), 0, 0, 0, "..."},
                                           ShownCase{int16_t(0), 1, 0, 0, "..#"},
                                           ShownCase{int16_t(5), 0, 3, 0, "###"},
                                           ShownCase{int16_t(123), 0, 0, 1, "##."},
                                           ShownCase{int16_t(1234), 0, 0, 0, "###"},
                                           ShownCase{int16_t(-1), 0, 0, 0, ".##"},
                                           ShownCase{u" ", 3, 0, 0, "..."}));

TEST(M_Degit, BlankPositionsShowOnlyTheUnlitEight) {
    auto blank = fareCell();
    blank->setValue(DigitValue(QString()));
    auto one = fareCell();
    one->setValue(DigitValue(int16_t(1)));
    // Positions are 19 pixels wide, so the first two cover x from 0 to 37 and the one showing 1
    // starts at 38.
    const QImage b = blank->surface();
    const QImage o = one->surface();
    // The two left positions are pixel for pixel the unlit cell.
    EXPECT_EQ(b.copy(0, 0, 38, 29), o.copy(0, 0, 38, 29));
    EXPECT_NE(b.copy(38, 0, 19, 29), o.copy(38, 0, 19, 29));
    // And the unlit "8" shows: its colour is on the surface.
    bool unlitShows = false;
    for (int x = 0; x < 19 && !unlitShows; ++x)
        for (int y = 0; y < 29 && !unlitShows; ++y)
            unlitShows = b.pixel(x, y) == bgrToColor(0x969696).rgb();
    EXPECT_TRUE(unlitShows);
}

TEST(M_Degit, LitDigitLiesExactlyOverTheUnlitEight) {
    // An "8" lit in every position covers every unlit pixel: lit and unlit share one place.
    auto cell = fareCell();
    // The text is as long as keta, so no position is left without an "8" of its own.
    cell->setValue(DigitValue(u"888"));
    const QImage& image = cell->surface();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), bgrToColor(0x969696).rgb()) << x << "," << y;
}

TEST(M_Degit, ResetDegitLightsEverythingAndKeepsTheFormat) {
    auto cell = fareCell();
    cell->setFillZero(3);
    cell->setZeroMode(1);
    cell->setShift(1);
    // The test pattern bypasses the format: a shift of 1 would turn "888" into "88 " and leave the
    // last position dark, yet all three must light. The value itself is replaced, by one "8" for
    // each digit or by empty text.
    cell->ResetDegit(true);
    EXPECT_EQ(litPositions(*cell), QStringLiteral("###"));
    EXPECT_EQ(cell->Value(), DigitValue(u"888"));
    EXPECT_EQ(cell->FillZero(), 3);
    EXPECT_EQ(cell->ZeroMode(), 1);
    EXPECT_EQ(cell->Shift(), 1);
    cell->ResetDegit(false);
    EXPECT_EQ(litPositions(*cell), QStringLiteral("..."));
    EXPECT_EQ(cell->Value(), DigitValue(QString()));
}

TEST(M_Degit, ShowSetDlgStoresTheDialogsValuesWhateverTheResult) {
    ScopedDialogs scoped;
    auto cell = fareCell();
    cell->setValue(DigitValue(int16_t(5)));
    // Values outside the setter rules are stored as the dialog left them.
    scoped.dialogs.digitFormatAnswers.push_back({0, 1, 7, 2});
    // The scripted answer holds the result, zero mode, shift and fill, in that order. The result 0
    // comes back to the caller, but the other three are stored and drawn all the same.
    EXPECT_EQ(cell->ShowSetDlg(), 0);
    EXPECT_EQ(cell->ZeroMode(), 1);
    EXPECT_EQ(cell->Shift(), 7);
    EXPECT_EQ(cell->FillZero(), 2);
    ASSERT_EQ(scoped.dialogs.digitFormatCalls.size(), 1u);
    EXPECT_EQ(scoped.dialogs.digitFormatCalls[0].keta, 3);
    // A shift of 7 moves everything out: all unlit after the redraw.
    EXPECT_EQ(litPositions(*cell), QStringLiteral("..."));
    scoped.dialogs.digitFormatAnswers.push_back({1, 0, 0, 3});
    // With the shift back at 0 and a fill of 3, the value 5 set at the start shows again.
    EXPECT_EQ(cell->ShowSetDlg(), 1);
    EXPECT_EQ(litPositions(*cell), QStringLiteral("###"));  // 005
}

TEST(M_Degit, ShowSetDlgCancelledKeepsTheFormat) {
    ScopedDialogs scoped;
    auto cell = fareCell();
    cell->setFillZero(2);
    // No answer was queued, so the dialog reports something other than 1 and the fill of 2 must
    // survive.
    EXPECT_NE(cell->ShowSetDlg(), 1);
    EXPECT_EQ(cell->FillZero(), 2);
}

TEST(M_Degit, KetaOutsideTheRulesDrawsNothing) {
    M_Degit cell;
    PropertyBag bag;
    // A keta of 0 can be had only by loading it, since setKeta would turn it into 4. The last
    // argument is the default that goes with the entry.
    bag.write(QStringLiteral("Keta"), qint16(0), qint16(4));
    cell.readProperties(bag);
    // Whole images are compared because litPositions would divide by the keta of 0.
    const QImage before = cell.surface();
    cell.setValue(DigitValue(int16_t(12)));
    EXPECT_EQ(cell.surface(), before);
}

TEST(M_Degit, DoubleClickRaisesDblClick) {
    M_Degit cell;
    QSignalSpy spy(&cell, &M_Degit::DblClick);
    QTest::mouseDClick(&cell, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST(M_Degit, PersistedEntriesSkipDefaultsAndReadBackWithoutRules) {
    auto cell = fareCell();
    cell->setFillZero(2);
    cell->setValue(DigitValue(12.5));
    PropertyBag bag;
    cell->writeProperties(bag);
    // ZeroMode, Shift and the colours were left at their defaults and therefore leave no entry.
    EXPECT_EQ(bag.names(), (QStringList{"FillZero", "Keta", "DegitSize", "DegitStyle", "Value"}));

    PropertyBag odd;
    // 9 would be cut down by setShift, so reading it back unchanged shows that no rule is applied
    // on loading.
    odd.write(QStringLiteral("Shift"), qint16(9), qint16(0));
    odd.write(QStringLiteral("Keta"), qint16(3), qint16(4));
    odd.write(QStringLiteral("Value"), QVariant(QStringLiteral("7")),
              QVariant::fromValue<qint16>(0));
    M_Degit loaded;
    // Still 52 × 20, the size for four digits; setKeta(3) would have made it 39 wide.
    const QSize sizeBefore = loaded.size();
    loaded.readProperties(odd);
    EXPECT_EQ(loaded.Shift(), 9);  // no range rule
    EXPECT_EQ(loaded.Keta(), 3);
    EXPECT_EQ(loaded.size(), sizeBefore);  // no resize
    // The entry was a string and stays text; it is not turned into the number 7.
    EXPECT_EQ(loaded.Value(), DigitValue(u"7"));
    // The decimal form of 0x72D2F8, the colour a new cell starts with.
    EXPECT_EQ(loaded.DegitForeColor(), 7525112);  // missing entry reads as default
}

}  // namespace
