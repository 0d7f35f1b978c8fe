/*
 * Finds a single OptionInfo field by walking them all until the Setting matches; without a match,
 * reading gives a default SettingValue and writing changes nothing.
 */
#include "settings/optioninfo.h"

SettingValue optionField(const OptionInfo& info, Setting setting) {
    SettingValue found;
    forEachOptionField(info, [&](Setting s, const auto& field) {
        if (s == setting) found = field;
    });
    return found;
}

void setOptionField(OptionInfo& info, Setting setting, const SettingValue& value) {
    forEachOptionField(info, [&](Setting s, auto& field) {
        if (s == setting) field = std::get<std::decay_t<decltype(field)>>(value);
    });
}
