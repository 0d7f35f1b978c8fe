#include "settings/setting.h"

#include <QDate>

QString settingName(Setting setting) { return QString::fromLatin1(definitionOf(setting).name); }

QString controlObjectName(Setting setting) {
    return QStringLiteral("frmOption.") + QString::fromLatin1(definitionOf(setting).control);
}

SettingValue dialogDefault(Setting setting) {
    const SettingDefinition& d = definitionOf(setting);
    switch (d.kind) {
    case SettingKind::Color: return int32_t(d.initial);
    case SettingKind::Text:
        if (setting == Setting::FixedDate)
            return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        return QString();
    case SettingKind::Check:
    case SettingKind::Option:
    case SettingKind::List: break;
    }
    return int16_t(d.initial);
}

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
