#pragma once
// The executable's own name is the model number of the board it imitates: the window title,
// the version box, the sound channel aliases and the settings file are formed from it at run
// time, so a renamed copy follows its new name.
//   /opt/fb/FB24 → executableBaseName() == "FB24", executableDir() == "/opt/fb/"
// Both come from the bytes of the executable's path as the system gives them (/proc/self/exe),
// whatever the locale says. A folder whose name is not UTF-8 (Shift_JIS bytes, as a folder
// unpacked from a Windows archive has) cannot be written as a name here, so it is reached
// through a handle the program keeps open on it: executableDir() is then "/proc/self/fd/N/",
// the same folder, and files in it are read and written as in any other.
#include <QByteArray>
#include <QString>

#include <functional>

// Where an executable lies and what it is called, from its path's bytes.
struct ExecutableLocation {
    QString folder;    // ending in the separator; empty when it cannot be reached
    QString baseName;  // the file name without its extension, as it can be shown
    // Folder and name make file names that lead to the executable's own folder and name.
    bool found = false;
};
// Opens a handle on a folder that must be reached through one; a name that is not UTF-8
// itself is not found, since no file name formed from it would be the right one.
//   locateExecutable("/tmp/sj-\x89\x5e/FB24") == {"/proc/self/fd/7/", "FB24", true}
ExecutableLocation locateExecutable(QByteArray path);

QString executableBaseName();
// The executable's folder, ending in the separator; empty when it cannot be had.
QString executableDir();

// The folder and the name with one separator between them, whether or not the folder
// already ends in one: pathInFolder("/", "FB24.in4") == "/FB24.in4".
QString pathInFolder(const QString& folder, const QString& name);

// A file the program keeps under its own name, the base name followed by `suffix`
// (".in4" for the settings): beside the executable, so a portable copy carries its settings
// with it. Where the executable's folder cannot be written (a copy installed for the whole
// system), the file of the same name lives in the user's configuration folder instead, for
// reading and writing alike. `canWrite` tells whether a folder can be written. Empty when the
// executable's folder or name cannot be had: no file of the program's is then kept anywhere.
QString ownFilePath(const QString& suffix);
QString ownFilePath(const QString& suffix, const std::function<bool(const QString&)>& canWrite);
// The same for an executable at `at`.
QString ownFilePath(const QString& suffix, const ExecutableLocation& at,
                    const std::function<bool(const QString&)>& canWrite);

// A path as the user knows it, for messages: the executable's folder by its name (its bytes
// that are not UTF-8 shown as "�") rather than by the handle it is reached through.
QString shownPath(const QString& path);
