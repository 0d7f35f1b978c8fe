#include "platform/fontfaces.h"

#include <fontconfig/fontconfig.h>

#include <future>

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

namespace {
std::shared_future<void>& reading() {
    static std::shared_future<void> future;
    return future;
}
}  // namespace

void readConfiguration() {
    // fontconfig keeps the first configuration made; a second caller meanwhile would make its
    // own and throw it away: awaitConfiguration() keeps Qt from being that caller.
    if (!reading().valid())
        reading() = std::async(std::launch::async, [] { static_cast<void>(FcInit()); }).share();
}

void awaitConfiguration() {
    if (reading().valid()) reading().wait();
}

QString familyFor(const QString& windowsFace) {
    for (const Mapping& m : kMappings)
        if (m.windowsFace == windowsFace) return m.family;
    return windowsFace;
}

QFont gothic(qreal pointSize) { return made(kGothic, pointSize); }
QFont mincho(qreal pointSize) { return made(kMincho, pointSize); }
QFont pGothic(qreal pointSize) { return made(kPGothic, pointSize); }

}  // namespace fontfaces
