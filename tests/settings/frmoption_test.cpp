// The options dialog as a window: its frame, pages and load, the stored-value conventions of
// its controls, and its copy of the settings store: taken before a showing, written back at OK.
#include "options/frmoption.h"

#include "optionsdoubles.h"
#include "platform/apperror.h"
#include "settings/settingsstore.h"
#include "support/optionscontrols.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <ostream>

namespace {

// GoogleTest builds the fixture anew for each test, so edits never carry over from one test to the
// next. The store is declared first because the dialog is built on it and has to be destroyed
// before it.
class OptionsDialog : public ::testing::Test {
protected:
    SettingsStore store;
    frmOption dialog{store};
};

TEST_F(OptionsDialog, IsAFixedGreyDialogOfItsSize) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dialog.size(), QSize(638, 374));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(dialog.isVisible());
    const QImage face = dialog.grab().toImage();
    // This point lies left of and below the page selectors and the pages, which end at y 340 and
    // 338, so it shows the bare face of the dialog.
    EXPECT_EQ(face.pixel(3, 370), QColor(0xC0, 0xC0, 0xC0).rgb());
    EXPECT_EQ(controls(dialog).Command4->geometry(), QRect(533, 343, 92, 25));
    EXPECT_EQ(controls(dialog).Command4->text(), QStringLiteral("OK"));
}

// The six page frames share one rectangle, and switching pages is a matter of which frame is
// visible. The dialog itself is never shown here, so isVisible would be false for all of them;
// isVisibleTo asks whether a page would appear once the dialog does.
TEST_F(OptionsDialog, SixPagesLieOnTopOfEachOtherAndTheFirstIsInFront) {
    // The first gap is 57 pixels and the others are 56, so the positions are listed instead of
    // computed from one step.
    const int selectorTops[6] = {3, 60, 116, 172, 228, 284};
    const char16_t* selectorCaptions[6] = {u"運賃データと　放送用データ",
                                           u"パネルと整理券番号表示",
                                           u"デジタル部品と情報用数字",
                                           u"停名の設定",
                                           u"サウンド",
                                           u"　　整理券　　　プレビュー"};
    const char16_t* pageCaptions[6] = {
        u"運賃データと放送用データ",
        u"パネルと整理券番号表示",
        u"デジタル部品と情報用数字",
        u"停名の設定",
        u"サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
        u"整理券プレビュー"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(controls(dialog).Frame1[i]->geometry(), QRect(97, 5, 533, 333));
        EXPECT_EQ(controls(dialog).Frame1[i]->title(), QString::fromUtf16(pageCaptions[i]));
        EXPECT_EQ(controls(dialog).Option1[i]->geometry(), QRect(6, selectorTops[i], 83, 56));
        EXPECT_EQ(controls(dialog).Option1[i]->text(), QString::fromUtf16(selectorCaptions[i]));
        EXPECT_EQ(controls(dialog).Frame1[i]->objectName(),
                  QStringLiteral("frmOption.Frame1_%1").arg(i));
        EXPECT_EQ(controls(dialog).Frame1[i]->isVisibleTo(&dialog), i == 0);
    }
    EXPECT_TRUE(controls(dialog).Option1[0]->isChecked());
}

TEST_F(OptionsDialog, ASelectorBringsItsPageToTheFrontAndChangesNothingElse) {
    // An edit made before the switch and read again after the way back shows that changing pages
    // neither reloads nor clears the controls.
    controls(dialog).Text2[0]->setText(QStringLiteral("/routes"));
    QTest::mouseClick(controls(dialog).Option1[3], Qt::LeftButton);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(controls(dialog).Frame1[i]->isVisibleTo(&dialog), i == 3);
    EXPECT_FALSE(controls(dialog).Option1[0]->isChecked());
    // The option buttons of the pages are not part of the selectors' group.
    EXPECT_EQ(dialog.read(Setting::PanelAuto), SettingValue(int16_t(-1)));
    EXPECT_EQ(dialog.read(Setting::DateModeUpdate), SettingValue(int16_t(-1)));
    QTest::mouseClick(controls(dialog).Option1[0], Qt::LeftButton);
    EXPECT_TRUE(controls(dialog).Frame1[0]->isVisibleTo(&dialog));
    EXPECT_EQ(controls(dialog).Text2[0]->text(), QStringLiteral("/routes"));
}

