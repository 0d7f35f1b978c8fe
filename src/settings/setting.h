#pragma once
// Every user setting by its name: its kind (check box, option button, list, colour, text), the
// options-dialog control that holds it while the program runs, and that control's state when
// the dialog is created. The names run in the order the settings file stores them. Values
// follow the stored conventions: check 0 / 1, option −1 (selected) / 0, list index (−1 none),
// colour 0x00BBGGRR, text. Reading the live values is SettingsSource's business.
//   kindOf(Setting::ChimeiFontMode) == SettingKind::List;  dialogDefault(it) == int16_t(-1)
#include <QString>

#include <array>
#include <cstdint>
#include <variant>

enum class Setting : uint8_t {
    // DataDirInfo
    FareDataDir,
    BroadcastDataDir,
    // PanelInfo
    AutoSeirikenNum,
    SeirikenColorOff,
    SeirikenColorOn1,
    SeirikenColorOn2,
    SeirikenNumMode,
    SeirikenZeroPad,
    PanelAuto,
    PanelIndividual,
    PanelOffBuiltin,
    PanelOffUser,
    PanelOn1Builtin,
    PanelOn1User,
    PanelOn2Builtin,
    PanelOn2User,
    PanelImageOff,
    PanelImageOn1,
    PanelImageOn2,
    // DegitInfo
    DegitBackColor,
    DegitBaseForeColor,
    DegitForeColor,
    InfoStopOrder,
    InfoStopOrderCell,
    InfoStopOrderFromZero,
    InfoSeirikenNum,
    InfoSeirikenNumCell,
    InfoRouteNum,
    InfoRouteNumCell,
    InfoDataColumn,
    InfoDataColumnIndex,
    InfoDataColumnCell,
    // ChimeiInfo
    ChimeiBackColor,
    ChimeiForeColor,
    ChimeiFontMode,
    ChimeiFontBold,
    // SoundInfo
    SoundRouteSet,
    SoundReset,
    StepSoundAlways,
    StepSoundByColumn,
    StepSoundSync,
    StepSoundAsync,
    SoundStep,
    StepSoundColumn,
    SoundStep1,
    SoundStep2,
    SoundStep3,
    PreSoundAlways,
    PreSoundByFlag,
    PreSoundSync,
    PreSoundAsync,
    SoundPre,
    SoundPre1,
    SoundPre2,
    SoundPre3,
    // PreviewInfo
    UseSeirikenPreview,
    SeirikenPluginPath,
    DateModeUpdate,
    DateModeHold,
    DateModeFixed,
    FixedDate,
};

inline constexpr int kSettingCount = int(Setting::FixedDate) + 1;

enum class SettingKind : uint8_t { Check, Option, List, Color, Text };

// int16_t for check, option and list; int32_t for colour; QString for text.
using SettingValue = std::variant<int16_t, int32_t, QString>;

struct SettingDefinition {
    Setting setting;
    SettingKind kind;
    const char* name;
    const char* control;  // the dialog control's object name without "frmOption."
    int32_t initial;      // texts start empty, except FixedDate (the day the dialog is made)
};

