#include "settings/settingsfile.h"

#include "platform/apperror.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::lock() {
    if (locked()) return true;
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // Only a holder that is no longer running leaves a stale lock: a copy that runs for days
    // keeps its lock however old the lock file grows.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return true;
    return m_lock->error() != QLockFile::LockFailedError;
}

bool SettingsFile::locked() const { return m_lock && m_lock->isLocked(); }

QStringList SettingsFile::removeLeftovers() const {
    QStringList removed;
    if (!locked()) return removed;
    const QFileInfo file(m_path);
    // The save's temporary files carry a word of their own, so a user's copy beside the file
    // (FB24.in4.backup, FB24.in4.202612) never looks like one.
    const QRegularExpression ours(QStringLiteral("^") +
                                  QRegularExpression::escape(file.fileName()) +
                                  QStringLiteral("(\\.bak)?\\.saving-[A-Za-z0-9]{6}$"));
    for (const QFileInfo& entry :
         file.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isFile() || !ours.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.absoluteFilePath())) removed << entry.fileName();
    }
    return removed;
}

QByteArray SettingsFile::read() const {
    requireRegularFile(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) throw AppError(ErrorNumber::PathFileAccessError);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) throw AppError(ErrorNumber::DeviceIoError);
    return content;
}

void SettingsFile::write(const QByteArray& content) { writeWhole(m_path, content); }

void SettingsFile::keepBackup() {
    if (checkFile(m_path) != FileCheck::Regular) return;
    writeWhole(backupPath(), read());
}

void SettingsFile::writeWhole(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) throw AppError(ErrorNumber::PathNotFound);
    // A folder, pipe or device of the file's name is not the user's file to replace.
    if (checkFile(path) != FileCheck::Missing) requireRegularFile(path);
    // A named temporary file beside the target, renamed over it once the disk holds its
    // content: a save killed before the rename leaves only that file, which the next start
    // removes by its name.
    QTemporaryFile file(path + QStringLiteral(".saving-XXXXXX"));
    if (!file.open()) throw AppError(ErrorNumber::PathFileAccessError);
    if (!writeContent(file, content)) throw AppError(ErrorNumber::DeviceIoError);
    if (!syncContent(file)) throw AppError(ErrorNumber::DeviceIoError);
    // The file keeps the access rights it had; a new one gets those of a file made as usual.
    const QFileDevice::Permissions rights =
        checkFile(path) == FileCheck::Regular ? QFile::permissions(path)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
    file.setPermissions(rights);
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        throw AppError(errno == EIO || errno == ENOSPC || errno == EDQUOT
                           ? ErrorNumber::DeviceIoError
                           : ErrorNumber::PathFileAccessError);
    file.setAutoRemove(false);
}

bool SettingsFile::writeContent(QIODevice& file, const QByteArray& content) {
    return file.write(content) == content.size();
}

bool SettingsFile::syncContent(QFileDevice& file) {
    return file.flush() && ::fdatasync(file.handle()) == 0;
}
