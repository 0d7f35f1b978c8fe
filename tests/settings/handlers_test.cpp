// The options dialog's own handlers: enabling rules, choosers through the dialog seam, the
// colour buttons with their one custom-colour table, the date, the clear and OK buttons.
#include "options/frmoption.h"
#include "optionsdoubles.h"
#include "settings/settingsstore.h"
#include "support/optionscontrols.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Members are built in declaration order and destroyed in reverse, so the store exists before the
// dialog that takes it and outlives it. colors is a reference to the store's own table, not a
// copy, which lets a test compare table addresses. GoogleTest builds a new fixture per test, so
// changes made in one do not reach the next.
class Handlers : public ::testing::Test {
protected:
    SettingsStore store;
    CustomColors& colors = store.customColors();
    frmOption dialog{store};
};

const QChar NUL(u'\0');

// One row pairs a switch in Check3 with the controls it governs. Check3 and Combo4 are numbered
// separately, so the bool says which array an index belongs to: {4, true} is Check3[4], while {4,
// false} is Combo4[4].
struct InfoRule {
    int check;
    std::vector<std::pair<int, bool>> toggled;  // (index, is a check box) of the set's controls
};

class InfoDigitRules : public Handlers, public ::testing::WithParamInterface<InfoRule> {};

TEST_P(InfoDigitRules, CheckBoxEnablesItsListsWhichKeepTheirValues) {
    const OptionsControls page = controls(dialog);
    // From here on the name controls means this list of widgets and hides the helper function of
    // the same name, so page has to be fetched before it. The lambda runs at once and resolves the
    // row's indexes to widgets.
    const auto controls = [&] {
        std::vector<QWidget*> out;
        for (auto [index, isCheck] : GetParam().toggled)
            out.push_back(isCheck ? static_cast<QWidget*>(page.Check3[size_t(index)])
                                  : page.Combo4[size_t(index)]);
        return out;
    }();
    for (QWidget* w : controls) EXPECT_FALSE(w->isEnabled());
    page.Check3[size_t(GetParam().check)]->setChecked(true);
    for (QWidget* w : controls) EXPECT_TRUE(w->isEnabled());
    // The lists are changed while enabled, so the later check can tell disabling from resetting.
    // Index 9 needs at least ten entries in each list; with fewer, the value would not read back
    // as 9.
    for (auto [index, isCheck] : GetParam().toggled)
        if (!isCheck) page.Combo4[size_t(index)]->setCurrentIndex(9);
    page.Check3[size_t(GetParam().check)]->setChecked(false);
    for (QWidget* w : controls) EXPECT_FALSE(w->isEnabled());
    for (auto [index, isCheck] : GetParam().toggled) {
        if (!isCheck) {
            EXPECT_EQ(page.Combo4[size_t(index)]->currentIndex(), 9);
        }
    }
    // The other check boxes' lists are left alone.
    int enabled = 0;
    // The count runs over the whole of Combo4, not just this row's lists, so a list belonging to
    // another switch that had been enabled by mistake would make the sum non-zero.
    for (QComboBox* c : page.Combo4) enabled += c->isEnabled() ? 1 : 0;
    EXPECT_EQ(enabled, 0);
}

// Check3[4] has no row as a switch: it appears only as a control governed by Check3[0], next to
// Combo4[0]. Switch 3 is the one that governs two lists.
INSTANTIATE_TEST_SUITE_P(Table, InfoDigitRules,
                         ::testing::Values(InfoRule{0, {{0, false}, {4, true}}},
                                           InfoRule{1, {{1, false}}}, InfoRule{2, {{2, false}}},
                                           InfoRule{3, {{3, false}, {4, false}}}));