// Both close() and Escape would normally hide a QDialog. Here they have to leave it open and must
// not reach the host, so settings cannot be half confirmed by closing the window.
TEST_F(OptionsDialog, OnlyOkLeavesIt) {
    RecordingHost host;
    dialog.setHost(&host);
    dialog.show();
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(host.calls.empty());
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Comparing the whole list checks that OK called the host's apply step once and nothing else.
    EXPECT_EQ(host.calls, std::vector<std::string>{"SetProp"});
}

// Texts the settings file cannot store as they are: a character code page 932 lacks would be
// saved as "?", a text over 65535 bytes would fail the save at the quit.
struct RefusedText {
    // The label names the test and so keeps to letters, digits and underscores. The page is the
    // zero-based index into Frame1 of the page holding the text, and the message is the complete
    // text expected in the message box.
    const char* label;
    Setting setting;
    QString text;
    int page;
    QString message;
};
// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RefusedText& c, std::ostream* os) { *os << c.label; }

// The dialog doubles are declared first, so they are in place before the options dialog is built
// and stay until after it is destroyed.
class RefusedTexts : public ::testing::TestWithParam<RefusedText> {
protected:
    ScopedDialogs dialogs;
    SettingsStore store;
    frmOption dialog{store};
    RecordingHost host;
};

// Two rounds with one dialog: OK with an unstorable text has to change nothing outside the dialog,
// then OK with a mended text has to go through. The store is checked in both rounds, since a
// refusal that came after the store was written would leave the bad text behind.
TEST_P(RefusedTexts, AreNamedAtOkAndKeepTheDialogOpen) {
    const RefusedText& c = GetParam();
    dialog.setHost(&host);
    dialog.show();
    // Puts the text into the dialog alone; the store still holds its empty default.
    dialog.write(c.setting, c.text);
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, c.message);
    EXPECT_EQ(dialogs.dialogs.messages[0].buttons, MsgButtons::OK);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(host.calls.empty());                            // nothing applied
    EXPECT_EQ(store.read(c.setting), SettingValue(QString()));  // nor taken
    // The page with the refused text comes to the front, so the user sees what to mend. The cases
    // on pages 1, 4 and 5 prove the switch, as page 0 is in front from the start.
    EXPECT_TRUE(controls(dialog).Frame1[size_t(c.page)]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.read(c.setting), SettingValue(c.text));  // the text stays for mending

    dialog.write(c.setting, QStringLiteral("/routes"));
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    // Still the one message of the first round: the mended text raised none.
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(host.calls, std::vector<std::string>{"SetProp"});
    EXPECT_EQ(store.read(c.setting), SettingValue(QStringLiteral("/routes")));
}

