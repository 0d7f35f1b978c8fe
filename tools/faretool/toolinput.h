#pragma once
// What fare-tool reads from outside, and how it quotes it back.
//
// Files fare-tool reads as data are regular files, judged after following links and before
// they are opened: opening a pipe waits for a writer for good, and a device such as /dev/zero
// never ends.
//   notARegularFile("/dev/zero") == "it is not a regular file but a device"
#include <QByteArray>
#include <QString>

#include <optional>

// Why the path cannot be read as a regular file, or nothing when it can.
std::optional<QString> notARegularFile(const QString& path);

// The whole file, or nothing with why in `why`: not a regular file, more than maxBytes
// long, or a failed read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString& why);

// A field of the input as a message quotes it: at most 40 characters, a longer one cut with
// "…", so a line of 60 000 bytes does not flood the terminal.
QString quotedField(const QString& field);
