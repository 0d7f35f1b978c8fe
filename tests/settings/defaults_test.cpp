// Every setting after start-up's first steps: the store's first values with the board
// model's four overrides, each shown by its control in the options dialog.
#include "app/mdlmodel.h"
#include "app/program.h"
#include "board/form1.h"
#include "options/colorbutton.h"
#include "options/frmoption.h"
#include "optionsdoubles.h"
#include "panel/frmctl.h"
#include "settings/settingsstore.h"
#include "support/optionscontrols.h"
#include "support/panelcontrols.h"
#include "support/scratchsettings.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>
#include <set>

namespace {

// One row of the table: the same expected value is checked in the store and in the dialog. The
// name doubles as the suffix of the generated test, and the control is the widget's object name
// without its "frmOption." prefix, so "Check1" stands for "frmOption.Check1".
struct DefaultCase {
    Setting setting;
    const char* name;
    const char* control;
    // The type counts as well as the number: check boxes, option buttons and lists hold int16_t,
    // colours int32_t, texts and the date QString.
    SettingValue expected;
};

// These two strings must stay above the table. Objects at namespace scope are initialized in the
// order they are defined within one file, and the rows copy both.
const QString kEmpty;
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));

// Option buttons hold -1 when selected and 0 when not, check boxes 1 or 0, lists a zero-based
// index with -1 for no selection. Colours keep red in the lowest byte: 0x0080C0FF is red 255,
// green 192, blue 128. AutoSeirikenNum and the three SeirikenColor rows show the model's values,
// which differ from those of a bare store.
const DefaultCase kDefaults[] = {
    {Setting::FareDataDir, "FareDataDir", "Text2_0", kEmpty},
    {Setting::BroadcastDataDir, "BroadcastDataDir", "Text2_1", kEmpty},
    {Setting::AutoSeirikenNum, "AutoSeirikenNum", "Check1", int16_t(1)},
    {Setting::SeirikenColorOff, "SeirikenColorOff", "Command5_0", int32_t(0x00FFFFFF)},
    {Setting::SeirikenColorOn1, "SeirikenColorOn1", "Command5_1", int32_t(0x00C0FFC0)},
    {Setting::SeirikenColorOn2, "SeirikenColorOn2", "Command5_2", int32_t(0x0080C0FF)},
    {Setting::SeirikenNumMode, "SeirikenNumMode", "Combo2", int16_t(0)},
    {Setting::SeirikenZeroPad, "SeirikenZeroPad", "Check2", int16_t(0)},
    {Setting::PanelAuto, "PanelAuto", "Option3_0", int16_t(-1)},
    {Setting::PanelIndividual, "PanelIndividual", "Option3_1", int16_t(0)},
    {Setting::PanelOffBuiltin, "PanelOffBuiltin", "Option3_7", int16_t(-1)},
    {Setting::PanelOffUser, "PanelOffUser", "Option3_6", int16_t(0)},
    {Setting::PanelOn1Builtin, "PanelOn1Builtin", "Option3_3", int16_t(-1)},
    {Setting::PanelOn1User, "PanelOn1User", "Option3_2", int16_t(0)},
    {Setting::PanelOn2Builtin, "PanelOn2Builtin", "Option3_4", int16_t(-1)},
    {Setting::PanelOn2User, "PanelOn2User", "Option3_5", int16_t(0)},
    {Setting::PanelImageOff, "PanelImageOff", "txtSelectPanel_0", kEmpty},
    {Setting::PanelImageOn1, "PanelImageOn1", "txtSelectPanel_1", kEmpty},
    {Setting::PanelImageOn2, "PanelImageOn2", "txtSelectPanel_2", kEmpty},
    {Setting::DegitBackColor, "DegitBackColor", "Command8_0", int32_t(0x00808080)},
    {Setting::DegitBaseForeColor, "DegitBaseForeColor", "Command8_1", int32_t(0x00969696)},
    {Setting::DegitForeColor, "DegitForeColor", "Command8_2", int32_t(0x0072D2F8)},
    {Setting::InfoStopOrder, "InfoStopOrder", "Check3_0", int16_t(0)},
    {Setting::InfoStopOrderCell, "InfoStopOrderCell", "Combo4_0", int16_t(0)},
    {Setting::InfoStopOrderFromZero, "InfoStopOrderFromZero", "Check3_4", int16_t(0)},
    {Setting::InfoSeirikenNum, "InfoSeirikenNum", "Check3_1", int16_t(0)},
    {Setting::InfoSeirikenNumCell, "InfoSeirikenNumCell", "Combo4_1", int16_t(0)},
    {Setting::InfoRouteNum, "InfoRouteNum", "Check3_2", int16_t(0)},
    {Setting::InfoRouteNumCell, "InfoRouteNumCell", "Combo4_2", int16_t(0)},
    {Setting::InfoDataColumn, "InfoDataColumn", "Check3_3", int16_t(0)},
    {Setting::InfoDataColumnIndex, "InfoDataColumnIndex", "Combo4_4", int16_t(0)},
    {Setting::InfoDataColumnCell, "InfoDataColumnCell", "Combo4_3", int16_t(0)},
    {Setting::ChimeiBackColor, "ChimeiBackColor", "Command9_0", int32_t(0x00808080)},
    {Setting::ChimeiForeColor, "ChimeiForeColor", "Command9_1", int32_t(0x0000FFFF)},
    {Setting::ChimeiFontMode, "ChimeiFontMode", "Combo3", int16_t(-1)},
    {Setting::ChimeiFontBold, "ChimeiFontBold", "Check4", int16_t(0)},
    {Setting::SoundRouteSet, "SoundRouteSet", "txtSelectSound_0", kEmpty},
    {Setting::SoundReset, "SoundReset", "txtSelectSound_1", kEmpty},
    {Setting::StepSoundAlways, "StepSoundAlways", "Option2_0", int16_t(-1)},
    {Setting::StepSoundByColumn, "StepSoundByColumn", "Option2_1", int16_t(0)},
    {Setting::StepSoundSync, "StepSoundSync", "Option6_0", int16_t(0)},
    {Setting::StepSoundAsync, "StepSoundAsync", "Option6_1", int16_t(-1)},
    {Setting::SoundStep, "SoundStep", "txtSelectSound_7", kEmpty},
    {Setting::StepSoundColumn, "StepSoundColumn", "Combo1", int16_t(0)},
    {Setting::SoundStep1, "SoundStep1", "txtSelectSound_8", kEmpty},
    {Setting::SoundStep2, "SoundStep2", "txtSelectSound_9", kEmpty},
    {Setting::SoundStep3, "SoundStep3", "txtSelectSound_10", kEmpty},
    {Setting::PreSoundAlways, "PreSoundAlways", "Option2_2", int16_t(-1)},
    {Setting::PreSoundByFlag, "PreSoundByFlag", "Option2_3", int16_t(0)},
    {Setting::PreSoundSync, "PreSoundSync", "Option7_0", int16_t(-1)},
    {Setting::PreSoundAsync, "PreSoundAsync", "Option7_1", int16_t(0)},
    {Setting::SoundPre, "SoundPre", "txtSelectSound_3", kEmpty},
    {Setting::SoundPre1, "SoundPre1", "txtSelectSound_4", kEmpty},
    {Setting::SoundPre2, "SoundPre2", "txtSelectSound_5", kEmpty},
    {Setting::SoundPre3, "SoundPre3", "txtSelectSound_6", kEmpty},
    {Setting::UseSeirikenPreview, "UseSeirikenPreview", "chkUseSeiriPrev", int16_t(0)},
    {Setting::SeirikenPluginPath, "SeirikenPluginPath", "txtSeiriPlgDir", kEmpty},
    {Setting::DateModeUpdate, "DateModeUpdate", "Option4_0", int16_t(-1)},
    {Setting::DateModeHold, "DateModeHold", "Option4_1", int16_t(0)},
    {Setting::DateModeFixed, "DateModeFixed", "Option4_2", int16_t(0)},
    {Setting::FixedDate, "FixedDate", "Label10", kToday},
};

