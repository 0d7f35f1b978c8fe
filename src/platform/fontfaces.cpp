#include "platform/fontfaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace fontfaces {

namespace {
struct Mapping {
    const QString& windowsFace;
    QString family;
};
const Mapping kMappings[] = {
    {kGothic, QStringLiteral("IPAGothic")},
    {kMincho, QStringLiteral("IPAMincho")},
    {kPGothic, QStringLiteral("IPAPGothic")},
};
}  // namespace

void install() {
    for (const Mapping& m : kMappings) {
        if (!QFont::substitutes(m.windowsFace).contains(m.family))
            QFont::insertSubstitution(m.windowsFace, m.family);
    }
}

QString familyFor(const QString& windowsFace) {
    for (const Mapping& m : kMappings)
        if (m.windowsFace == windowsFace) return m.family;
    return windowsFace;
}

QStringList missingPackages(const std::function<bool(const QString& family)>& installed) {
    struct Package {
        const char* name;
        QStringList families;
    };
    const Package packages[] = {
        {"fonts-ipafont-gothic", {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")}},
        {"fonts-ipafont-mincho", {QStringLiteral("IPAMincho")}},
    };
    QStringList missing;
    for (const Package& p : packages)
        if (!std::all_of(p.families.begin(), p.families.end(), installed))
            missing << QLatin1String(p.name);
    return missing;
}

QStringList missingPackages() {
    return missingPackages([](const QString& family) { return QFontDatabase::hasFamily(family); });
}

}  // namespace fontfaces