// The limit counts bytes of code page 932, not characters: 70000 Latin letters take 70000 bytes,
// while 32768 kana take two bytes each, 65536 in all, one too many. A character beyond U+FFFF
// takes two UTF-16 units but has to be named once, as U+1F3B5. The lone surrogate is put together
// from a QChar, because a string literal cannot spell it.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTexts,
    ::testing::Values(
        RefusedText{"accented_letter", Setting::FareDataDir,
                    QStringLiteral("/home/jos\u00E9/routes"), 0,
                    QStringLiteral("「運賃データのフォルダー」に、設定ファイルに保存できない文字「"
                                   "\u00E9」（U+00E9）があります。\r\nこの文字を使わない名前にし"
                                   "てください。")},
        RefusedText{"outside_the_basic_plane", Setting::SoundPre3,
                    QStringLiteral("/s/\U0001F3B5.wav"), 4,
                    QStringLiteral("「放送前のサウンド（「3」の場合）」に、設定ファイルに保存できな"
                                   "い文字「\U0001F3B5」（U+1F3B5）があります。\r\nこの文字を使わ"
                                   "ない名前にしてください。")},
        RefusedText{
            "lone_surrogate", Setting::PanelImageOn1,
            QString::fromUtf16(u"/p/a") + QChar(0xD800) + QString::fromUtf16(u".gif"), 1,
            QString::fromUtf16(u"「ON1 のパネル画像」に、設定ファイルに保存できない文字「") +
                QChar(0xD800) +
                QString::fromUtf16(u"」（U+D800）があります。\r\nこの文字を使わない名前にしてく"
                                   u"ださい。")},
        RefusedText{"ascii_over_65535_bytes", Setting::SeirikenPluginPath, QString(70000, u'a'), 5,
                    QStringLiteral("「整理券プラグイン」が長すぎます（70000 バイト）。\r\n"
                                   "設定ファイルに保存できるのは 65535 バイトまでです。")},
        RefusedText{"kana_over_65535_bytes", Setting::BroadcastDataDir, QString(32768, u'\u3042'),
                    0,
                    QStringLiteral("「放送用データのフォルダー」が長すぎます（65536 バイト）。\r\n"
                                   "設定ファイルに保存できるのは 65535 バイトまでです。")}),
    [](const auto& info) { return std::string(info.param.label); });

// The accepting side of the limit: 65535 bytes pass where 65536 are refused above, and Japanese
// text that code page 932 can hold raises no message.
TEST_F(OptionsDialog, TakesTextsUpTo65535BytesWholeAndKanjiAsTheyAre) {
    ScopedDialogs dialogs;
    dialog.show();
    const QString longest(65535, u'a');
    dialog.write(Setting::SoundReset, longest);
    dialog.write(Setting::FareDataDir, QStringLiteral("/運賃/№１～"));
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
    // A text box no longer cuts at 32767 characters, set or typed.
    EXPECT_EQ(dialog.read(Setting::SoundReset), SettingValue(longest));
    QLineEdit* box = controls(dialog).Text2[1];
    box->setText(QString(40000, u'b'));
    // Moves the cursor behind the last character without selecting anything, so the two typed
    // letters are appended: 40000 and 2 make 40002. With a selection they would replace text
    // instead.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("cd"));
    EXPECT_EQ(box->text().size(), 40002);
}

