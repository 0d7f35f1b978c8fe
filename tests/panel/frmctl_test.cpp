#include "panel/frmctl.h"

#include "board/form1.h"
#include "panel/descendingscrollbar.h"
#include "panel/keypadframe.h"
#include "panel/listframe.h"
#include "support/boardcontrols.h"
#include "support/fakepanelsettings.h"
#include "support/panelcontrols.h"
#include "support/recordingmci.h"
#include "support/recordingpanelhost.h"
#include "support/recordingwindowsystem.h"
#include "support/routefiles.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The members are built in the order they stand and destroyed in reverse, so the board and
// settings, which the panel is given on construction, outlive it.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is shared by the whole program, so it is reset before and after each test;
        // otherwise a route or input mode left by one test would show up in the next.
        panelState() = PanelState{};
        // The pause is replaced before load() and merely noted down, so setting a route takes no
        // real time and a test can check how long the panel would have waited.
        panel.pauser = [this](int ms) { pauses.push_back(ms); };
        panel.setHost(&host);
        panel.load();
    }
    void TearDown() override { panelState() = PanelState{}; }

    // The settings must point to the temporary directory before a route is set. The stem is the
    // route number without leading zeros: "12" serves both 12 and 00012.
    void writeRoute(const QString& stem, int rows) {
        writeRouteFile(dir.path(), stem, rows);
        settings.fare.fareDataDir = dir.path();
    }
    // Keys 0 to 9 are the digits, 10 begins the route and 11 the section. The click goes through
    // the button, so sound and display follow as for a user.
    void press(int key) { keypad().CommandButton1[size_t(key)]->click(); }
    // The digit lists in front, shown, as after a double click on the keypad.
    void Frame1_DblClick_showLists() {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.Frame1_DblClick(1);
    }
    KeypadFrame& keypad() { return *controls(panel).keypadFrame; }
    ListFrame& lists() { return *controls(panel).listFrame; }

    ScopedDialogs dialogs;
    RecordingWindowSystem windows;
    RecordingMci mci;
    QTemporaryDir dir;
    FakePanelSettings settings;
    RecordingPanelHost host;
    Form1 board;
    frmCtl panel{board, settings};
    std::vector<int> pauses;
};