// Check3[0] is set first because, by the table above, it enables both Combo4[0] and Check3[4].
// Checking Check3[4] afterwards must leave both enabled, as it is not a switch for anything
// checked here.
TEST_F(Handlers, CountingFromZeroTogglesNothing) {
    const OptionsControls page = controls(dialog);
    page.Check3[0]->setChecked(true);
    page.Check3[4]->setChecked(true);
    EXPECT_TRUE(page.Combo4[0]->isEnabled());
    EXPECT_TRUE(page.Check3[4]->isEnabled());
}

TEST_F(Handlers, TicketNumberSwitchOpensItsFrame) {
    const OptionsControls page = controls(dialog);
    // The value is written before the frame is opened and read again after it has been closed, so
    // it has to survive both changes of state.
    dialog.write(Setting::SeirikenNumMode, int16_t(4));
    // The click goes through real mouse events, and each one flips the box. The test relies on
    // Check1 starting unchecked: the first click opens the frame and the second closes it.
    QTest::mouseClick(page.Check1, Qt::LeftButton);
    EXPECT_TRUE(page.Frame3->isEnabled());
    EXPECT_TRUE(page.Command5[1]->isEnabled());
    QTest::mouseClick(page.Check1, Qt::LeftButton);
    EXPECT_FALSE(page.Frame3->isEnabled());
    // Qt also reports a widget as disabled when one of its ancestors is, so this holds whether the
    // list is disabled itself or through a parent.
    EXPECT_FALSE(page.Combo2->isEnabled());
    EXPECT_EQ(dialog.read(Setting::SeirikenNumMode), SettingValue(int16_t(4)));
}

TEST_F(Handlers, IndividualPanelsShowThePictureFramesAndAutomaticHidesThem) {
    const OptionsControls page = controls(dialog);
    // The dialog is not shown here, so isVisible() would be false throughout. isVisibleTo() asks
    // instead whether the widget would appear if the given ancestor were shown, which isolates the
    // handler's own show and hide calls.
    QWidget* const pageFrame = page.Frame1[1];
    controls(dialog).Option1[1]->setChecked(true);
    // The path is entered before the frames are shown and compared again at the end, after they
    // have been hidden, to prove that hiding does not clear it.
    page.txtSelectPanel[1]->setText(QStringLiteral("/pictures/on1.bmp"));
    QTest::mouseClick(page.Option3[1], Qt::LeftButton);
    for (QGroupBox* f : page.Frame6) {
        EXPECT_TRUE(f->isVisibleTo(pageFrame));
        EXPECT_TRUE(f->isEnabled());
    }
    // A choice inside a frame leaves the frames as they are.
    QTest::mouseClick(page.Option3[2], Qt::LeftButton);
    EXPECT_TRUE(page.Frame6[1]->isVisibleTo(pageFrame));
    // A chosen option reads back as int16 -1, not 1. Both settings being -1 at the same time shows
    // that picking a source inside a frame does not release the choice that opened the frames.
    EXPECT_EQ(dialog.read(Setting::PanelOn1User), SettingValue(int16_t(-1)));
    EXPECT_EQ(dialog.read(Setting::PanelIndividual), SettingValue(int16_t(-1)));
    QTest::mouseClick(page.Option3[0], Qt::LeftButton);
    for (QGroupBox* f : page.Frame6) {
        EXPECT_FALSE(f->isVisibleTo(pageFrame));
        EXPECT_FALSE(f->isEnabled());
    }
    EXPECT_EQ(page.txtSelectPanel[1]->text(), QStringLiteral("/pictures/on1.bmp"));
}

