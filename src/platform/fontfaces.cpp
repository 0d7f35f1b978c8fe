#include "platform/fontfaces.h"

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

QFont made(const QString& windowsFace, qreal pointSize) {
    QFont font(familyFor(windowsFace));
    if (pointSize > 0) font.setPointSizeF(pointSize);
    return font;
}

}  // namespace

QString familyFor(const QString& windowsFace) {
    for (const Mapping& m : kMappings)
        if (m.windowsFace == windowsFace) return m.family;
    return windowsFace;
}

QFont gothic(qreal pointSize) { return made(kGothic, pointSize); }
QFont mincho(qreal pointSize) { return made(kMincho, pointSize); }
QFont pGothic(qreal pointSize) { return made(kPGothic, pointSize); }

}  // namespace fontfaces
