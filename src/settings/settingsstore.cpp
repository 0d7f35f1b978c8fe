/*
 * Holds the live value of each setting and announces changes. Outside writes pass through write,
 * which checks kind and range and keeps option groups exclusive, then put, which stores and
 * signals. SetOptionInfo feeds a whole record through write in a fixed order, and GetOptionInfo
 * and records copy the state back out. Listeners attach by setting through onChange.
 */
#include "settings/settingsstore.h"

#include "platform/apperror.h"

#include <iterator>
#include <stdexcept>

namespace {

// The order a loaded record goes into the store after the digit settings: the synchronous /
// asynchronous choices come before the always / by-value choices they follow in the file.
constexpr Setting kAfterDigits[] = {
    Setting::ChimeiBackColor,    Setting::ChimeiForeColor, Setting::ChimeiFontMode,
    Setting::ChimeiFontBold,     Setting::SoundRouteSet,   Setting::SoundReset,
    Setting::StepSoundSync,      Setting::StepSoundAsync,  Setting::StepSoundAlways,
    Setting::StepSoundByColumn,  Setting::SoundStep,       Setting::StepSoundColumn,
    Setting::SoundStep1,         Setting::SoundStep2,      Setting::SoundStep3,
    Setting::PreSoundSync,       Setting::PreSoundAsync,   Setting::PreSoundAlways,
    Setting::PreSoundByFlag,     Setting::SoundPre,        Setting::SoundPre1,
    Setting::SoundPre2,          Setting::SoundPre3,       Setting::UseSeirikenPreview,
    Setting::SeirikenPluginPath, Setting::DateModeUpdate,  Setting::DateModeHold,
    Setting::DateModeFixed,      Setting::FixedDate,
};
// Compares counts alone, so a new setting must also be listed exactly once.
static_assert(std::size(kAfterDigits) == size_t(kSettingCount) - size_t(Setting::ChimeiBackColor));

// A stored value outside what the setting takes: refused as the Windows controls refuse an
// invalid property value, so a damaged file stops its load where it always did.
[[noreturn]] void refuseValue() { throw AppError(ErrorNumber::InvalidPropertyValue); }

}  // namespace

SettingsStore::SettingsStore(QObject* parent) : QObject(parent) {
    // Filled directly rather than through put, so no change is signalled for first values.
    for (int i = 0; i < kSettingCount; ++i) m_values[size_t(i)] = initialValue(Setting(i));
}

// An equal value is dropped without a signal. Otherwise the value is stored before the signal, so
// a directly called listener that reads the setting gets the new one.
void SettingsStore::put(Setting setting, const SettingValue& value) {
    SettingValue& held = m_values[size_t(setting)];
    if (held == value) return;
    held = value;
    emit changed(setting);
}

// Kind and range are checked before anything is stored, so a refused value leaves the store as it
// was. A wrong kind is a caller's mistake and throws std::invalid_argument; a value out of range
// throws AppError.
void SettingsStore::write(Setting setting, const SettingValue& value) {
    const SettingKind kind = kindOf(setting);
    if (!holdsKind(value, kind))
        throw std::invalid_argument("a value of another kind for " +
                                    settingName(setting).toStdString());
    switch (kind) {
    case SettingKind::Check: {
        const int16_t state = std::get<int16_t>(value);
        if (state != 0 && state != 1) refuseValue();
        put(setting, state);
        return;
    }
    case SettingKind::List: {
        const int16_t index = std::get<int16_t>(value);
        // With 5 entries, −1 to 4 are accepted and 5 is refused.
        if (index < -1 || index >= listEntries(setting)) refuseValue();
        put(setting, index);
        return;
    }
    case SettingKind::Option:
        // Writing 0 clears this button alone and selects no other, so a group can be left with
        // none selected.
        if (std::get<int16_t>(value) == 0) {
            put(setting, int16_t(0));
            return;
        }
        // Selecting one clears the others first, so no one ever sees two selected.
        for (Setting member : optionGroup(setting))
            if (member != setting) put(member, int16_t(0));
        // Any nonzero value is stored as −1. Selecting DateModeHold while DateModeUpdate is
        // selected signals DateModeUpdate, then DateModeHold; DateModeFixed already holds 0 and
        // stays silent.
        put(setting, int16_t(-1));
        return;
    case SettingKind::Color:
    case SettingKind::Text: break;
    }
    put(setting, value);
}

OptionInfo SettingsStore::GetOptionInfo() const {
    OptionInfo info;
    // The type of each record field picks the alternative to take out, so it must match the
    // setting's kind.
    forEachOptionField(info, [this](Setting s, auto& field) {
        field = std::get<std::decay_t<decltype(field)>>(read(s));
    });
    return info;
}

// A refused value throws out of here at once: settings written before it keep their new values,
// and later settings and callbacks are skipped.
void SettingsStore::SetOptionInfo(const OptionInfo& info, const std::function<void()>& afterPanels,
                                  const std::function<void(const QString&)>& describePlugin) {
    // Both ends are included and the walk follows the enum, so reordering the enum changes the
    // order of writes.
    const auto writeRange = [&](Setting first, Setting last) {
        for (int i = int(first); i <= int(last); ++i)
            write(Setting(i), optionField(info, Setting(i)));
    };
    writeRange(Setting::FareDataDir, Setting::PanelImageOn2);
    if (afterPanels) afterPanels();
    writeRange(Setting::DegitBackColor, Setting::InfoDataColumnCell);
    for (Setting s : kAfterDigits) write(s, optionField(info, s));
    // Called last, with the path as the store now holds it.
    if (describePlugin) describePlugin(text(Setting::SeirikenPluginPath));
}

SettingsRecords SettingsStore::records() const {
    SettingsRecords r;
    r.OptionInfo = GetOptionInfo();
    r.CtrlDataInfo = m_ctrlDataInfo;
    r.FormInfo = m_formInfo;
    r.CustomColors = m_customColors;
    r.DegitFormat = m_degitFormat;
    return r;
}

// Each connection hears every change and filters for its own setting. Qt drops it when the context
// object is destroyed.
QMetaObject::Connection SettingsStore::onChange(Setting setting, const QObject* context,
                                                std::function<void()> call) const {
    return connect(this, &SettingsStore::changed, context,
                   [setting, call = std::move(call)](Setting changed) {
                       if (changed == setting) call();
                   });
}
