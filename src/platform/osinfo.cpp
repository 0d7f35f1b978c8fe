#include "platform/osinfo.h"

#include <QSysInfo>

OsVersion currentOsVersion() {
    // Not a Windows system: neither a Windows platform id nor a Windows major version (a
    // kernel's 4.x must not pass for Windows NT 4), so the "any other" rules apply.
    return OsVersion{0, 0};
}

QString GetOsInfo() {
    const QString pretty = QSysInfo::prettyProductName();
    if (!pretty.isEmpty() && pretty != QLatin1String("unknown")) return pretty;
    return QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
}