// One board and store after SetModelDefaults, and a dialog built on them, shared by the table.
class SettingDefaults : public ::testing::TestWithParam<DefaultCase> {
protected:
    // The order matters: the dialog copies the store's settings when it is built, so it has to
    // come after SetModelDefaults. Built earlier, it would go on showing the bare store's values
    // until its next takeSettings.
    static void SetUpTestSuite() {
        s_store = std::make_unique<SettingsStore>();
        s_board = std::make_unique<Form1>();
        OptionsHost host;
        mdlmodel::SetModelDefaults(*s_board, *s_store, host);
        s_options = std::make_unique<frmOption>(*s_store);
    }
    // The dialog works on the store and so goes before it. Without these resets the static
    // pointers would keep the widgets alive until main has returned, while Qt wants widgets gone
    // before the application object.
    static void TearDownTestSuite() {
        s_options.reset();
        s_board.reset();
        s_store.reset();
    }
    // Sharing one set of objects among all rows works because the parameterized test just reads
    // them. A test that wrote to the store or the dialog here would make the other rows depend on
    // the order of the run.
    static inline std::unique_ptr<SettingsStore> s_store;
    static inline std::unique_ptr<Form1> s_board;
    static inline std::unique_ptr<frmOption> s_options;
};

// Ties each kind of setting to the widget class that can show it. qobject_cast gives null for a
// widget of another class, so a check box standing where an option button belongs is caught.
bool controlFitsKind(QWidget* control, SettingKind kind) {
    switch (kind) {
    case SettingKind::Check: return qobject_cast<QCheckBox*>(control) != nullptr;
    case SettingKind::Option: return qobject_cast<QRadioButton*>(control) != nullptr;
    case SettingKind::List: return qobject_cast<QComboBox*>(control) != nullptr;
    case SettingKind::Color: return qobject_cast<ColorButton*>(control) != nullptr;
    // A text may sit in an edit box or in a plain label: FixedDate, for one, is shown by Label10.
    case SettingKind::Text:
        return qobject_cast<QLineEdit*>(control) != nullptr ||
               qobject_cast<QLabel*>(control) != nullptr;
    }
    // Reached by a kind without a case above; the expectation in the test then fails for that row.
    return false;
}