// The lists hold consecutive numbers from 1, while the settings store the zero-based index: index
// 0 shows "1", and index 23 shows "24".
TEST_F(OptionsDialog, LoadFillsTheLists) {
    for (int i = 0; i < 4; ++i) {
        QComboBox* cell = controls(dialog).Combo4[size_t(i)];
        ASSERT_EQ(cell->count(), 24);
        EXPECT_EQ(cell->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(cell->itemText(23), QStringLiteral("24"));
        EXPECT_EQ(cell->currentIndex(), 0);
    }
    // Combo4[4] is the odd one of its array: the other four choose one of 24 cells, while this one
    // chooses a column and has the same 150 entries as Combo1.
    for (QComboBox* column : {controls(dialog).Combo4[4], controls(dialog).Combo1}) {
        ASSERT_EQ(column->count(), 150);
        EXPECT_EQ(column->itemText(149), QStringLiteral("150"));
        EXPECT_EQ(column->currentIndex(), 0);
    }
    EXPECT_EQ(controls(dialog).Label10->text(),
              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    M_Degit* preview = controls(dialog).M_Degit1;
    EXPECT_EQ(preview->DegitSize(), 0);
    EXPECT_FALSE(preview->UserSet());
    EXPECT_EQ(preview->Value(), DigitValue(int16_t(123)));
    EXPECT_EQ(preview->pos(), QPoint(453, 26));
}

// The position in the list is what SeirikenNumMode stores. Moving an entry would therefore give
// values already saved another meaning, which is why each text is tied to its index.
struct NumberingEntry {
    int index;
    const char16_t* text;
};

// WithParamInterface adds GetParam to a fixture that already derives from Test. TestWithParam
// would bring in a second Test base and make the class ambiguous.
class NumberingModes : public OptionsDialog,
                       public ::testing::WithParamInterface<NumberingEntry> {};

// The count is asserted as well, so an entry added at the end does not go unnoticed by the cases.
TEST_P(NumberingModes, AddComboItemListsEachMode) {
    QComboBox* modes = controls(dialog).Combo2;
    ASSERT_EQ(modes->count(), 12);
    EXPECT_EQ(modes->currentIndex(), 0);
    EXPECT_EQ(modes->itemText(GetParam().index), QString::fromUtf16(GetParam().text));
}

// From index 2 on the modes come in pairs with the same wording for the first cell: the even index
// continues with 1 to 23, the odd one with 2 to 24. Index 4 and 5, for example, both begin with
// 「無券」.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberingModes,
    ::testing::Values(
        NumberingEntry{0, u"1,2,3... 24 （既定の表示）"}, NumberingEntry{1, u"0,1,2... 23"},
        NumberingEntry{2, u"「なし」、1,2... 23"}, NumberingEntry{3, u"「なし」、2,3... 24"},
        NumberingEntry{4, u"「無券」、1,2... 23"}, NumberingEntry{5, u"「無券」、2,3... 24"},
        NumberingEntry{6, u"「券なし」、1,2... 23"}, NumberingEntry{7, u"「券なし」、2,3... 24"},
        NumberingEntry{8, u"「券無し」、1,2... 23"}, NumberingEntry{9, u"「券無し」、2,3... 24"},
        NumberingEntry{10, u"(無地)、1,2... 23"}, NumberingEntry{11, u"(無地)、2,3... 24"}));

// Writing -1 selects a button and turns the others of its group to 0. Writing 0 to the selected
// one has to leave the group empty, which takes care in the dialog: Qt ignores setChecked(false)
// on the checked button of an exclusive group.
TEST_F(OptionsDialog, OptionButtonsKeepTheMinusOneZeroConvention) {
    dialog.write(Setting::DateModeFixed, int16_t(-1));
    EXPECT_EQ(dialog.read(Setting::DateModeUpdate), SettingValue(int16_t(0)));
    EXPECT_EQ(dialog.read(Setting::DateModeHold), SettingValue(int16_t(0)));
    EXPECT_EQ(dialog.read(Setting::DateModeFixed), SettingValue(int16_t(-1)));
    // A stored group with none selected comes back with none selected.
    dialog.write(Setting::DateModeFixed, int16_t(0));
    for (Setting s : {Setting::DateModeUpdate, Setting::DateModeHold, Setting::DateModeFixed})
        EXPECT_EQ(dialog.read(s), SettingValue(int16_t(0)));
    // Groups are per frame: the step-sound pair and the pre-sound pair share one set.
    dialog.write(Setting::StepSoundByColumn, int16_t(-1));
    EXPECT_EQ(dialog.read(Setting::StepSoundAlways), SettingValue(int16_t(0)));
    // Both pairs belong to the Option2 array, as 0 and 1 and as 2 and 3. Treated as a single
    // group, the choice just made in the first pair would have cleared this one.
    EXPECT_EQ(dialog.read(Setting::PreSoundAlways), SettingValue(int16_t(-1)));
}

// A ticked box is stored as 1, unlike the -1 of a selected option button. A list takes -1 for no
// selection, and index 23 is its entry "24".
TEST_F(OptionsDialog, CheckBoxesAndListsKeepTheirConventions) {
    dialog.write(Setting::SeirikenZeroPad, int16_t(1));
    EXPECT_TRUE(controls(dialog).Check2->isChecked());
    EXPECT_EQ(dialog.read(Setting::SeirikenZeroPad), SettingValue(int16_t(1)));
    dialog.write(Setting::InfoRouteNumCell, int16_t(-1));
    EXPECT_EQ(controls(dialog).Combo4[2]->currentIndex(), -1);
    EXPECT_EQ(dialog.read(Setting::InfoRouteNumCell), SettingValue(int16_t(-1)));
    dialog.write(Setting::InfoRouteNumCell, int16_t(23));
    EXPECT_EQ(controls(dialog).Combo4[2]->currentText(), QStringLiteral("24"));
}

// A value of the right type for its setting but outside what the control can show.
struct RefusedCase {
    const char* label;
    Setting setting;
    int16_t value;
};

class RefusedValues : public OptionsDialog, public ::testing::WithParamInterface<RefusedCase> {};

// A refused write has to throw and leave the control as it was. Reading the value before and after
// catches a dialog that changes the control first and checks later.
TEST_P(RefusedValues, ControlRefusesAndKeepsItsState) {
    const RefusedCase& c = GetParam();
    const SettingValue before = dialog.read(c.setting);
    try {
        dialog.write(c.setting, c.value);
        // Reached when write returns normally, so a value that is quietly accepted fails the test.
        // The explicit try is there because the error's number and description are examined too.
        ADD_FAILURE() << "accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 380);
        EXPECT_EQ(e.description(), QStringLiteral("プロパティの値が不正です。"));
    }
    EXPECT_EQ(dialog.read(c.setting), before);
}

// The values sit just outside the limits: a list of 24 takes -1 to 23, so 24 is the first one
// refused, as are 150 and 12 for the lists of those lengths and -2 at the lower end. A check box
// takes 0 and 1, so the -1 of the option buttons is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedValues,
    ::testing::Values(RefusedCase{"CellBeyondTheList", Setting::InfoStopOrderCell, 24},
                      RefusedCase{"ColumnBeyondTheList", Setting::StepSoundColumn, 150},
                      RefusedCase{"IndexBelowNone", Setting::ChimeiFontMode, -2},
                      RefusedCase{"ModeBeyondTheList", Setting::SeirikenNumMode, 12},
                      RefusedCase{"CheckStateTwo", Setting::ChimeiFontBold, 2},
                      RefusedCase{"CheckStateMinusOne", Setting::UseSeirikenPreview, -1}),
    [](const auto& info) { return std::string(info.param.label); });

