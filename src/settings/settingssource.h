#pragma once
// Where the other areas read a setting by its name. While the program runs the settings live
// in the options dialog's controls; the dialog is installed here at start-up as the source, and
// every read asks its control at that moment. Before a source is installed (or after it is
// gone) reads answer the dialog's own defaults. Tests install their own dialog.
//   settings::checked(Setting::AutoSeirikenNum);  settings::text(Setting::FareDataDir)
// The typed reads check the setting's kind when compiling: settings::text(Setting::
// DegitBackColor) does not build.
#include "settings/setting.h"

#include <QString>

#include <cstdint>

class SettingsSource {
public:
    virtual ~SettingsSource() = default;
    // The current value, in the alternative its kind stores (see SettingValue).
    virtual SettingValue read(Setting setting) const = 0;

    static const SettingsSource& current();
    // Not owned; nullptr goes back to the defaults.
    static void install(const SettingsSource* source);
};

namespace settings {

using Check = SettingOf<SettingKind::Check>;
using Option = SettingOf<SettingKind::Option>;
using List = SettingOf<SettingKind::List>;
using Color = SettingOf<SettingKind::Color>;
using Text = SettingOf<SettingKind::Text>;
using Stored16 = SettingOf<SettingKind::Check, SettingKind::Option, SettingKind::List>;

// A check box is checked (stored 1).
bool checked(Check setting);
// An option button is the selected one of its group (stored −1).
bool selected(Option setting);
// A list's selected entry, 0-based; −1 when none is selected.
int16_t listIndex(List setting);
int32_t color(Color setting);  // 0x00BBGGRR
QString text(Text setting);
// The stored form of a check box (0 / 1), option button (−1 / 0) or list (index).
int16_t value(Stored16 setting);

}  // namespace settings
