#include "platform/safewriter.h"

#include "platform/apperror.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

AppError linkLoop() {
    return AppError(int(ErrorNumber::PathFileAccessError),
                    errorDescription(int(ErrorNumber::PathFileAccessError)) +
                        QStringLiteral("（リンクが循環しています）"));
}

}  // namespace

QString SafeWriter::target(const QString& path) {
    QString at = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        const QByteArray name = QFile::encodeName(at);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        QByteArray next(4096, '\0');
        const ssize_t n = ::readlink(name.constData(), next.data(), size_t(next.size()));
        if (n < 0 || n >= next.size()) throw AppError(ErrorNumber::PathFileAccessError);
        next.truncate(n);
        const QString decoded = QFile::decodeName(next);
        // A name that does not come back to the same bytes would save somewhere else.
        if (QFile::encodeName(decoded) != next) throw AppError(ErrorNumber::PathFileAccessError);
        at =
            QDir::isAbsolutePath(decoded) ? decoded : QFileInfo(at).absoluteDir().filePath(decoded);
    }
    throw linkLoop();
}

void SafeWriter::replace(const QString& path, const QByteArray& content) {
    const QString file = target(path);
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) throw AppError(ErrorNumber::PathNotFound);
    // A folder, pipe or device of the file's name is not the user's file to replace.
    if (checkFile(file) != FileCheck::Missing) requireRegularFile(file);
    // A named temporary file beside the target, renamed over it once the disk holds its
    // content: a save killed before the rename leaves only that file, which the next start
    // removes by its name.
    QTemporaryFile temporary(file + QStringLiteral(".saving-XXXXXX"));
    if (!temporary.open()) throw AppError(ErrorNumber::PathFileAccessError);
    if (!writeContent(temporary, content)) throw AppError(ErrorNumber::DeviceIoError);
    if (!syncContent(temporary)) throw AppError(ErrorNumber::DeviceIoError);
    // The file keeps the access rights it had; a new one gets those of a file made as usual.
    const QFileDevice::Permissions rights =
        checkFile(file) == FileCheck::Regular ? QFile::permissions(file)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
    temporary.setPermissions(rights);
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(file).constData()) != 0)
        throw AppError(errno == EIO || errno == ENOSPC || errno == EDQUOT
                           ? ErrorNumber::DeviceIoError
                           : ErrorNumber::PathFileAccessError);
    temporary.setAutoRemove(false);
}

bool SafeWriter::writeContent(QIODevice& file, const QByteArray& content) {
    return file.write(content) == content.size();
}

bool SafeWriter::syncContent(QFileDevice& file) {
    return file.flush() && ::fdatasync(file.handle()) == 0;
}
