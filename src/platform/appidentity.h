#pragma once
// The executable's own name is the model number of the board it imitates: the window title,
// the version box, the sound channel aliases and the settings file are formed from it at run
// time, so a renamed copy follows its new name.
//   /opt/fb/FB24 → executableBaseName() == "FB24", executableDir() == "/opt/fb/"
#include <QString>

#include <functional>

QString executableBaseName();
// The executable's folder, ending in the separator.
QString executableDir();

// The folder and the name with one separator between them, whether or not the folder
// already ends in one: pathInFolder("/", "FB24.in4") == "/FB24.in4".
QString pathInFolder(const QString& folder, const QString& name);

// A file the program keeps under its own name, the base name followed by `suffix`
// (".in4" for the settings): beside the executable, so a portable copy carries its settings
// with it. Where the executable's folder cannot be written (a copy installed for the whole
// system), the file of the same name lives in the user's configuration folder instead, for
// reading and writing alike. `canWrite` tells whether a folder can be written.
QString ownFilePath(const QString& suffix);
QString ownFilePath(const QString& suffix, const std::function<bool(const QString&)>& canWrite);
