/*
 * Keeps the entries in a plain list searched from the front; write first drops an earlier entry of
 * the name, so a name stands at most once.
 */
#include "widgets/common/propertybag.h"

#include <QStringList>

void PropertyBag::write(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    std::erase_if(m_entries, [&](const auto& e) { return e.first == name; });
    // The type must match too: a 32-bit 0 is kept against a 16-bit default of 0.
    if (value == defaultValue && value.metaType() == defaultValue.metaType()) return;
    m_entries.emplace_back(name, value);
}

QVariant PropertyBag::read(const QString& name, const QVariant& defaultValue) const {
    for (const auto& [key, value] : m_entries)
        if (key == name) return value;
    return defaultValue;
}

bool PropertyBag::contains(const QString& name) const {
    for (const auto& entry : m_entries)
        if (entry.first == name) return true;
    return false;
}

QStringList PropertyBag::names() const {
    QStringList out;
    for (const auto& entry : m_entries) out << entry.first;
    return out;
}
