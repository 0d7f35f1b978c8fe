#include "platform/fontfaces.h"

#include <QFont>
#include <QStringList>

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

}  // namespace fontfaces