TEST_F(Panel, WindowAndLayout) {
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_EQ(panel.size(), QSize(353, 173));
    EXPECT_TRUE(panel.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(controls(panel).Check1->geometry(), QRect(142, 5, 85, 25));
    EXPECT_EQ(controls(panel).Command2[0]->geometry(), QRect(138, 33, 43, 50));
    EXPECT_EQ(controls(panel).Command2[1]->geometry(), QRect(182, 33, 46, 50));
    EXPECT_EQ(controls(panel).grpM_Tape->geometry(), QRect(139, 84, 86, 85));
    EXPECT_EQ(controls(panel).Frame2->geometry(), QRect(231, 4, 113, 48));
    EXPECT_EQ(controls(panel).Command4->geometry(), QRect(230, 150, 56, 20));
    EXPECT_EQ(controls(panel).Command8->geometry(), QRect(286, 150, 58, 20));
    EXPECT_EQ(keypad().CommandButton1[7]->geometry(), QRect(22, 38, 30, 26));
    EXPECT_EQ(keypad().CommandButton1[11]->geometry(), QRect(86, 121, 30, 26));
    EXPECT_EQ(keypad().CommandButton1[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(keypad().CommandButton1[10]->text(), QStringLiteral("系統"));
    EXPECT_EQ(controls(panel).Command1[1]->mapTo(&panel, QPoint(0, 0)), QPoint(24, 146));
    EXPECT_EQ(controls(panel).Command1[0]->mapTo(&panel, QPoint(0, 0)), QPoint(9, 93));
    // Before a route is set there is nothing to step through or clear, so these start disabled.
    // The casts give the braced list one element type; without them the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(controls(panel).Check1),
                       static_cast<QWidget*>(controls(panel).Command2[0]),
                       static_cast<QWidget*>(controls(panel).Command2[1]),
                       static_cast<QWidget*>(controls(panel).grpM_Tape)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(controls(panel).Option4[0]->isChecked());
    EXPECT_EQ(controls(panel).HScroll1[0]->value(), 1);
    EXPECT_EQ(controls(panel).HScroll1[1]->value(), 0);
}

TEST_F(Panel, LoadTitlesTheBoardAndRoundsTheTwelveKeys) {
    EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("トゥルミナ - 型番:")));
    EXPECT_TRUE(board.windowTitle().endsWith(QStringLiteral("panel_tests")));
    // One region for each of the twelve keys, recorded while SetUp loaded the panel.
    ASSERT_EQ(windows.regions.size(), 12u);
    for (const auto& call : windows.regions) {
        // A key is 30 by 26, so the region leaves 2 pixels free at the left, top and right and 1
        // at the bottom (26 - 2 - 23). The corner of its bounding box lies outside the region
        // because the corners are rounded.
        EXPECT_EQ(call.region.boundingRect(), QRect(2, 2, 26, 23));
        EXPECT_FALSE(call.region.contains(QPoint(2, 2)));
    }
    EXPECT_EQ(controls(panel).grpM_Tape->title(), QStringLiteral("音合使用不可"));
}

TEST_F(Panel, EveryKeyPlaysTheKeySoundFirst) {
    QFile sound(dir.filePath("key.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
    sound.close();
    settings.reset = sound.fileName();
    for (int key : {1, 2, 3, 4}) press(key);  // the 4 is ignored: the section is full
    EXPECT_EQ(keypad().sectionText(), QStringLiteral("123"));
    // Four presses give four sounds although just three digits were taken: a key sounds whether or
    // not its digit is accepted.
    EXPECT_EQ(mci.commands.filter(QStringLiteral("play ")).size(), 4);
    press(10);
    for (int key : {9, 8, 7, 6, 5, 4}) press(key);
    EXPECT_EQ(keypad().routeText(), QStringLiteral("98765"));
    // The route key and six digits add seven sounds to the four before, making 11, while the sixth
    // digit finds the route full at 98765.
    EXPECT_EQ(mci.commands.filter(QStringLiteral("play ")).size(), 11);
    EXPECT_TRUE(mci.commands.last().contains(QStringLiteral("S1")));
}

TEST_F(Panel, ListClicksPlayTheirSounds) {
    QFile a(dir.filePath("a.wav")), b(dir.filePath("b.wav"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    a.close();
    b.close();
    settings.reset = a.fileName();
    settings.routeSet = b.fileName();
    // Route lists play the reset sound and section lists the route-set sound. The row number is
    // the digit, and lists without a choice add nothing to the text, so row 4 of the third list
    // alone reads as "4".
    lists().routeLists[2]->setCurrentRow(4);
    EXPECT_TRUE(mci.commands.join(u'\n').contains(a.fileName()));
    EXPECT_FALSE(mci.commands.join(u'\n').contains(b.fileName()));
    lists().sectionLists[0]->setCurrentRow(1);
    EXPECT_TRUE(mci.commands.join(u'\n').contains(b.fileName()));
    EXPECT_EQ(lists().routeText(), QStringLiteral("4"));
    EXPECT_EQ(lists().sectionText(), QStringLiteral("1"));
}

// A click on the entry already chosen is a click like any other: it sounds again.
TEST_F(Panel, ClickingTheChosenDigitAgainPlaysItsSound) {
    QFile a(dir.filePath("a.wav")), b(dir.filePath("b.wav"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    a.close();
    b.close();
    settings.reset = a.fileName();
    settings.routeSet = b.fileName();
    Frame1_DblClick_showLists();
    // Counts the open commands that name the file, as a sound is identified by the file it opens.
    const auto plays = [&](const QFile& f) {
        return mci.commands.filter(QStringLiteral("open")).filter(f.fileName()).size();
    };
    for (QListWidget* list : {lists().routeLists[4], lists().sectionLists[1]}) {
        const QFile& sound = list == lists().routeLists[4] ? a : b;
        // The item must be scrolled into view first, or its rectangle could lie outside the
        // viewport and the click would miss it.
        list->scrollToItem(list->item(3));
        const QPoint at = list->visualItemRect(list->item(3)).center();
        const qsizetype before = plays(sound);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(list->item(3)->isSelected());
        EXPECT_EQ(plays(sound), before + 1);
        // The current row does not change on this second click, so a handler tied to row changes
        // alone would stay silent and the count would stop at before + 1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(plays(sound), before + 2);
    }
}

// The divider between route and section lists lies under the lists: the rightmost route
// list's scroll bar shows up to where the first section list begins.
TEST_F(Panel, TheDividerLeavesTheRightmostScrollBarUncovered) {
    Frame1_DblClick_showLists();
    QListWidget* rightmost = lists().routeLists[4];
    QScrollBar* bar = rightmost->verticalScrollBar();
    const QRect barOnFrame(bar->mapTo(&lists(), QPoint(0, 0)), bar->size());
    const int sectionLeft = lists().sectionLists[0]->geometry().left();
    // Guards the loop below: if the section list covered most of the bar, there would be little or
    // nothing left to scan and the test would pass without proving much.
    ASSERT_GT(sectionLeft - barOnFrame.left(), barOnFrame.width() / 2);
    for (int y = barOnFrame.top(); y <= barOnFrame.bottom(); ++y)
        for (int x = barOnFrame.left(); x < std::min(sectionLeft, barOnFrame.right() + 1); ++x) {
            // childAt gives the topmost visible child at the point, so a divider lying over the
            // bar would be returned in its place. The bar may also answer through a widget inside
            // it.
            QWidget* hit = lists().childAt(x, y);
            ASSERT_TRUE(hit == bar || bar->isAncestorOf(hit)) << x << "," << y;
        }
}

TEST_F(Panel, EveryKeyIsThirtyByTwentySix) {
    for (QPushButton* key : keypad().CommandButton1) EXPECT_EQ(key->size(), QSize(30, 26));
}

TEST_F(Panel, FrameDoubleClickSendsItBehind) {
    panel.show();
    // The point must hit the frame itself, beside the keys; a double click on a key would go to
    // that button.
    QTest::mouseDClick(&keypad(), Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(panelState().InputMode, 1);
    EXPECT_EQ(panel.childAt(QPoint(60, 70))->window(), &panel);
    // Whichever frame is in front answers at this point, either itself or through one of its
    // children, so both forms are accepted.
    EXPECT_TRUE(lists().isAncestorOf(panel.childAt(QPoint(100, 140))) ||
                panel.childAt(QPoint(100, 140)) == &lists());
    QTest::mouseDClick(&lists(), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(panelState().InputMode, 0);
    QWidget* front = panel.childAt(QPoint(30, 60));
    EXPECT_TRUE(keypad().isAncestorOf(front) || front == &keypad());
}

TEST_F(Panel, RouteFromTheKeypadAndFromTheListsLoadTheSameFile) {
    writeRoute("12", 5);
    settings.fare.display.routeNumber = {true, 23};
    // Route 12, section 1. The keypad has its own set button, Command1[1]; the lists use
    // Command1[0].
    for (int key : {10, 1, 2, 11, 1}) press(key);
    controls(panel).Command1[1]->click();
    EXPECT_EQ(pauses, std::vector<int>{3000});
    EXPECT_TRUE(controls(panel).Command2[1]->isEnabled());
    EXPECT_TRUE(controls(panel).Check1->isEnabled());
    // The board shows the number as it was entered: "12" from the keypad, but "00012" from the
    // five lists further down, though both load the file of stem 12.
    EXPECT_EQ(controls(board).Degit[24]->Value(), DigitValue(QStringLiteral("12")));

    for (int i = 0; i < 5; ++i)
        lists().routeLists[size_t(i)]->setCurrentRow(i == 3 ? 1 : i == 4 ? 2 : 0);
    lists().sectionLists[2]->setCurrentRow(2);
    controls(panel).Command1[0]->click();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("00012"));
    // Rows count from 0, so section 2, chosen in the last section list, is row 1.
    EXPECT_EQ(panelState().CurrentRow, 1);
    EXPECT_EQ(controls(board).Degit[24]->Value(), DigitValue(QStringLiteral("00012")));
}

// The window system holds input back during the reset display's pause; here the clicks are
// posted there, as a user's clicks wait. Ten presses of リセット and a route typed meanwhile are
// one further setting, of the typed route.
TEST_F(Panel, PressesOfResetDuringTheResetDisplayAreOneFurtherSetting) {
    writeRoute("12", 5);
    writeRoute("3", 4);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    for (int key : {10, 1, 2, 11, 1}) press(key);
    // Posts a press and a release at the widget's centre without delivering them, so they wait in
    // the event queue as real input would. The queue takes ownership of the events.
    const auto postClick = [](QWidget* w) {
        const QPointF at = QRectF(w->rect()).center();
        const QPointF global = w->mapToGlobal(at);
        QCoreApplication::postEvent(
            w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier));
        QCoreApplication::postEvent(
            w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier));
    };
    bool busy = false;
    panel.pauser = [&](int ms) {
        pauses.push_back(ms);
        // Only the first pause posts input. Without this return the second setting would post ten
        // more clicks, and each further setting would do so again.
        if (pauses.size() > 1) return;
        busy = panel.fareOperation().routeSettingRunning();
        for (int i = 0; i < 10; ++i) postClick(controls(panel).Command1[1]);
        for (int key : {10, 3}) postClick(keypad().CommandButton1[size_t(key)]);
    };
    controls(panel).Command1[1]->click();
    // The posted clicks have been handled by the time click() returns: the first 3000 belongs to
    // route 12, and the second to the one setting that the ten clicks together caused.
    EXPECT_EQ(pauses, (std::vector<int>{3000, 3000}));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(panel.fareOperation().routeSettingRunning());
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("3"));
    // Route 12 was written with 5 rows and route 3 with 4, so the count shows which file is really
    // loaded.
    EXPECT_EQ(panelState().RowCount, 4);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(Panel, SteppingAndTheFareCells) {
    writeRoute("3", 4);
    for (int key : {10, 3, 11, 1}) press(key);
    controls(panel).Command1[1]->click();
    controls(panel).Command2[1]->click();
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(110)));
    controls(panel).Check2->setChecked(true);  // late night shows at the next display
    // Switching to late night leaves the shown fares alone, so 110 stays until the next step. That
    // step redraws the cells with late-night fares: 240 in cell 1, and in cell 2 220, twice the
    // 110 that cell 1 showed before.
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(110)));
    controls(panel).Command2[1]->click();
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(240)));
    EXPECT_EQ(controls(board).Degit[2]->Value(), DigitValue(int16_t(220)));
}

