/*
 * Examines a path through stat or lstat and reports the result as a FileCheck value, an AppError
 * or a word for a message. checkFile() and requireRegularFile() share one stat helper and treat an
 * empty path as missing before calling it, while entryKind() uses lstat so that a link is reported
 * as a link. An answer holds only for the moment of the call.
 */
#include "platform/regularfile.h"

#include "platform/apperror.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

namespace {

// Hands back errno as well, because Unreachable covers several causes and requireRegularFile()
// tells a too long name from the rest.
FileCheck checked(const QString& path, int* error) {
    struct stat info {};
    *error = 0;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return S_ISREG(info.st_mode) ? FileCheck::Regular : FileCheck::NotRegular;
    *error = errno;
    // ENOTDIR counts as missing: in a.txt/b, with a.txt a file, nothing can stand at b.
    switch (*error) {
    case ENOENT:
    case ENOTDIR: return FileCheck::Missing;
    case ELOOP: return FileCheck::LinkLoop;
    default: return FileCheck::Unreachable;
    }
}

}  // namespace

FileCheck checkFile(const QString& path) {
    if (path.isEmpty()) return FileCheck::Missing;
    int error = 0;
    return checked(path, &error);
}

void requireRegularFile(const QString& path) {
    if (path.isEmpty()) throw AppError(ErrorNumber::FileNotFound);
    int error = 0;
    switch (checked(path, &error)) {
    case FileCheck::Regular: return;
    case FileCheck::Missing: throw AppError(ErrorNumber::FileNotFound);
    case FileCheck::LinkLoop:
        throw AppError(int(ErrorNumber::PathFileAccessError),
                       errorDescription(int(ErrorNumber::PathFileAccessError)) +
                           QStringLiteral("（リンクが循環しています）"));
    case FileCheck::NotRegular: throw AppError(ErrorNumber::PathFileAccessError);
    case FileCheck::Unreachable:
        throw AppError(error == ENAMETOOLONG ? ErrorNumber::BadFileName
                                             : ErrorNumber::PathFileAccessError);
    }
}

QString entryKind(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return {};
    if (S_ISLNK(info.st_mode)) return QStringLiteral("シンボリックリンク");
    if (S_ISDIR(info.st_mode)) return QStringLiteral("フォルダー");
    if (S_ISFIFO(info.st_mode)) return QStringLiteral("名前付きパイプ");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("デバイス");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("ソケット");
    return QStringLiteral("ファイル");
}
