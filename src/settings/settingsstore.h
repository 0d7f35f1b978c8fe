#pragma once
// Every value of the settings file while the program runs: the 61 settings of OptionInfo,
// typed and read by name, and the records the windows hand in at the save (the panel's state,
// the board's place, the 24 cells' formats) with the colour chooser's custom colours. The
// windows read the settings here; the options dialog edits a copy of them and writes it back
// at OK. The store keeps the rules a stored value meets on its way in, as the dialog's
// controls once did: a check is 0 or 1 and a list index lies in its list (else AppError 380,
// the value refused and the store unchanged); an option written non-zero is selected and
// clears the rest of its group, one written 0 is cleared alone, so a group may end with none
// selected. FixedDate starts as the day the store is made. One signal names each setting that
// changed, once per change.
//   store.write(Setting::DateModeFixed, int16_t(5));  store.value(Setting::DateModeFixed) == -1
//   store.write(Setting::SeirikenNumMode, int16_t(12)) throws AppError 380
#include "settings/optioninfo.h"
#include "settings/setting.h"
#include "settings/settingsrecords.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class SettingsStore final : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(QObject* parent = nullptr);

    // The current value, in the alternative its kind stores (see SettingValue).
    SettingValue read(Setting setting) const { return m_values[size_t(setting)]; }
    // A check box is checked (stored 1).
    bool checked(settings::Check setting) const { return as<int16_t>(setting.setting()) == 1; }
    // An option button is the selected one of its group (stored −1).
    bool selected(settings::Option setting) const { return as<int16_t>(setting.setting()) != 0; }
    // A list's selected entry, 0-based; −1 when none is selected.
    int16_t listIndex(settings::List setting) const { return as<int16_t>(setting.setting()); }
    int32_t color(settings::Color setting) const { return as<int32_t>(setting.setting()); }
    QString text(settings::Text setting) const { return as<QString>(setting.setting()); }
    // The stored form of a check box (0 / 1), option button (−1 / 0) or list (index).
    int16_t value(settings::Stored16 setting) const { return as<int16_t>(setting.setting()); }

    // Takes a value by the rules above. A value of another kind is a mistake of the caller's
    // (std::invalid_argument).
    void write(Setting setting, const SettingValue& value);

    // The settings in storable form.
    OptionInfo GetOptionInfo() const;
    // A loaded record taken field by field in the order the program has always taken it: the
    // folders and panel settings, then `afterPanels` (the board shows the panel picture they
    // call for), the digit settings, and the rest with each sound's play choice before its
    // choice of sound; `describePlugin` last, with the plug-in path now held. Stops at the first
    // value refused (AppError 380); what was taken before it stays.
    void SetOptionInfo(const OptionInfo& info, const std::function<void()>& afterPanels,
                       const std::function<void(const QString&)>& describePlugin);

    // The records besides OptionInfo, as loaded or as the windows last handed them in.
    const CtrlDataInfo& ctrlDataInfo() const { return m_ctrlDataInfo; }
    void setCtrlDataInfo(const CtrlDataInfo& info) { m_ctrlDataInfo = info; }
    const FormInfo& formInfo() const { return m_formInfo; }
    void setFormInfo(const FormInfo& info) { m_formInfo = info; }
    const DegitFormat& degitFormat() const { return m_degitFormat; }
    void setDegitFormat(const DegitFormat& formats) { m_degitFormat = formats; }
    // The colour chooser's own table: it reads and changes it in place at every choice.
    CustomColors& customColors() { return m_customColors; }
    const CustomColors& customColors() const { return m_customColors; }

    // Everything the settings file holds, as the save writes it.
    SettingsRecords records() const;

    // Calls `call` after each change of `setting`; the connection goes with `context`.
    QMetaObject::Connection onChange(Setting setting, const QObject* context,
                                     std::function<void()> call) const;

signals:
    void changed(Setting setting);

private:
    template <typename T>
    T as(Setting setting) const {
        return std::get<T>(m_values[size_t(setting)]);
    }
    void put(Setting setting, const SettingValue& value);

    std::array<SettingValue, kSettingCount> m_values;
    CtrlDataInfo m_ctrlDataInfo;
    FormInfo m_formInfo;
    CustomColors m_customColors{};
    DegitFormat m_degitFormat{};
};
