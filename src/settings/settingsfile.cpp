#include "settings/settingsfile.h"

#include "platform/apperror.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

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
    // The save names its temporary file after its target and six random letters or digits
    // just before the rename (QSaveFile, also where it starts the file without a name).
    const QRegularExpression ours(QStringLiteral("^") +
                                  QRegularExpression::escape(file.fileName()) +
                                  QStringLiteral("(\\.bak)?\\.[A-Za-z0-9]{6}$"));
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AppError(ErrorNumber::PathFileAccessError);
    // Until commit() the old file is untouched; a QSaveFile dropped uncommitted removes its
    // temporary file.
    if (!writeContent(file, content)) throw AppError(ErrorNumber::DeviceIoError);
    // commit() writes out what is still buffered but takes no notice when that fails, as on a
    // full disk, and it ignores a failed sync: it would rename a file the disk never took over
    // the old one and report success.
    if (!syncContent(file)) throw AppError(ErrorNumber::DeviceIoError);
    if (!file.commit())
        throw AppError(file.error() == QFileDevice::WriteError ? ErrorNumber::DeviceIoError
                                                               : ErrorNumber::PathFileAccessError);
}

bool SettingsFile::writeContent(QIODevice& file, const QByteArray& content) {
    return file.write(content) == content.size();
}

bool SettingsFile::syncContent(QFileDevice& file) {
    return file.flush() && ::fdatasync(file.handle()) == 0;
}