// A wrong type is kept apart from a wrong value: it throws std::invalid_argument instead of an
// AppError. The number 1 would suit AutoSeirikenNum, yet as int32_t it is refused, because check
// boxes hold int16_t.
TEST_F(OptionsDialog, AValueOfAnotherKindIsAProgrammingError) {
    EXPECT_THROW(dialog.write(Setting::DegitBackColor, QStringLiteral("red")),
                 std::invalid_argument);
    EXPECT_THROW(dialog.write(Setting::AutoSeirikenNum, int32_t(1)), std::invalid_argument);
}

// A record whose every field differs from the dialog's defaults.
OptionInfo changedRecord() {
    OptionInfo info;
    int n = 0;
    // Visits the fields of the record together with their settings and picks a value by the
    // field's type at compile time. Texts are made from the setting's name and so are all
    // different, which would expose two fields swapped on their way through the dialog.
    forEachOptionField(info, [&n](Setting s, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        ++n;
        if constexpr (std::is_same_v<Field, QString>) {
            field = QStringLiteral("/stored/%1").arg(settingName(s));
        } else if constexpr (std::is_same_v<Field, int32_t>) {
            // A different grey for each position: the fourth field, if it is a colour, gets
            // 0x00040404. The counter also advances for fields that are no colours, so no two
            // colours agree.
            field = 0x00010101 * n;
        } else {
            // Clears the option buttons selected by default as well. The assignments below then
            // select one button in each group, and its partners are already 0, as in a consistent
            // record.
            field = 0;
        }
    });
    auto& p = info.PanelInfo;
    p.AutoSeirikenNum = 1;
    // The last of the 12 modes. The cell 23, the column 149 and the font mode 4 below are likewise
    // the last indexes of their lists, so the upper ends are covered too.
    p.SeirikenNumMode = 11;
    p.SeirikenZeroPad = 1;
    p.PanelIndividual = p.PanelOffUser = p.PanelOn1User = p.PanelOn2User = -1;
    auto& d = info.DegitInfo;
    d.InfoStopOrder = d.InfoStopOrderFromZero = d.InfoSeirikenNum = d.InfoRouteNum =
        d.InfoDataColumn = 1;
    d.InfoStopOrderCell = 23;
    d.InfoSeirikenNumCell = 5;
    d.InfoRouteNumCell = 6;
    d.InfoDataColumnIndex = 149;
    d.InfoDataColumnCell = 7;
    info.ChimeiInfo.ChimeiFontMode = 4;
    info.ChimeiInfo.ChimeiFontBold = 1;
    auto& s = info.SoundInfo;
    s.StepSoundByColumn = s.StepSoundSync = s.PreSoundByFlag = s.PreSoundAsync = -1;
    s.StepSoundColumn = 42;
    auto& v = info.PreviewInfo;
    v.UseSeirikenPreview = 1;
    v.DateModeHold = -1;
    // Replaces the "/stored/..." text of the walk by a date in the yyyy/MM/dd form that the label
    // shows.
    v.FixedDate = QStringLiteral("2009/02/08");
    return info;
}