// Follows one setting through its name, the stored value, the control that shows it and the value
// the dialog gives back. For SeirikenZeroPad that means a stored 0, a QCheckBox called
// "frmOption.Check2", and 0 again from the dialog.
TEST_P(SettingDefaults, SettingHoldsItsDefaultAndItsControlShowsIt) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(settingName(c.setting), QString::fromLatin1(c.name));
    EXPECT_EQ(s_store->read(c.setting), c.expected);
    QWidget* control = s_options->control(c.setting);
    // Stops the row here when the dialog has no control for the setting, since the next lines
    // dereference the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->objectName(), QStringLiteral("frmOption.") + QString::fromLatin1(c.control));
    EXPECT_TRUE(controlFitsKind(control, kindOf(c.setting)));
    EXPECT_EQ(s_options->read(c.setting), c.expected);
}

// The setting's name becomes the end of the test's name, as in ".../PanelAuto". GoogleTest accepts
// letters, digits and underscores there and wants no name twice.
INSTANTIATE_TEST_SUITE_P(Table, SettingDefaults, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

// insert reports false in second for a setting already seen, which catches a doubled row. The
// final count catches a missing one, so a setting added to the enumeration with its count raised
// needs a row in kDefaults as well.
TEST(DefaultsTable, NamesEverySettingOnce) {
    std::set<int> seen;
    for (const DefaultCase& c : kDefaults) EXPECT_TRUE(seen.insert(int(c.setting)).second);
    EXPECT_EQ(int(seen.size()), kSettingCount);
}

// Shows what the model's overrides change: the bare store has the labels off and its three colours
// in greens, such as 0x00008000, which is red 0, green 128, blue 0. A dialog that exists before
// the overrides keeps its old copy until takeSettings.
TEST(Defaults, TheStoreAloneLeavesTheLabelsOffInGreens) {
    SettingsStore store;
    EXPECT_EQ(store.read(Setting::AutoSeirikenNum), SettingValue(int16_t(0)));
    EXPECT_EQ(store.read(Setting::SeirikenColorOff), SettingValue(int32_t(0x00008000)));
    EXPECT_EQ(store.read(Setting::SeirikenColorOn1), SettingValue(int32_t(0x0000C000)));
    EXPECT_EQ(store.read(Setting::SeirikenColorOn2), SettingValue(int32_t(0x00C0FFC0)));
    frmOption options(store);
    EXPECT_FALSE(controls(options).Frame3->isEnabled());

    Form1 board;
    OptionsHost host;
    mdlmodel::SetModelDefaults(board, store, host);
    // The copy follows at its next taking; the box checked by code opens its frame as a click.
    options.takeSettings();
    EXPECT_TRUE(controls(options).Frame3->isEnabled());
    // grab paints the widget into an image without showing it, and the centre pixel lies away from
    // the border. The store's 0x0080C0FF has to come out as red 255, green 192, blue 128; swapped
    // red and blue would show here, while the white of the first button could not tell.
    const QImage off = controls(options).Command5[0]->grab().toImage();
    const QImage on2 = controls(options).Command5[2]->grab().toImage();
    EXPECT_EQ(off.pixel(off.rect().center()), QColor(255, 255, 255).rgb());
    EXPECT_EQ(on2.pixel(on2.rect().center()), QColor(255, 192, 128).rgb());
}

// No options dialog at start: the store holds the model's defaults, and the first 設定...
// builds the dialog, which the second shows again.
TEST(Defaults, StartUpBuildsNoDialogTheStoreHoldsTheSettingsAndTheFirstSettingsBuildsIt) {
    // Both helpers are declared before the program, so they are destroyed after it.
    ScopedDialogs dialogs;
    ScratchSettings scratch;
    Program program{scratch.file()};
    program.start();
    EXPECT_FALSE(program.hasOptions());
    // With no dialog built yet, these values can come from nowhere but the store, which already
    // carries the model's overrides.
    EXPECT_TRUE(program.store().checked(Setting::AutoSeirikenNum));
    EXPECT_EQ(program.store().color(Setting::SeirikenColorOn1), 0x00C0FFC0);

    std::vector<const frmOption*> shown;
    // Plays the user for each showing: notes which dialog came up, reads a setting from it and
    // presses OK, so that the dialog is hidden again when the runner returns.
    program.setOptionsRunner([&](frmOption& dialog) {
        shown.push_back(&dialog);
        EXPECT_EQ(dialog.read(Setting::SeirikenColorOn1), SettingValue(int32_t(0x00C0FFC0)));
        controls(dialog).Command4->click();
    });
    controls(program.panel()).Command4->click();
    // Guards the calls to options() further down, which need a dialog to exist.
    ASSERT_TRUE(program.hasOptions());
    controls(program.panel()).Command4->click();
    ASSERT_EQ(shown.size(), 2u);
    // Equal addresses prove that the second click reused the dialog instead of building another.
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], &program.options());
    EXPECT_FALSE(program.options().isVisible());
}

