#pragma once
// Every user setting by its name: its kind (check box, option button, list, colour, text), its
// first value (before the board model's own defaults and the settings file), the entries of a
// list and the group of an option button. The names run in the order the settings file stores
// them. Values follow the stored conventions: check 0 / 1, option −1 (selected) / 0, list index
// (−1 none), colour 0x00BBGGRR, text. Holding the live values is SettingsStore's business.
//   kindOf(Setting::ChimeiFontMode) == SettingKind::List;  initialValue(it) == int16_t(-1)
//   listEntries(Setting::StepSoundColumn) == 150;  optionGroup(Setting::DateModeHold).size() == 3
#include <QString>

#include <array>
#include <cstdint>
#include <span>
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
    int32_t initial;  // texts start empty, except FixedDate (the day the program starts)
    int16_t entries;  // a list's number of entries; 0 for the other kinds
};

namespace settingdefs {
using K = SettingKind;
using S = Setting;
inline constexpr std::array<SettingDefinition, kSettingCount> kTable{{
    {S::FareDataDir, K::Text, "FareDataDir", 0, 0},
    {S::BroadcastDataDir, K::Text, "BroadcastDataDir", 0, 0},
    {S::AutoSeirikenNum, K::Check, "AutoSeirikenNum", 0, 0},
    {S::SeirikenColorOff, K::Color, "SeirikenColorOff", 0x00008000, 0},
    {S::SeirikenColorOn1, K::Color, "SeirikenColorOn1", 0x0000C000, 0},
    {S::SeirikenColorOn2, K::Color, "SeirikenColorOn2", 0x00C0FFC0, 0},
    {S::SeirikenNumMode, K::List, "SeirikenNumMode", 0, 12},
    {S::SeirikenZeroPad, K::Check, "SeirikenZeroPad", 0, 0},
    {S::PanelAuto, K::Option, "PanelAuto", -1, 0},
    {S::PanelIndividual, K::Option, "PanelIndividual", 0, 0},
    {S::PanelOffBuiltin, K::Option, "PanelOffBuiltin", -1, 0},
    {S::PanelOffUser, K::Option, "PanelOffUser", 0, 0},
    {S::PanelOn1Builtin, K::Option, "PanelOn1Builtin", -1, 0},
    {S::PanelOn1User, K::Option, "PanelOn1User", 0, 0},
    {S::PanelOn2Builtin, K::Option, "PanelOn2Builtin", -1, 0},
    {S::PanelOn2User, K::Option, "PanelOn2User", 0, 0},
    {S::PanelImageOff, K::Text, "PanelImageOff", 0, 0},
    {S::PanelImageOn1, K::Text, "PanelImageOn1", 0, 0},
    {S::PanelImageOn2, K::Text, "PanelImageOn2", 0, 0},
    {S::DegitBackColor, K::Color, "DegitBackColor", 0x00808080, 0},
    {S::DegitBaseForeColor, K::Color, "DegitBaseForeColor", 0x00969696, 0},
    {S::DegitForeColor, K::Color, "DegitForeColor", 0x0072D2F8, 0},
    {S::InfoStopOrder, K::Check, "InfoStopOrder", 0, 0},
    {S::InfoStopOrderCell, K::List, "InfoStopOrderCell", 0, 24},
    {S::InfoStopOrderFromZero, K::Check, "InfoStopOrderFromZero", 0, 0},
    {S::InfoSeirikenNum, K::Check, "InfoSeirikenNum", 0, 0},
    {S::InfoSeirikenNumCell, K::List, "InfoSeirikenNumCell", 0, 24},
    {S::InfoRouteNum, K::Check, "InfoRouteNum", 0, 0},
    {S::InfoRouteNumCell, K::List, "InfoRouteNumCell", 0, 24},
    {S::InfoDataColumn, K::Check, "InfoDataColumn", 0, 0},
    {S::InfoDataColumnIndex, K::List, "InfoDataColumnIndex", 0, 150},
    {S::InfoDataColumnCell, K::List, "InfoDataColumnCell", 0, 24},
    {S::ChimeiBackColor, K::Color, "ChimeiBackColor", 0x00808080, 0},
    {S::ChimeiForeColor, K::Color, "ChimeiForeColor", 0x0000FFFF, 0},
    {S::ChimeiFontMode, K::List, "ChimeiFontMode", -1, 5},
    {S::ChimeiFontBold, K::Check, "ChimeiFontBold", 0, 0},
    {S::SoundRouteSet, K::Text, "SoundRouteSet", 0, 0},
    {S::SoundReset, K::Text, "SoundReset", 0, 0},
    {S::StepSoundAlways, K::Option, "StepSoundAlways", -1, 0},
    {S::StepSoundByColumn, K::Option, "StepSoundByColumn", 0, 0},
    {S::StepSoundSync, K::Option, "StepSoundSync", 0, 0},
    {S::StepSoundAsync, K::Option, "StepSoundAsync", -1, 0},
    {S::SoundStep, K::Text, "SoundStep", 0, 0},
    {S::StepSoundColumn, K::List, "StepSoundColumn", 0, 150},
    {S::SoundStep1, K::Text, "SoundStep1", 0, 0},
    {S::SoundStep2, K::Text, "SoundStep2", 0, 0},
    {S::SoundStep3, K::Text, "SoundStep3", 0, 0},
    {S::PreSoundAlways, K::Option, "PreSoundAlways", -1, 0},
    {S::PreSoundByFlag, K::Option, "PreSoundByFlag", 0, 0},
    {S::PreSoundSync, K::Option, "PreSoundSync", -1, 0},
    {S::PreSoundAsync, K::Option, "PreSoundAsync", 0, 0},
    {S::SoundPre, K::Text, "SoundPre", 0, 0},
    {S::SoundPre1, K::Text, "SoundPre1", 0, 0},
    {S::SoundPre2, K::Text, "SoundPre2", 0, 0},
    {S::SoundPre3, K::Text, "SoundPre3", 0, 0},
    {S::UseSeirikenPreview, K::Check, "UseSeirikenPreview", 0, 0},
    {S::SeirikenPluginPath, K::Text, "SeirikenPluginPath", 0, 0},
    {S::DateModeUpdate, K::Option, "DateModeUpdate", -1, 0},
    {S::DateModeHold, K::Option, "DateModeHold", 0, 0},
    {S::DateModeFixed, K::Option, "DateModeFixed", 0, 0},
    {S::FixedDate, K::Text, "FixedDate", 0, 0},
}};

constexpr bool tableFollowsTheEnum() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].setting != Setting(i)) return false;
    return true;
}
static_assert(tableFollowsTheEnum(), "one row per setting, in the order of the enum");