// Sends a full record from the store into the dialog and, by OK, back again. A field that the
// dialog fails to take, or fails to return, shows up as a difference.
TEST_F(OptionsDialog, TakesTheStoresSettingsAndItsFramesFollowThem) {
    const OptionInfo stored = changedRecord();
    store.SetOptionInfo(stored, {}, {});
    // Makes sure that the store itself keeps the record, so a later mismatch points to the dialog.
    ASSERT_EQ(store.GetOptionInfo(), stored);
    dialog.takeSettings();
    for (int i = 0; i < kSettingCount; ++i)
        EXPECT_EQ(dialog.read(Setting(i)), store.read(Setting(i))) << i;
    // The dependent frames follow the values taken, as after a user's clicks.
    const OptionsControls page = controls(dialog);
    EXPECT_TRUE(page.Frame3->isEnabled());
    // Visibility is asked relative to the page, not to the dialog: the first page is still in
    // front, so this page is hidden and nothing on it would count as visible to the dialog.
    for (QGroupBox* f : page.Frame6) EXPECT_TRUE(f->isVisibleTo(page.Frame1[1]));
    for (QComboBox* c : page.Combo4) EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(page.Frame10->isVisibleTo(page.Frame1[5]));
    EXPECT_TRUE(page.Frame7->isEnabled());
    M_Degit* preview = page.M_Degit1;
    EXPECT_EQ(preview->BackColor(), stored.DegitInfo.DegitBackColor);
    EXPECT_EQ(preview->BaseForeColor(), stored.DegitInfo.DegitBaseForeColor);
    EXPECT_EQ(preview->DegitForeColor(), stored.DegitInfo.DegitForeColor);
    // OK gives the store back what it showed, option groups and all.
    QTest::mouseClick(page.Command4, Qt::LeftButton);
    // One comparison covers the whole record, so a field added to it is checked here without a
    // change to this line.
    EXPECT_EQ(store.GetOptionInfo(), stored);
}

// Groups the store holds with none selected come back so from a dialog that showed them.
TEST_F(OptionsDialog, OkKeepsAGroupWithNoneSelected) {
    // A zero written to the selected button of each group leaves that group without a selection.
    store.write(Setting::DateModeUpdate, int16_t(0));
    store.write(Setting::PanelAuto, int16_t(0));
    dialog.takeSettings();
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    // Were a missing selection filled in by the dialog, OK would write a -1 to one of these and
    // change settings the user never touched.
    for (Setting s : {Setting::DateModeUpdate, Setting::DateModeHold, Setting::DateModeFixed,
                      Setting::PanelAuto, Setting::PanelIndividual})
        EXPECT_EQ(store.read(s), SettingValue(int16_t(0))) << settingName(s).toStdString();
}