TEST_F(Handlers, PreviewSwitchShowsPluginAndDateFrames) {
    const OptionsControls page = controls(dialog);
    QWidget* const pageFrame = page.Frame1[5];
    // Entered while the switch has not yet been turned on and read back after it has gone on and
    // off again, so neither direction may erase the path.
    page.txtSeiriPlgDir->setText(QStringLiteral("/plugins/a.4SP"));
    page.chkUseSeiriPrev->setChecked(true);
    for (QGroupBox* f : {page.Frame10, page.Frame7}) {
        EXPECT_TRUE(f->isVisibleTo(pageFrame));
        EXPECT_TRUE(f->isEnabled());
    }
    page.chkUseSeiriPrev->setChecked(false);
    for (QGroupBox* f : {page.Frame10, page.Frame7}) {
        EXPECT_FALSE(f->isVisibleTo(pageFrame));
        EXPECT_FALSE(f->isEnabled());
    }
    EXPECT_EQ(dialog.read(Setting::SeirikenPluginPath),
              SettingValue(QStringLiteral("/plugins/a.4SP")));
}

TEST_F(Handlers, SoundButtonsBringTheirSubPageToTheFront) {
    const OptionsControls page = controls(dialog);
    QWidget* const pageFrame = page.Frame1[4];
    // The starting state is pinned first: sub-page 1 is in front. Clicking Option5[0] is therefore
    // a real change, and the two visibility checks after it are the exact reverse of these.
    EXPECT_TRUE(page.Option5[1]->isChecked());
    EXPECT_TRUE(page.Frame2[1]->isVisibleTo(pageFrame));
    EXPECT_FALSE(page.Frame2[0]->isVisibleTo(pageFrame));
    QTest::mouseClick(page.Option5[0], Qt::LeftButton);
    EXPECT_TRUE(page.Frame2[0]->isVisibleTo(pageFrame));
    EXPECT_FALSE(page.Frame2[1]->isVisibleTo(pageFrame));
    // The sub-page selectors are a group of their own.
    EXPECT_EQ(dialog.read(Setting::StepSoundAlways), SettingValue(int16_t(-1)));
    // Radio buttons under one parent exclude each other by default in Qt. If Option5 shared a
    // group with the page selectors, the click above would have released Option1[0].
    EXPECT_TRUE(controls(dialog).Option1[0]->isChecked());
}

TEST_F(Handlers, FolderButtonReplacesTheTextOnlyWhenAFolderIsChosen) {
    // The scripted dialogs must be in place before the first click. With no answer queued a
    // request ends like a cancel, so the first click keeps "typed" and the second, with one answer
    // queued, replaces it.
    ScopedDialogs scoped;
    const OptionsControls page = controls(dialog);
    page.Text2[1]->setText(QStringLiteral("typed"));
    QTest::mouseClick(page.Command3[1], Qt::LeftButton);
    EXPECT_EQ(page.Text2[1]->text(), QStringLiteral("typed"));
    scoped.dialogs.folderAnswers.push_back(QStringLiteral("/chosen/announcements"));
    QTest::mouseClick(page.Command3[1], Qt::LeftButton);
    EXPECT_EQ(dialog.read(Setting::BroadcastDataDir),
              SettingValue(QStringLiteral("/chosen/announcements")));
    // Each button writes to the box with its own index: Command3[1] changed Text2[1], and box 0
    // must stay empty.
    EXPECT_TRUE(page.Text2[0]->text().isEmpty());
    // The cancelled request is recorded too, hence two titles. The ASSERT stops the test before
    // the next line could index an empty list.
    ASSERT_EQ(scoped.dialogs.folderTitles.size(), 2u);
    EXPECT_EQ(scoped.dialogs.folderTitles[0], QStringLiteral("フォルダーを選択してください"));
}

TEST_F(Handlers, ExplorerButtonOpensOnlyAnExistingFolder) {
    RecordingHost host;
    dialog.setHost(&host);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const OptionsControls page = controls(dialog);
    page.Text2[0]->setText(folder.path());
    // This one valid request is made first through button 0; the failing ones below go through
    // button 1, so they cannot disturb its text.
    QTest::mouseClick(page.Command10[0], Qt::LeftButton);
    const QString file = folder.filePath(QStringLiteral("run.sh"));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. Without it the first case below would be just another missing path instead of an
    // existing path that is not a folder.
    QFile(file).open(QIODevice::WriteOnly);
    for (const QString& notAFolder :
         {file, folder.filePath(QStringLiteral("missing")), QString()}) {
        page.Text2[1]->setText(notAFolder);
        QTest::mouseClick(page.Command10[1], Qt::LeftButton);
    }
    // The whole list is compared, so this proves both that the real folder was opened once and
    // that the file, the missing path and the empty text added nothing.
    EXPECT_EQ(host.openedFolders, std::vector<QString>{folder.path()});
}