constexpr bool everyListHasEntries() {
    for (const SettingDefinition& d : kTable)
        if ((d.kind == SettingKind::List) != (d.entries > 0)) return false;
    return true;
}
static_assert(everyListHasEntries(), "lists, and only lists, have entries");
}  // namespace settingdefs

constexpr const SettingDefinition& definitionOf(Setting setting) {
    return settingdefs::kTable[size_t(setting)];
}
constexpr SettingKind kindOf(Setting setting) { return definitionOf(setting).kind; }

constexpr int16_t listEntries(Setting setting) { return definitionOf(setting).entries; }

QString settingName(Setting setting);
// The value a setting has before the board model's own defaults and before the settings file
// is read; FixedDate is today as yyyy/mm/dd.
SettingValue initialValue(Setting setting);
// The option buttons of which exactly one is meant to be selected, in the file's order; the
// setting's own group for an option, empty for the other kinds.
std::span<const Setting> optionGroup(Setting setting);
// The alternative of SettingValue that a kind stores.
bool holdsKind(const SettingValue& value, SettingKind kind);

// A setting known at compile time to be of one of the kinds: reading a colour as a text, or
// passing a text setting where a check box is meant, does not compile.
//   store.color(Setting::DegitBackColor) compiles; store.text(Setting::DegitBackColor) does not.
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

namespace settings {

using Check = SettingOf<SettingKind::Check>;
using Option = SettingOf<SettingKind::Option>;
using List = SettingOf<SettingKind::List>;
using Color = SettingOf<SettingKind::Color>;
using Text = SettingOf<SettingKind::Text>;
using Stored16 = SettingOf<SettingKind::Check, SettingKind::Option, SettingKind::List>;

}  // namespace settings