// Edits reach the store only at OK, and before OK's apply step runs; a dialog shown again
// without OK shows the store's settings, not the edits left in it.
TEST_F(OptionsDialog, WhatIsNotConfirmedLeavesTheStoreAsItWas) {
    // The edits are tried twice: first they are dropped by takeSettings, then one is made again
    // and confirmed with OK.
    RecordingHost host;
    dialog.setHost(&host);
    SettingValue seenAtApply;
    // Runs inside the host's apply step and keeps what the store held at that moment. Reading the
    // store after the click could not tell whether it was written before or after the step.
    host.onSetProp = [&] { seenAtApply = store.read(Setting::ChimeiForeColor); };
    const OptionInfo before = store.GetOptionInfo();
    dialog.write(Setting::ChimeiForeColor, int32_t(0x00123456));
    dialog.write(Setting::StepSoundByColumn, int16_t(-1));
    dialog.write(Setting::FareDataDir, QStringLiteral("/edited"));
    EXPECT_EQ(store.GetOptionInfo(), before);
    dialog.takeSettings();
    EXPECT_EQ(dialog.read(Setting::ChimeiForeColor), store.read(Setting::ChimeiForeColor));
    // Taking the settings again also brings back the option group: the dropped edit had moved the
    // selection to StepSoundByColumn.
    EXPECT_EQ(dialog.read(Setting::StepSoundAlways), SettingValue(int16_t(-1)));
    EXPECT_EQ(dialog.read(Setting::FareDataDir), SettingValue(QString()));

    dialog.write(Setting::ChimeiForeColor, int32_t(0x00123456));
    QTest::mouseClick(controls(dialog).Command4, Qt::LeftButton);
    EXPECT_EQ(store.color(Setting::ChimeiForeColor), 0x00123456);
    EXPECT_EQ(seenAtApply, SettingValue(int32_t(0x00123456)));
    EXPECT_EQ(host.calls, std::vector<std::string>{"SetProp"});
}

// A disabled caption on the grey face stays readable and plainly differs from an enabled one:
// 整理券番号自動表示機能を使用 cleared, and 0から数える before its check box is ticked.
TEST_F(OptionsDialog, DisabledCaptionsStayReadableAndLookDisabled) {
    // Finds the darkest grey level of the painted widget, 0 for black and 255 for white. On a
    // lighter face that is the core of the caption's strokes, so it measures the contrast of the
    // text without knowing where the letters are.
    const auto darkest = [](QWidget* w) {
        const QImage image = w->grab().toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    // The face comes to 192, so a disabled caption needs a pixel darker than 132. If that pixel is
    // 120, the enabled caption has to go below 70.
    const int face = qGray(QColor(0xC0, 0xC0, 0xC0).rgb());
    controls(dialog).Check1->setChecked(false);
    std::vector<QWidget*> captions = {controls(dialog).Check3[4], controls(dialog).Check2,
                                      controls(dialog).Label4[1]};
    for (QWidget* w : captions) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_FALSE(w->isEnabled());
        const int disabled = darkest(w);
        EXPECT_LT(disabled, face - 60);  // readable on the face
        // A widget stays disabled as long as its parent is, so both have to be enabled to see the
        // caption in its normal look.
        QWidget* lock = w->parentWidget();
        const bool lockWasEnabled = lock->isEnabled();
        w->setEnabled(true);
        lock->setEnabled(true);
        EXPECT_LT(darkest(w), disabled - 50);  // an enabled caption is plainly darker
        // Puts the parent's lock back, so that a later caption under the same parent is still
        // disabled when its turn comes.
        lock->setEnabled(lockWasEnabled);
    }
}