// button and box are object names without the "frmOption." prefix, page is the index into Option1
// that brings their page up, and label becomes part of the test's name.
struct FileChooserCase {
    const char* label;
    const char* button;
    const char* box;
    int page;
    Setting setting;
};

class FileChoosers : public Handlers, public ::testing::WithParamInterface<FileChooserCase> {};

TEST_P(FileChoosers, ChosenFileReplacesThePathAndCancelKeepsIt) {
    const FileChooserCase& c = GetParam();
    // QAbstractButton::click() does nothing on a disabled button, so the page and any switch above
    // the button are set before the first click. Otherwise the cancel check would pass without a
    // chooser having been asked.
    controls(dialog).Option1[size_t(c.page)]->setChecked(true);
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("frmOption.") + c.button);
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("frmOption.") + c.box);
    ASSERT_NE(button, nullptr);
    // Comparing the pointers ties the row's object name to its setting, so typing into the box and
    // reading the setting below are known to concern the same control.
    ASSERT_EQ(box, dialog.control(c.setting));
    // The picture choosers belong to the individual panel mode, which has to be on for their
    // frames to be enabled.
    if (c.page == 1) dialog.write(Setting::PanelIndividual, int16_t(-1));
    // The pattern picks the boxes ending in _3 to _6, the four SoundPre rows, which need sub-page
    // 0. It is anchored at the end and wants a single digit after the underscore, so _10 does not
    // match.
    if (c.page == 4 && QString::fromLatin1(c.box).contains(QRegularExpression("_[3-6]$")))
        controls(dialog).Option5[0]->setChecked(true);
    ScopedDialogs scoped;
    box->setText(QStringLiteral("typed.wav"));
    button->click();
    EXPECT_EQ(box->text(), QStringLiteral("typed.wav"));
    scoped.dialogs.fileAnswers.push_back(QStringLiteral("/chosen/file"));
    button->click();
    EXPECT_EQ(dialog.read(c.setting), SettingValue(QStringLiteral("/chosen/file")));
    // Both clicks count, the cancelled one included. The ASSERT also guards the indexing of the
    // title and filter lists below, where entry 0 belongs to the cancelled request.
    ASSERT_EQ(scoped.dialogs.fileTitles.size(), 2u);
    if (c.page == 1) {
        EXPECT_EQ(scoped.dialogs.fileTitles[0], QStringLiteral("パネル画像の選択"));
        EXPECT_EQ(scoped.dialogs.fileFilters[0],
                  QStringLiteral("ビットマップ(*.bmp);;GIF画像(*.gif);;JPEG画像(*.jpg)"));
    } else {
        EXPECT_EQ(scoped.dialogs.fileTitles[0], QStringLiteral("サウンドの選択"));
        EXPECT_EQ(scoped.dialogs.fileFilters[0],
                  QStringLiteral("Waveサウンド(*.wav);;MP3サウンド(*.mp3);;MIDIシーケンス(*.mid)"));
    }
}