// Each typed read has its own convention: selected is for option buttons stored as -1, checked for
// boxes stored as 1, listIndex for positions in a list. Writing -1 to StepSoundByColumn also makes
// its partner StepSoundAlways read 0.
TEST(Defaults, TypedReadsAnswerTheStore) {
    SettingsStore store;
    store.write(Setting::FareDataDir, QStringLiteral("/data/fare"));
    store.write(Setting::StepSoundByColumn, int16_t(-1));
    store.write(Setting::InfoSeirikenNum, int16_t(1));
    // The highest index of a list of 150 columns.
    store.write(Setting::InfoDataColumnIndex, int16_t(149));
    store.write(Setting::DegitForeColor, int32_t(0x00123456));
    EXPECT_EQ(store.text(Setting::FareDataDir), QStringLiteral("/data/fare"));
    EXPECT_TRUE(store.selected(Setting::StepSoundByColumn));
    EXPECT_FALSE(store.selected(Setting::StepSoundAlways));
    EXPECT_EQ(store.value(Setting::StepSoundAlways), 0);
    EXPECT_EQ(store.value(Setting::StepSoundByColumn), -1);
    EXPECT_TRUE(store.checked(Setting::InfoSeirikenNum));
    EXPECT_EQ(store.value(Setting::InfoSeirikenNum), 1);
    EXPECT_EQ(store.listIndex(Setting::InfoDataColumnIndex), 149);
    EXPECT_EQ(store.color(Setting::DegitForeColor), 0x00123456);
}

// An index of -1 means that no entry is selected, so it has to pass through store and dialog
// unchanged instead of becoming entry 0.
TEST(Defaults, ChimeiFontModeReadsMinusOneUntilSet) {
    SettingsStore store;
    frmOption options(store);
    QComboBox* fontList = qobject_cast<QComboBox*>(options.control(Setting::ChimeiFontMode));
    ASSERT_NE(fontList, nullptr);
    EXPECT_EQ(fontList->count(), 5);
    EXPECT_EQ(fontList->currentIndex(), -1);
    EXPECT_EQ(store.listIndex(Setting::ChimeiFontMode), -1);

    // The write reaches the store alone; the list in the dialog moves at takeSettings.
    store.write(Setting::ChimeiFontMode, int16_t(2));
    options.takeSettings();
    EXPECT_EQ(fontList->currentText(), QStringLiteral("漢字はゴシック、それ以外は明朝"));
    // A stored -1 brings back the list with nothing selected.
    OptionInfo info = store.GetOptionInfo();
    // This time the value arrives inside a whole record, so SetOptionInfo has to accept -1 too,
    // not just a write of the single setting.
    info.ChimeiInfo.ChimeiFontMode = -1;
    store.SetOptionInfo(info, {}, {});
    EXPECT_EQ(store.listIndex(Setting::ChimeiFontMode), -1);
    options.takeSettings();
    EXPECT_EQ(fontList->currentIndex(), -1);
}

}  // namespace