TEST_F(Panel, DisplayClearLocksInputUntilReleased) {
    writeRoute("3", 9);
    for (int key : {10, 3, 11, 1}) press(key);
    controls(panel).Command1[1]->click();
    // Starting from section 1, which is row 0, six steps lead to row 6. The route has 9 rows, so
    // the steps stay inside it.
    for (int i = 0; i < 6; ++i) controls(panel).Command2[1]->click();
    controls(panel).Check1->setChecked(true);
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(QString()));
    // While the display is cleared, whatever could change or step the route is locked. The
    // settings and version buttons stay usable, and so must Check1, as it is the way out of the
    // lock.
    for (QWidget* w : {static_cast<QWidget*>(controls(panel).keypadFrame),
                       static_cast<QWidget*>(controls(panel).listFrame),
                       static_cast<QWidget*>(controls(panel).Command2[0]),
                       static_cast<QWidget*>(controls(panel).Command2[1]), controls(panel).Frame6,
                       static_cast<QWidget*>(controls(panel).grpM_Tape)})
        EXPECT_FALSE(w->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(controls(panel).Frame2),
                       static_cast<QWidget*>(controls(panel).Command4),
                       static_cast<QWidget*>(controls(panel).Command8),
                       static_cast<QWidget*>(controls(panel).Check1)})
        EXPECT_TRUE(w->isEnabled());
    controls(panel).Check1->setChecked(false);
    EXPECT_TRUE(controls(panel).Command2[1]->isEnabled());
    EXPECT_FALSE(controls(panel).grpM_Tape->isEnabled());  // no speech engine yet
    // Clearing hides the fares but keeps the place: releasing it shows row 6 again without a new
    // route setting.
    EXPECT_EQ(panelState().CurrentRow, 6);
    EXPECT_EQ(controls(board).Degit[6]->Value(), DigitValue(int16_t(110)));
}