// The sound rows use indexes 0, 1 and 3 to 10; there is none for 2. The lambda turns each label
// into the test's name suffix, so labels must be unique and made of characters GoogleTest accepts
// in a name.
INSTANTIATE_TEST_SUITE_P(
    Table, FileChoosers,
    ::testing::Values(
        FileChooserCase{"PanelOff", "Command6_0", "txtSelectPanel_0", 1, Setting::PanelImageOff},
        FileChooserCase{"PanelOn1", "Command6_1", "txtSelectPanel_1", 1, Setting::PanelImageOn1},
        FileChooserCase{"PanelOn2", "Command6_2", "txtSelectPanel_2", 1, Setting::PanelImageOn2},
        FileChooserCase{"RouteSet", "cmdSelectSound_0", "txtSelectSound_0", 4,
                        Setting::SoundRouteSet},
        FileChooserCase{"Reset", "cmdSelectSound_1", "txtSelectSound_1", 4, Setting::SoundReset},
        FileChooserCase{"Pre", "cmdSelectSound_3", "txtSelectSound_3", 4, Setting::SoundPre},
        FileChooserCase{"Pre1", "cmdSelectSound_4", "txtSelectSound_4", 4, Setting::SoundPre1},
        FileChooserCase{"Pre2", "cmdSelectSound_5", "txtSelectSound_5", 4, Setting::SoundPre2},
        FileChooserCase{"Pre3", "cmdSelectSound_6", "txtSelectSound_6", 4, Setting::SoundPre3},
        FileChooserCase{"Step", "cmdSelectSound_7", "txtSelectSound_7", 4, Setting::SoundStep},
        FileChooserCase{"Step1", "cmdSelectSound_8", "txtSelectSound_8", 4, Setting::SoundStep1},
        FileChooserCase{"Step2", "cmdSelectSound_9", "txtSelectSound_9", 4, Setting::SoundStep2},
        FileChooserCase{"Step3", "cmdSelectSound_10", "txtSelectSound_10", 4, Setting::SoundStep3}),
    [](const auto& info) { return std::string(info.param.label); });

// The button's object name, without its prefix, doubles as the test's name suffix, so it must be
// unique among the rows.
struct ColorCase {
    const char* button;
    Setting setting;
};

