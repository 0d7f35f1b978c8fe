/*
 * Translates Windows face names through a small table and builds fonts from the result, and uses
 * the same families to work out which packages are absent. Separately, it runs fontconfig's
 * initialisation on another thread, with one shared future linking the function that starts it to
 * the one that waits for it.
 */
#include "platform/fontfaces.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <future>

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

QFont made(const QString& windowsFace, qreal pointSize) {
    QFont font(familyFor(windowsFace));
    // QFont accepts only sizes above zero, so the default of -1 leaves the size untouched.
    if (pointSize > 0) font.setPointSizeF(pointSize);
    return font;
}

}  // namespace

namespace {
// The future is invalid until a read is started, which is how both callers tell whether there is
// one. Coming from std::async, its last owner blocks on destruction until the thread is done.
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

// The match is exact; a name that is already an installed family passes through unchanged.
QString familyFor(const QString& windowsFace) {
    for (const Mapping& m : kMappings)
        if (m.windowsFace == windowsFace) return m.family;
    return windowsFace;
}

QFont gothic(qreal pointSize) { return made(kGothic, pointSize); }
QFont mincho(qreal pointSize) { return made(kMincho, pointSize); }
QFont pGothic(qreal pointSize) { return made(kPGothic, pointSize); }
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
    // A package is listed once if at least one of its families is absent, so lacking only
    // IPAPGothic still reports fonts-ipafont-gothic.
    for (const Package& p : packages)
        if (!std::all_of(p.families.begin(), p.families.end(), installed))
            missing << QLatin1String(p.name);
    return missing;
}

QStringList missingPackages() {
    return missingPackages([](const QString& family) { return QFontDatabase::hasFamily(family); });
}

}  // namespace fontfaces
