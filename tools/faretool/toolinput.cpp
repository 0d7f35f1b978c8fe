/*
 * Checks a path's type with stat before QFile opens it, then reads the content under a
 * caller-given bound. Failures come back as phrases without the path, and `why` is left untouched
 * on success.
 */
#include "faretool/toolinput.h"

#include <QFile>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

std::optional<QString> notARegularFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ELOOP) return QStringLiteral("its links lead round in a loop");
        if (errno == ENOENT) return QStringLiteral("there is no such file");
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISREG(info.st_mode)) return std::nullopt;
    const char* what = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISFIFO(info.st_mode)                         ? "a pipe"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                        : "something else";
    return QStringLiteral("it is not a regular file but %1").arg(QLatin1String(what));
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString& why) {
    if (const std::optional<QString> not_ = notARegularFile(path)) {
        why = *not_;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot read it: %1").arg(file.errorString());
        return std::nullopt;
    }
    // One byte past the bound tells a file over it, whatever size it claims.
    QByteArray bytes = file.read(maxBytes + 1);
    // With maxBytes 10, a 10-byte file passes, while a longer one yields 11 bytes here and is
    // refused without loading the rest.
    if (bytes.size() > maxBytes) {
        why = QStringLiteral("it is longer than %1 bytes, more than such a file can be")
                  .arg(maxBytes);
        return std::nullopt;
    }
    // read() returns a bare QByteArray, so a failed read can look like an empty or short file;
    // only error() tells them apart.
    if (file.error() != QFileDevice::NoError) {
        why = QStringLiteral("cannot read it: %1").arg(file.errorString());
        return std::nullopt;
    }
    return bytes;
}

QString quotedField(const QString& field) {
    constexpr qsizetype kMost = 40;
    if (field.size() <= kMost) return field;
    qsizetype cut = kMost;
    // Sizes count UTF-16 units. If unit 39 opens a surrogate pair, cutting at 40 would leave half
    // a character, so 39 units are kept before the "…".
    if (field[cut - 1].isHighSurrogate()) --cut;
    return field.left(cut) + u'…';
}