class ColourButtons : public Handlers, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColourButtons, ChooserGetsTheButtonsColourAndTheOneTable) {
    ColorChooser chooser;
    // The chooser is a local object installed by address, so it has to be uninstalled before it
    // goes out of scope. That is done right after the last click, ahead of the checks.
    Dialogs::install(&chooser);
    // click() has no effect on a disabled button, so the ticket-number switch is written on first
    // for the sake of the Command5 rows.
    dialog.write(Setting::AutoSeirikenNum, int16_t(1));
    auto* button = dialog.findChild<ColorButton*>(QStringLiteral("frmOption.") + GetParam().button);
    ASSERT_EQ(button, dialog.control(GetParam().setting));
    const int32_t before = button->color();
    button->click();
    EXPECT_EQ(button->color(), before);  // cancelled
    chooser.answers.push_back(0x00345678);
    button->click();
    EXPECT_EQ(dialog.read(GetParam().setting), SettingValue(int32_t(0x00345678)));
    button->click();
    Dialogs::install(nullptr);
    // Three clicks give three offers. The first is cancelled and the second is answered, and both
    // start from the old colour; the third is offered 0x00345678 because the button has taken over
    // the second click's answer.
    const std::vector<int32_t> offered{before, before, 0x00345678};
    EXPECT_EQ(chooser.offered, offered);
    // Addresses are compared, not contents: a copy with equal colours would fail. Each request
    // must receive the store's own table, or a custom colour kept by one button would be lost to
    // the others.
    for (const CustomColorTable* t : chooser.tables) EXPECT_EQ(t, &colors);
    // What the chooser kept in the table is there for the next choice.
    EXPECT_EQ(colors[16], 0x00345678);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourButtons,
                         ::testing::Values(ColorCase{"Command5_0", Setting::SeirikenColorOff},
                                           ColorCase{"Command5_1", Setting::SeirikenColorOn1},
                                           ColorCase{"Command5_2", Setting::SeirikenColorOn2},
                                           ColorCase{"Command8_0", Setting::DegitBackColor},
                                           ColorCase{"Command8_1", Setting::DegitBaseForeColor},
                                           ColorCase{"Command8_2", Setting::DegitForeColor},
                                           ColorCase{"Command9_0", Setting::ChimeiBackColor},
                                           ColorCase{"Command9_1", Setting::ChimeiForeColor}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(Handlers, PreviewDigitFollowsEachDigitColourAtOnce) {
    ColorChooser chooser;
    Dialogs::install(&chooser);
    const OptionsControls page = controls(dialog);
    // The answers are used up in click order, one for each button in Command8. All three differ,
    // so a handler that set the wrong part of the preview would show in the checks below.
    chooser.answers = {0x00000000, 0x00404040, 0x000000FF};
    for (ColorButton* b : page.Command8) b->click();
    Dialogs::install(nullptr);
    M_Degit* preview = page.M_Degit1;
    EXPECT_EQ(preview->BackColor(), 0x00000000);
    EXPECT_EQ(preview->BaseForeColor(), 0x00404040);
    EXPECT_EQ(preview->DegitForeColor(), 0x000000FF);
    const QImage shown = preview->surface();
    // The bottom-left pixel is taken as background. It is read without running the event loop in
    // between, so the new colour must already be in the surface when click() returns.
    EXPECT_EQ(shown.pixel(0, shown.height() - 1), QColor(0, 0, 0).rgb());
    // A stop-name colour leaves the preview alone.
    Dialogs::install(&chooser);
    // White differs from the black background set above, so a stop-name button that wrongly passed
    // its colour on to the preview would be noticed.
    chooser.answers = {0x00FFFFFF};
    controls(dialog).Command9[0]->click();
    Dialogs::install(nullptr);
    EXPECT_EQ(preview->BackColor(), 0x00000000);
}

TEST_F(Handlers, DateButtonWritesTheChosenDayAndLeavesTheModeAlone) {
    ScopedDialogs scoped;
    const OptionsControls page = controls(dialog);
    // The date button belongs to the preview controls, which this switch enables; while they are
    // disabled, click() would do nothing.
    page.chkUseSeiriPrev->setChecked(true);
    // The label's starting text is kept because it depends on the day the test runs. The first
    // click has no answer queued and must leave it unchanged.
    const QString today = page.Label10->text();
    page.Command7->click();
    EXPECT_EQ(page.Label10->text(), today);
    DateRecord chosen;
    chosen.year = 2009;
    // Month and day have one digit each, so the stored text also shows the zero padding: 2 and 8
    // become "02" and "08".
    chosen.month = 2;
    chosen.day = 8;
    scoped.dialogs.dateAnswers.push_back(chosen);
    page.Command7->click();
    EXPECT_EQ(dialog.read(Setting::FixedDate), SettingValue(QStringLiteral("2009/02/08")));
    // Picking a date stores only the date; the flag for the fixed-date mode must still read 0. The
    // call count below includes the cancelled request.
    EXPECT_EQ(dialog.read(Setting::DateModeFixed), SettingValue(int16_t(0)));
    EXPECT_EQ(scoped.dialogs.dateCalls, 2);
}

TEST_F(Handlers, ClearButtonEmptiesThePluginPathListAndNotes) {
    const OptionsControls page = controls(dialog);
    page.chkUseSeiriPrev->setChecked(true);
    page.txtSeiriPlgDir->setText(QStringLiteral("/plugins/a.4SP"));
    // The list and the notes are filled by hand and no plug-in is loaded, so each of the three
    // widgets has content that only the clear button can remove.
    page.List1->addItems(
        {QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 不可")});
    page.txtPlginComment->setPlainText(QStringLiteral("特記事項"));
    page.Command11->click();
    EXPECT_TRUE(page.txtSeiriPlgDir->text().isEmpty());
    EXPECT_EQ(page.List1->count(), 0);
    EXPECT_TRUE(page.txtPlginComment->toPlainText().isEmpty());
}

}  // namespace