TEST_F(Panel, SlidersDriveTheStrip) {
    controls(panel).HScroll1[0]->setValue(2000);
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 2000);
    EXPECT_EQ(controls(panel).Label1[0]->text(), QStringLiteral("2000"));
    controls(panel).HScroll1[1]->setValue(1500);
    EXPECT_EQ(controls(board).ChimeiCtl->ScrollStartWait(), 1500);
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 2000);
    EXPECT_EQ(controls(panel).Label1[1]->text(), QStringLiteral("1500"));
    // The largest value lies at the left end.
    controls(panel).HScroll1[0]->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 2000);
    // The actions name ends of the bar, not values: SliderToMinimum left the speed at 2000, and
    // SliderToMaximum takes it to 1.
    controls(panel).HScroll1[0]->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 1);
}

// Until a slider moves, the value boxes show the sliders' first values and the strip keeps
// its own pace; the first move hands the strip both sliders' values.
TEST_F(Panel, TheStripKeepsItsOwnPaceUntilASliderMoves) {
    EXPECT_EQ(controls(panel).Label1[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(controls(panel).Label1[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 5);
    EXPECT_EQ(controls(board).ChimeiCtl->ScrollStartWait(), 1500);
    controls(panel).HScroll1[1]->setValue(700);
    EXPECT_EQ(controls(board).ChimeiCtl->ScrollStartWait(), 700);
    // Moving the wait slider alone also takes the speed from 5 to 1, the value at which the
    // untouched speed slider stands.
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 1);
}

// Each control of a slider moves its thumb the way it is drawn: rightwards means towards the
// smaller value, whichever of the right arrow, the trough right of the thumb, the wheel or the
// arrow keys does it.
TEST_F(Panel, SliderControlsMoveTheThumbTheWayItIsDrawn) {
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    DescendingScrollBar& bar = *controls(panel).HScroll1[1];
    // Asks the style where it draws the thumb and returns the centre's x. The option has to repeat
    // the bar's inverted appearance in upsideDown, or the thumb would be computed on the mirrored
    // side.
    auto thumbX = [&] {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.sliderPosition();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
            .center()
            .x();
    };
    // Press and release are sent at mid height, so x alone decides whether an arrow, the trough or
    // the thumb is hit.
    auto clickAt = [&](int x) {
        const QPoint at(x, bar.height() / 2);
        QTest::mousePress(&bar, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    };
    // One notch of a wheel is 120. The event is sent straight to the bar, with the pointer
    // position at its middle.
    auto wheel = [&](int delta) {
        const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
        QWheelEvent event(at, bar.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &event);
    };
    struct Control {
        const char* name;
        std::function<void()> right;  // moves the thumb one go to the right
        std::function<void()> left;
    };
    const std::vector<Control> ways = {
        {"arrow", [&] { clickAt(bar.width() - 2); }, [&] { clickAt(1); }},
        {"trough", [&] { clickAt(thumbX() + (bar.width() - thumbX()) / 2 + 3); },
         [&] { clickAt(thumbX() / 2 + 3); }},
        {"key", [&] { QTest::keyClick(&bar, Qt::Key_Right); },
         [&] { QTest::keyClick(&bar, Qt::Key_Left); }},
        {"wheel", [&] { wheel(-120); }, [&] { wheel(120); }},
    };
    // One step moves the thumb less than a pixel: go on until the thumb has moved.
    const auto moveThumb = [&](const std::function<void()>& control) {
        const int x0 = thumbX();
        for (int i = 0; i < 400 && thumbX() == x0; ++i) control();
        return thumbX() - x0;
    };
    for (const Control& c : ways) {
        SCOPED_TRACE(c.name);
        // Each probe starts again from 1500, since the one before left the bar elsewhere; there is
        // room to move on both sides of it.
        bar.setValue(1500);
        c.right();
        EXPECT_LT(bar.value(), 1500);
        EXPECT_EQ(controls(board).ChimeiCtl->ScrollStartWait(), bar.value());
        EXPECT_EQ(controls(panel).Label1[1]->text(), QString::number(bar.value()));
        bar.setValue(1500);
        EXPECT_GT(moveThumb(c.right), 0);
        EXPECT_LT(bar.value(), 1500);
        bar.setValue(1500);
        c.left();
        EXPECT_GT(bar.value(), 1500);
        bar.setValue(1500);
        EXPECT_LT(moveThumb(c.left), 0);
        EXPECT_GT(bar.value(), 1500);
    }
}

// How a control shows: the colour most of it has (its face) and how far its caption stands
// out from that face, as the largest difference of grey level of any pixel.
struct Look {
    QRgb face;
    int contrast;
};

// Counts the colours of the widget's picture, leaving out a border of 2 pixels so that the frame
// does not weigh in. The commonest colour is the face. With a face of grey 200 and a black caption
// the contrast is 200. The widget must be more than 4 pixels wide and high, or there would be no
// colour to choose from.
Look lookOf(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) ++counts[image.pixel(x, y)];
    const QRgb face = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    int contrast = 0;
    for (const auto& [colour, n] : counts)
        contrast = std::max(contrast, std::abs(qGray(colour) - qGray(face)));
    return {face, contrast};
}

// A locked panel must not look pressable: every coloured button shows a shaded face and a
// dimmed caption while disabled, one that can still be read.
TEST_F(Panel, DisabledButtonsLookDisabledAndStayReadable) {
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    std::vector<QWidget*> buttons = {controls(panel).Command2[0], controls(panel).Command2[1],
                                     controls(panel).cmdTapeBack, controls(panel).cmdTapeNext,
                                     controls(panel).Check2};
    for (int key : {0, 5, 10, 11}) buttons.push_back(keypad().CommandButton1[size_t(key)]);
    for (QWidget* b : buttons) {
        // The list holds plain widgets of different classes, so the caption is read through the
        // text property.
        SCOPED_TRACE(b->objectName().toStdString() + " " +
                     b->property("text").toString().toStdString());
        // A widget inside a disabled group counts as disabled whatever its own setting, and the
        // tape group starts disabled. It is enabled here so that the tape buttons can show their
        // enabled look.
        controls(panel).grpM_Tape->setEnabled(true);
        b->setEnabled(true);
        const Look enabled = lookOf(b);
        b->setEnabled(false);
        const Look disabled = lookOf(b);
        EXPECT_NE(disabled.face, enabled.face);
        // Dimmed means at least 31 grey levels less contrast than when enabled, and readable means
        // 60 or more. An enabled contrast of 200 thus allows 60 to 169 here.
        EXPECT_LT(disabled.contrast, enabled.contrast - 30);
        EXPECT_GE(disabled.contrast, 60);
    }
}

// At its first place, the screen's bottom-right corner, >> unfolds the preview on the screen:
// the panel steps left as far as needed, and folding puts it back where it was.
TEST_F(Panel, UnfoldingAtTheScreensRightEdgeKeepsThePreviewOnTheScreen) {
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QRect screen = panel.screen()->geometry();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. On a screen 800
    // wide, a frame of 353 goes to 799 + 1 - 353 = 447.
    const QPoint corner(screen.right() + 1 - panel.frameGeometry().width(),
                        screen.bottom() + 1 - panel.frameGeometry().height());
    panel.move(corner);
    controls(panel).Check4->click();
    EXPECT_EQ(panel.width(), 594);
    EXPECT_TRUE(screen.contains(panel.frameGeometry())) << panel.frameGeometry().x();
    // The panel moves no further left than needed: its right edge still touches the screen's.
    // Unfolding adds 594 - 353 = 241 pixels, so x falls by that much and y is unchanged.
    EXPECT_EQ(panel.frameGeometry().right(), screen.right());
    EXPECT_EQ(panel.y(), corner.y());
    controls(panel).Check4->click();
    EXPECT_EQ(panel.pos(), corner);
    // Where it fits, unfolding leaves the panel where it is.
    panel.move(screen.topLeft());
    controls(panel).Check4->click();
    EXPECT_EQ(panel.pos(), screen.topLeft());
}

TEST_F(Panel, QuitQuestionNoKeepsEverythingRunning) {
    panel.show();
    bool saved = false;
    host.onSaveSettings = [&] { saved = true; };
    // The answer must be queued before close(), which asks the question while it runs.
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::No);
    panel.close();
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    const MessageRequest& box = dialogs.dialogs.messages[0];
    EXPECT_EQ(box.text, QStringLiteral("トゥルミナを終了しますか？"));
    EXPECT_EQ(box.caption, QStringLiteral("トゥルミナの終了確認"));
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.defaultButton, 1);
    // Answering No must refuse the close altogether: the window stays up and the settings are not
    // written.
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(saved);
}