namespace settingdefs {
using K = SettingKind;
using S = Setting;
inline constexpr std::array<SettingDefinition, kSettingCount> kTable{{
    {S::FareDataDir, K::Text, "FareDataDir", "Text2_0", 0},
    {S::BroadcastDataDir, K::Text, "BroadcastDataDir", "Text2_1", 0},
    {S::AutoSeirikenNum, K::Check, "AutoSeirikenNum", "Check1", 0},
    {S::SeirikenColorOff, K::Color, "SeirikenColorOff", "Command5_0", 0x00008000},
    {S::SeirikenColorOn1, K::Color, "SeirikenColorOn1", "Command5_1", 0x0000C000},
    {S::SeirikenColorOn2, K::Color, "SeirikenColorOn2", "Command5_2", 0x00C0FFC0},
    {S::SeirikenNumMode, K::List, "SeirikenNumMode", "Combo2", 0},
    {S::SeirikenZeroPad, K::Check, "SeirikenZeroPad", "Check2", 0},
    {S::PanelAuto, K::Option, "PanelAuto", "Option3_0", -1},
    {S::PanelIndividual, K::Option, "PanelIndividual", "Option3_1", 0},
    {S::PanelOffBuiltin, K::Option, "PanelOffBuiltin", "Option3_7", -1},
    {S::PanelOffUser, K::Option, "PanelOffUser", "Option3_6", 0},
    {S::PanelOn1Builtin, K::Option, "PanelOn1Builtin", "Option3_3", -1},
    {S::PanelOn1User, K::Option, "PanelOn1User", "Option3_2", 0},
    {S::PanelOn2Builtin, K::Option, "PanelOn2Builtin", "Option3_4", -1},
    {S::PanelOn2User, K::Option, "PanelOn2User", "Option3_5", 0},
    {S::PanelImageOff, K::Text, "PanelImageOff", "txtSelectPanel_0", 0},
    {S::PanelImageOn1, K::Text, "PanelImageOn1", "txtSelectPanel_1", 0},
    {S::PanelImageOn2, K::Text, "PanelImageOn2", "txtSelectPanel_2", 0},
    {S::DegitBackColor, K::Color, "DegitBackColor", "Command8_0", 0x00808080},
    {S::DegitBaseForeColor, K::Color, "DegitBaseForeColor", "Command8_1", 0x00969696},
    {S::DegitForeColor, K::Color, "DegitForeColor", "Command8_2", 0x0072D2F8},
    {S::InfoStopOrder, K::Check, "InfoStopOrder", "Check3_0", 0},
    {S::InfoStopOrderCell, K::List, "InfoStopOrderCell", "Combo4_0", 0},
    {S::InfoStopOrderFromZero, K::Check, "InfoStopOrderFromZero", "Check3_4", 0},
    {S::InfoSeirikenNum, K::Check, "InfoSeirikenNum", "Check3_1", 0},
    {S::InfoSeirikenNumCell, K::List, "InfoSeirikenNumCell", "Combo4_1", 0},
    {S::InfoRouteNum, K::Check, "InfoRouteNum", "Check3_2", 0},
    {S::InfoRouteNumCell, K::List, "InfoRouteNumCell", "Combo4_2", 0},
    {S::InfoDataColumn, K::Check, "InfoDataColumn", "Check3_3", 0},
    {S::InfoDataColumnIndex, K::List, "InfoDataColumnIndex", "Combo4_4", 0},
    {S::InfoDataColumnCell, K::List, "InfoDataColumnCell", "Combo4_3", 0},
    {S::ChimeiBackColor, K::Color, "ChimeiBackColor", "Command9_0", 0x00808080},
    {S::ChimeiForeColor, K::Color, "ChimeiForeColor", "Command9_1", 0x0000FFFF},
    {S::ChimeiFontMode, K::List, "ChimeiFontMode", "Combo3", -1},
    {S::ChimeiFontBold, K::Check, "ChimeiFontBold", "Check4", 0},
    {S::SoundRouteSet, K::Text, "SoundRouteSet", "txtSelectSound_0", 0},
    {S::SoundReset, K::Text, "SoundReset", "txtSelectSound_1", 0},
    {S::StepSoundAlways, K::Option, "StepSoundAlways", "Option2_0", -1},
    {S::StepSoundByColumn, K::Option, "StepSoundByColumn", "Option2_1", 0},
    {S::StepSoundSync, K::Option, "StepSoundSync", "Option6_0", 0},
    {S::StepSoundAsync, K::Option, "StepSoundAsync", "Option6_1", -1},
    {S::SoundStep, K::Text, "SoundStep", "txtSelectSound_7", 0},
    {S::StepSoundColumn, K::List, "StepSoundColumn", "Combo1", 0},
    {S::SoundStep1, K::Text, "SoundStep1", "txtSelectSound_8", 0},
    {S::SoundStep2, K::Text, "SoundStep2", "txtSelectSound_9", 0},
    {S::SoundStep3, K::Text, "SoundStep3", "txtSelectSound_10", 0},
    {S::PreSoundAlways, K::Option, "PreSoundAlways", "Option2_2", -1},
    {S::PreSoundByFlag, K::Option, "PreSoundByFlag", "Option2_3", 0},
    {S::PreSoundSync, K::Option, "PreSoundSync", "Option7_0", -1},
    {S::PreSoundAsync, K::Option, "PreSoundAsync", "Option7_1", 0},
    {S::SoundPre, K::Text, "SoundPre", "txtSelectSound_3", 0},
    {S::SoundPre1, K::Text, "SoundPre1", "txtSelectSound_4", 0},
    {S::SoundPre2, K::Text, "SoundPre2", "txtSelectSound_5", 0},
    {S::SoundPre3, K::Text, "SoundPre3", "txtSelectSound_6", 0},
    {S::UseSeirikenPreview, K::Check, "UseSeirikenPreview", "chkUseSeiriPrev", 0},
    {S::SeirikenPluginPath, K::Text, "SeirikenPluginPath", "txtSeiriPlgDir", 0},
    {S::DateModeUpdate, K::Option, "DateModeUpdate", "Option4_0", -1},
    {S::DateModeHold, K::Option, "DateModeHold", "Option4_1", 0},
    {S::DateModeFixed, K::Option, "DateModeFixed", "Option4_2", 0},
    {S::FixedDate, K::Text, "FixedDate", "Label10", 0},
}};

constexpr bool tableFollowsTheEnum() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].setting != Setting(i)) return false;
    return true;
}
static_assert(tableFollowsTheEnum(), "one row per setting, in the order of the enum");
}  // namespace settingdefs

constexpr const SettingDefinition& definitionOf(Setting setting) {
    return settingdefs::kTable[size_t(setting)];
}
constexpr SettingKind kindOf(Setting setting) { return definitionOf(setting).kind; }

QString settingName(Setting setting);
// The control's full object name, "frmOption.Command8_0".
QString controlObjectName(Setting setting);
// The state the dialog gives the setting's control when it is created, before the board
// model's own defaults; FixedDate is today as yyyy/mm/dd.
SettingValue dialogDefault(Setting setting);
// The alternative of SettingValue that a kind stores.
bool holdsKind(const SettingValue& value, SettingKind kind);

// A setting known at compile time to be of one of the kinds: reading a colour as a text, or
// passing a text setting where a check box is meant, does not compile.
//   settings::color(Setting::DegitBackColor) compiles; settings::text(it) does not.
template <SettingKind... Kinds>
class SettingOf {
public:
    consteval SettingOf(Setting setting) : m_setting(setting) {
        if (!((kindOf(setting) == Kinds) || ...)) throw "this setting is of another kind";
    }
    constexpr Setting setting() const { return m_setting; }

private:
    Setting m_setting;
};
