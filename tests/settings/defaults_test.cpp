// Every setting after start-up's first steps: the dialog's own defaults with the board
// model's four overrides, read through the names the rest of the program uses.
#include "app/mdlmodel.h"
#include "app/program.h"
#include "board/form1.h"
#include "optionsdoubles.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "settings/panelnumberpage.h"
#include "support/scratchsettings.h"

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

struct DefaultCase {
    Setting setting;
    const char* name;
    const char* control;
    SettingValue expected;
};

const QString kEmpty;
const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));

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

// One board and dialog after SetModelDefaults, shared by the table.
class SettingDefaults : public ::testing::TestWithParam<DefaultCase> {
protected:
    static void SetUpTestSuite() {
        s_colors = std::make_unique<CustomColors>();
        s_board = std::make_unique<Form1>();
        s_options = std::make_unique<frmOption>(*s_colors);
        mdlmodel::SetModelDefaults(*s_board, *s_options);
        SettingsSource::install(s_options.get());
    }
    static void TearDownTestSuite() {
        s_options.reset();
        s_board.reset();
        s_colors.reset();
    }
    static inline std::unique_ptr<CustomColors> s_colors;
    static inline std::unique_ptr<Form1> s_board;
    static inline std::unique_ptr<frmOption> s_options;
};

bool controlFitsKind(QWidget* control, SettingKind kind) {
    switch (kind) {
    case SettingKind::Check: return qobject_cast<QCheckBox*>(control) != nullptr;
    case SettingKind::Option: return qobject_cast<QRadioButton*>(control) != nullptr;
    case SettingKind::List: return qobject_cast<QComboBox*>(control) != nullptr;
    case SettingKind::Color: return qobject_cast<ColorButton*>(control) != nullptr;
    case SettingKind::Text:
        return qobject_cast<QLineEdit*>(control) != nullptr ||
               qobject_cast<QLabel*>(control) != nullptr;
    }
    return false;
}

TEST_P(SettingDefaults, SettingHoldsItsDefaultInItsControl) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(settingName(c.setting), QString::fromLatin1(c.name));
    QWidget* control = s_options->control(c.setting);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->objectName(), QStringLiteral("frmOption.") + QString::fromLatin1(c.control));
    EXPECT_TRUE(controlFitsKind(control, kindOf(c.setting)));
    EXPECT_EQ(SettingsSource::current().read(c.setting), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingDefaults, ::testing::ValuesIn(kDefaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultsTable, NamesEverySettingOnce) {
    std::set<int> seen;
    for (const DefaultCase& c : kDefaults) EXPECT_TRUE(seen.insert(int(c.setting)).second);
    EXPECT_EQ(int(seen.size()), kSettingCount);
}

TEST(Defaults, TheDialogAloneLeavesTheLabelsOffInGreens) {
    CustomColors colors{};
    frmOption options(colors);
    EXPECT_EQ(options.read(Setting::AutoSeirikenNum), SettingValue(int16_t(0)));
    EXPECT_EQ(options.read(Setting::SeirikenColorOff), SettingValue(int32_t(0x00008000)));
    EXPECT_EQ(options.read(Setting::SeirikenColorOn1), SettingValue(int32_t(0x0000C000)));
    EXPECT_EQ(options.read(Setting::SeirikenColorOn2), SettingValue(int32_t(0x00C0FFC0)));
    EXPECT_FALSE(options.panelPage->Frame3->isEnabled());

    Form1 board;
    mdlmodel::SetModelDefaults(board, options);
    // Checking the box by code opens its frame as a click would.
    EXPECT_TRUE(options.panelPage->Frame3->isEnabled());
    const QImage off = options.panelPage->Command5[0]->grab().toImage();
    const QImage on2 = options.panelPage->Command5[2]->grab().toImage();
    EXPECT_EQ(off.pixel(off.rect().center()), QColor(255, 255, 255).rgb());
    EXPECT_EQ(on2.pixel(on2.rect().center()), QColor(255, 192, 128).rgb());
}

TEST(Defaults, StartUpCreatesTheDialogHiddenAsTheSettingsStore) {
    const SettingsSource* source = nullptr;
    {
        ScratchSettings scratch;
        Program program{scratch.file()};
        program.start();
        const frmOption& options = program.options();
        source = &options;
        EXPECT_FALSE(options.isVisible());
        EXPECT_EQ(&SettingsSource::current(), source);
        EXPECT_TRUE(settings::checked(Setting::AutoSeirikenNum));
        EXPECT_EQ(settings::color(Setting::SeirikenColorOn1), 0x00C0FFC0);
    }
    EXPECT_NE(&SettingsSource::current(), source);
}

TEST(Defaults, TypedReadsAnswerTheLiveControls) {
    CustomColors colors{};
    frmOption options(colors);
    SettingsSource::install(&options);
    options.write(Setting::FareDataDir, QStringLiteral("/data/fare"));
    options.write(Setting::StepSoundByColumn, int16_t(-1));
    options.write(Setting::InfoSeirikenNum, int16_t(1));
    options.write(Setting::InfoDataColumnIndex, int16_t(149));
    options.write(Setting::DegitForeColor, int32_t(0x00123456));
    EXPECT_EQ(settings::text(Setting::FareDataDir), QStringLiteral("/data/fare"));
    EXPECT_TRUE(settings::selected(Setting::StepSoundByColumn));
    EXPECT_FALSE(settings::selected(Setting::StepSoundAlways));
    EXPECT_EQ(settings::value(Setting::StepSoundAlways), 0);
    EXPECT_EQ(settings::value(Setting::StepSoundByColumn), -1);
    EXPECT_TRUE(settings::checked(Setting::InfoSeirikenNum));
    EXPECT_EQ(settings::value(Setting::InfoSeirikenNum), 1);
    EXPECT_EQ(settings::listIndex(Setting::InfoDataColumnIndex), 149);
    EXPECT_EQ(settings::color(Setting::DegitForeColor), 0x00123456);
}

TEST(Defaults, ChimeiFontModeReadsMinusOneUntilSet) {
    CustomColors colors{};
    auto options = std::make_unique<frmOption>(colors);
    SettingsSource::install(options.get());
    QComboBox* fontList = qobject_cast<QComboBox*>(options->control(Setting::ChimeiFontMode));
    ASSERT_NE(fontList, nullptr);
    EXPECT_EQ(fontList->count(), 5);
    EXPECT_EQ(fontList->currentIndex(), -1);
    EXPECT_EQ(settings::listIndex(Setting::ChimeiFontMode), -1);

    options->write(Setting::ChimeiFontMode, int16_t(2));
    EXPECT_EQ(settings::listIndex(Setting::ChimeiFontMode), 2);
    EXPECT_EQ(fontList->currentText(), QStringLiteral("漢字はゴシック、それ以外は明朝"));
    // A stored -1 brings back the list with nothing selected.
    OptionInfo info = options->GetOptionInfo();
    info.ChimeiInfo.ChimeiFontMode = -1;
    options->SetOptionInfo(info);
    EXPECT_EQ(fontList->currentIndex(), -1);
    EXPECT_EQ(settings::listIndex(Setting::ChimeiFontMode), -1);

    // A dialog that goes takes itself away as the source.
    const SettingsSource* installed = options.get();
    options.reset();
    EXPECT_NE(&SettingsSource::current(), installed);
}

}  // namespace