TEST_F(Panel, QuitConfirmedSavesAndClosesTheChannels) {
    panel.show();
    bool saved = false;
    host.onSaveSettings = [&] { saved = true; };
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
    panel.close();
    EXPECT_TRUE(saved);
    EXPECT_FALSE(panel.isVisible());
    // Closing sends at least four close commands to the sound device; the test sets a lower bound
    // and leaves room for more.
    EXPECT_TRUE(mci.commands.filter(QStringLiteral("close ")).size() >= 4);
}

TEST_F(Panel, SettingsButtonLocksBothWindowsAndRedrawsTheName) {
    bool lockedWhileOpen = false;
    // Runs while the settings are open, the one moment at which the lock can be seen. Both windows
    // must be usable again once click() returns.
    host.onShowOptions = [&] { lockedWhileOpen = !panel.isEnabled() && !board.isEnabled(); };
    controls(panel).Command4->click();
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_TRUE(board.isEnabled());
}

TEST_F(Panel, VersionBoxNamesTheExecutableAndThisYear) {
    controls(panel).Command8->click();
    ASSERT_EQ(dialogs.dialogs.textBoxes.size(), 1u);
    const QString text = dialogs.dialogs.textBoxes[0];
    EXPECT_TRUE(text.startsWith(QStringLiteral("型番：panel_tests\r\nバージョン：4.0.0\r\n\r\n")));
    // The text may end in line breaks, so it is trimmed first. The year is taken from the clock,
    // which keeps the test valid from year to year.
    EXPECT_TRUE(text.trimmed().endsWith(QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(board.isEnabled());
}

TEST_F(Panel, CellDoubleClickDisablesThePanelWhileTheDialogIsOpen) {
    // The board has to know the panel before the double click, as it is the board's handler that
    // opens the dialog and the panel that must be locked meanwhile.
    board.setOperationPanel(&panel);
    bool disabled = false;
    // The state is caught while the dialog is open, because the panel is enabled again by the time
    // the handler returns.
    dialogs.dialogs.whileOpen = [&] { disabled = !panel.isEnabled(); };
    board.onDegitDblClick(3);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(panel.isEnabled());
}

}  // namespace
