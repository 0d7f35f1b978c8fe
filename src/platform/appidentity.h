#pragma once
// The executable's own name is the model number of the board it imitates: the window title,
// the version box, the sound channel aliases and the settings file are formed from it at run
// time, so a renamed copy follows its new name.
//   /opt/fb/FB24 → executableBaseName() == "FB24", executableDir() == "/opt/fb/"
#include <QString>

QString executableBaseName();
// The executable's folder, ending in the separator.
QString executableDir();