// The backlight colour buttons inside the frame 整理券番号自動表示機能を使用 locks: enabled
// they show their colour exactly, disabled a swatch washed towards the face, still tinted by
// it, so a locked frame does not look pressable.
TEST_F(OptionsDialog, DisabledColourButtonsLookDisabled) {
    // The middle of the button shows its colour field and stays clear of the border.
    const auto centre = [](QWidget* w) {
        return QColor(w->grab().toImage().pixel(w->width() / 2, w->height() / 2));
    };
    const QColor colours[] = {QColor(255, 255, 255), QColor(0, 255, 0), QColor(0xF8, 0xD2, 0x72)};
    for (size_t i = 0; i < 3; ++i) {
        ColorButton* button = controls(dialog).Command5[i];
        SCOPED_TRACE(i);
        // The face the button itself is drawn on (its frame may carry a palette of its own).
        const QColor face = button->palette().color(QPalette::Disabled, QPalette::Button);
        // Packs the colour as the settings store it, with red in the lowest byte: F8, D2, 72
        // becomes 0x0072D2F8.
        button->setColor(
            int32_t(colours[i].red() | colours[i].green() << 8 | colours[i].blue() << 16));
        controls(dialog).Check1->setChecked(true);
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(centre(button), colours[i]);
        controls(dialog).Check1->setChecked(false);
        ASSERT_FALSE(button->isEnabled());
        const QColor shown = centre(button);
        // The bounds below would also admit the unchanged colour where it equals the face, so a
        // visible change is demanded separately.
        EXPECT_NE(shown, colours[i]);
        const QColor& colour = colours[i];
        const std::array<int, 3> cs{colour.red(), colour.green(), colour.blue()};
        const std::array<int, 3> fs{face.red(), face.green(), face.blue()};
        const std::array<int, 3> ss{shown.red(), shown.green(), shown.blue()};
        // Each channel is judged by itself. With a colour channel of 0 and a face of 192, the
        // shown value has to lie within 96 of the face and between the two, that is from 96 to
        // 192; for a colour channel of 255 the range is 192 to 223.
        for (size_t k = 0; k < 3; ++k) {
            const int c = cs[k], f = fs[k], s = ss[k];
            EXPECT_LE(std::abs(s - f), std::abs(c - f) / 2);  // nearer the face than the colour
            EXPECT_LE(std::min(c, f), s);  // between the two: still the colour's tint
            EXPECT_LE(s, std::max(c, f));
        }
    }
}

// Enter in a text box is no command: no chooser opens and the dialog stays, whichever box it
// is pressed in and whichever button had the focus before.
TEST_F(OptionsDialog, EnterInATextBoxAsksForNoChooser) {
    ScopedDialogs scoped;
    controls(dialog).Check1->setChecked(true);  // as the model defaults leave it
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QList<QLineEdit*> boxes = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 16);  // two folders, three pictures, ten sounds, the plug-in
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Brings the page holding the box to the front, as a box on a hidden page could not take
        // the focus.
        for (size_t page = 0; page < 6; ++page)
            if (controls(dialog).Frame1[page]->isAncestorOf(box))
                controls(dialog).Option1[page]->click();
        // Some frames between the box and the dialog are hidden or disabled under the current
        // settings. Opening the whole chain of parents lets the box receive keys without having to
        // set up the options that would open it.
        for (QWidget* w = box->parentWidget(); w != &dialog; w = w->parentWidget()) {
            w->setEnabled(true);
            w->setVisible(true);
        }
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        // Qt has separate codes for the main Enter key and the one on the number pad, so both are
        // sent.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        // The counts run on over all boxes, so after a first unwanted chooser the later boxes fail
        // as well; the first box named in the output is the cause.
        EXPECT_EQ(scoped.dialogs.colorCalls, 0);
        EXPECT_EQ(scoped.dialogs.dateCalls, 0);
        EXPECT_TRUE(scoped.dialogs.fileTitles.empty());
        EXPECT_TRUE(scoped.dialogs.folderTitles.empty());
        EXPECT_TRUE(dialog.isVisible());
    }
    // Looks at the buttons after focus has been through all the boxes, because Qt can make a
    // button the default while the focus moves.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
}

}  // namespace
