/*
 * Turns a setting's table row into its name and typed first value, and finds the option buttons
 * that exclude each other. The row's kind picks the variant alternative, and holdsKind applies the
 * same mapping, so the two switches must change together. Groups are not in the table but in the
 * arrays below, searched in turn.
 */
#include "settings/setting.h"

#include <QDate>

namespace {

using S = Setting;
// The option groups of the settings, each in the file's order.
constexpr Setting kPanels[] = {S::PanelAuto, S::PanelIndividual};
constexpr Setting kOffPanel[] = {S::PanelOffBuiltin, S::PanelOffUser};
constexpr Setting kOn1Panel[] = {S::PanelOn1Builtin, S::PanelOn1User};
constexpr Setting kOn2Panel[] = {S::PanelOn2Builtin, S::PanelOn2User};
constexpr Setting kStepSound[] = {S::StepSoundAlways, S::StepSoundByColumn};
constexpr Setting kStepPlay[] = {S::StepSoundSync, S::StepSoundAsync};
constexpr Setting kPreSound[] = {S::PreSoundAlways, S::PreSoundByFlag};
constexpr Setting kPrePlay[] = {S::PreSoundSync, S::PreSoundAsync};
constexpr Setting kDateMode[] = {S::DateModeUpdate, S::DateModeHold, S::DateModeFixed};

// An option left out of these groups gets an empty span from optionGroup, so selecting it would
// clear no other button.
constexpr std::span<const Setting> kGroups[] = {kPanels,   kOffPanel,  kOn1Panel,
                                                kOn2Panel, kStepSound, kStepPlay,
                                                kPreSound, kPrePlay,   kDateMode};

}  // namespace

QString settingName(Setting setting) { return QString::fromLatin1(definitionOf(setting).name); }

SettingValue initialValue(Setting setting) {
    const SettingDefinition& d = definitionOf(setting);
    switch (d.kind) {
    case SettingKind::Color: return int32_t(d.initial);
    case SettingKind::Text:
        // Worked out at each call, so a later call can give a later date.
        if (setting == Setting::FixedDate)
            return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        return QString();
    case SettingKind::Check:
    case SettingKind::Option:
    case SettingKind::List: break;
    }
    // The cast picks the 16-bit alternative: ChimeiFontMode gives int16_t(-1), not int32_t(-1).
    return int16_t(d.initial);
}

std::span<const Setting> optionGroup(Setting setting) {
    for (std::span<const Setting> group : kGroups)
        for (Setting member : group)
            if (member == setting) return group;
    return {};
}

// Checks the alternative alone, not the range: int16_t(7) passes for a check box.
bool holdsKind(const SettingValue& value, SettingKind kind) {
    switch (kind) {
    case SettingKind::Color: return std::holds_alternative<int32_t>(value);
    case SettingKind::Text: return std::holds_alternative<QString>(value);
    case SettingKind::Check:
    case SettingKind::Option:
    case SettingKind::List: break;
    }
    return std::holds_alternative<int16_t>(value);
}
