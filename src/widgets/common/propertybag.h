#pragma once
// The named entries a container keeps for each instance of a reusable control, in the order
// the control writes them. An entry equal to its default is left out, and a missing entry
// reads as the default, so a saved control carries only what differs from a new one.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class PropertyBag final {
public:
    void write(const QString& name, const QVariant& value, const QVariant& defaultValue);
    QVariant read(const QString& name, const QVariant& defaultValue) const;
    bool contains(const QString& name) const;
    // Entry names in the order they were written.
    QStringList names() const;

private:
    std::vector<std::pair<QString, QVariant>> m_entries;
};
