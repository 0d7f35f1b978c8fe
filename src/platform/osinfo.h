#pragma once
// What the board asks of the operating system: its platform family and major version (the
// digit cells choose their spacing and weight by it) and its name (the speech engine compares
// it with a Windows release name). On Linux neither matches a Windows release.
#include <QString>

struct OsVersion {
    // 1 is the Windows 95/98/Me family, 2 the NT family; anything else is another system.
    int platformId = 0;
    int majorVersion = 0;  // of the Windows release; 0 elsewhere
};

OsVersion currentOsVersion();
// The companion library's GetOsInfo: the running system's name, e.g. "Linux 6.1".
QString GetOsInfo();
