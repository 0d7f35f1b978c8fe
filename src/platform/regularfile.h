#pragma once
// Whether a path names a regular file, told by looking at it (stat, links followed) and never
// by opening it: opening a pipe waits for a writer that may never come, and a device may
// never end, so anything read as data is checked here first.
//   mkfifo("9.hy3") → checkFile("9.hy3") == FileCheck::NotRegular
#include <QString>

enum class FileCheck {
    Regular,
    Missing,      // nothing by that name, or a link to nothing
    LinkLoop,     // links that lead round in a circle
    NotRegular,   // a folder, pipe, device or socket
    Unreachable,  // the path cannot be looked at (a folder on the way that cannot be searched)
};

FileCheck checkFile(const QString& path);

// The error a data file's check stands for, raised as AppError: 53 when missing, 75 for
// anything but a regular file and for a path that cannot be looked at, 75 with its own
// description for a link loop, 52 for a name too long to look up.
void requireRegularFile(const QString& path);

// What stands at a path, not following a link, in the words of a message: "フォルダー",
// "名前付きパイプ", "デバイス", "ソケット", "シンボリックリンク", "ファイル"; empty when nothing
// does.
QString entryKind(const QString& path);
