#include "platform/appidentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Found {
    ExecutableLocation location;
    QString shownFolder;  // the folder as its bytes decode, where it is reached by a handle
};

bool sameBytes(const QByteArray& bytes) {
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

Found locate(QByteArray path) {
    Found found;
    // An executable replaced or removed while it runs: its folder is still where it was.
    const QByteArray deleted = " (deleted)";
    struct stat info {};
    if (path.endsWith(deleted) && ::stat(path.constData(), &info) != 0) path.chop(deleted.size());
    const qsizetype slash = path.lastIndexOf('/');
    if (!path.startsWith('/') || slash + 1 >= path.size()) return found;
    const QByteArray folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    ExecutableLocation& at = found.location;
    at.baseName = QFileInfo(QFile::decodeName(name)).completeBaseName();
    if (sameBytes(folder)) {
        at.folder = QFile::decodeName(folder);
    } else {
        const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            at.folder = QStringLiteral("/proc/self/fd/%1/").arg(fd);
            found.shownFolder = QFile::decodeName(folder);
        }
    }
    at.found = !at.folder.isEmpty() && sameBytes(name);
    return found;
}

QByteArray ownPathBytes() {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", target.data(), size_t(target.size()));
    if (n > 0 && n < target.size()) return target.left(n);
    // Without /proc: what the application object makes of argv[0].
    if (QCoreApplication::instance())
        return QFile::encodeName(QCoreApplication::applicationFilePath());
    return {};
}

const Found& own() {
    static const Found found = locate(ownPathBytes());
    return found;
}

}  // namespace

ExecutableLocation locateExecutable(QByteArray path) { return locate(std::move(path)).location; }

QString executableBaseName() { return own().location.baseName; }

QString executableDir() { return own().location.folder; }

QString pathInFolder(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator())) return folder + name;
    return folder + QDir::separator() + name;
}

QString ownFilePath(const QString& suffix) {
    return ownFilePath(suffix,
                       [](const QString& folder) { return QFileInfo(folder).isWritable(); });
}

QString ownFilePath(const QString& suffix, const std::function<bool(const QString&)>& canWrite) {
    return ownFilePath(suffix, own().location, canWrite);
}

QString ownFilePath(const QString& suffix, const ExecutableLocation& at,
                    const std::function<bool(const QString&)>& canWrite) {
    // Without its name the file would be ".in4": at the root of the file system for root,
    // in the configuration folder for anyone else, and shared by every copy that lost its own.
    if (!at.found) return {};
    const QString name = at.baseName + suffix;
    const QString beside = at.folder;
    if (canWrite(beside)) return pathInFolder(beside, name);
    return pathInFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), name);
}

QString shownPath(const QString& path) {
    const Found& found = own();
    if (found.shownFolder.isEmpty() || !path.startsWith(found.location.folder)) return path;
    return found.shownFolder + path.mid(found.location.folder.size());
}
