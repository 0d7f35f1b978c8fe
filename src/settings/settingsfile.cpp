#include "settings/settingsfile.h"

#include "platform/apperror.h"
#include "platform/regularfile.h"
#include "settings/inicodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Far more than a lock's process number, program and host name.
constexpr qint64 kMaxLockSize = 4096;

AppError tooLong(qint64 size) {
    return AppError(int(ErrorNumber::PathFileAccessError),
                    QStringLiteral("設定ファイルとしては長すぎます（%1 バイト。設定ファイルは %2 "
                                   "バイトまでです）。")
                        .arg(size)
                        .arg(inicodec::kMaxSize));
}

// Whether a regular lock file names the copy that holds it. A lock held at this moment does,
// whatever it holds so far: its holder writes it right after making it. One that is not held
// and names no process (empty after a power cut, cut short, not a lock at all) names nobody.
bool namesAHolder(const QString& lockPath) {
    const int fd = ::open(QFile::encodeName(lockPath).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return true;  // cannot be looked at: the lock itself will tell
    struct stat info {};
    const bool held =
        ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (held) return true;
    if (info.st_size > kMaxLockSize) return false;
    qint64 pid = 0;
    QString host, program;
    return QLockFile(lockPath).getLockInfo(&pid, &host, &program);
}

// Regular files in `folder` named like a save's temporary files for `fileName`.
QStringList removeSavesOf(const QDir& folder, const QString& fileName) {
    // The save's temporary files carry a word of their own, so a user's copy beside the file
    // (FB24.in4.backup, FB24.in4.202612) never looks like one.
    const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(fileName) +
                                  QStringLiteral("(\\.bak)?\\.saving-[A-Za-z0-9]{6}$"));
    QStringList removed;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isFile() || !ours.match(entry.fileName()).hasMatch())
            continue;
        if (QFile::remove(entry.absoluteFilePath())) removed << entry.fileName();
    }
    return removed;
}

QString savingName(const QString& path) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + QStringLiteral(".saving-");
    for (int i = 0; i < 6; ++i)
        name +=
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

SettingsFile::~SettingsFile() = default;

SettingsFile::Lock SettingsFile::lock() {
    if (m_path.isEmpty()) return Lock::NotMade;
    if (locked()) return Lock::Held;
    const QString lockFile = lockPath();
    // Without its folder the lock cannot be made, and two copies would both save.
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    const QByteArray name = QFile::encodeName(lockFile);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0) {
        // Opening a pipe waits for a writer, and a device may never end: only a regular file
        // is opened as a lock.
        if (!S_ISREG(info.st_mode)) return Lock::NotAFile;
        if (!namesAHolder(lockFile)) ::unlink(name.constData());
    }
    m_lock = std::make_unique<QLockFile>(lockFile);
    // Only a holder that is no longer running leaves a stale lock: a copy that runs for days
    // keeps its lock however old the lock file grows.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return Lock::Held;
    return m_lock->error() == QLockFile::LockFailedError ? Lock::OtherCopy : Lock::NotMade;
}

bool SettingsFile::locked() const { return m_lock && m_lock->isLocked(); }

void SettingsFile::unlock() { m_lock.reset(); }

QStringList SettingsFile::removeLeftovers() const {
    QStringList removed;
    if (!locked()) return removed;
    const QFileInfo file(m_path);
    removed = removeSavesOf(file.absoluteDir(), file.fileName());
    try {
        const QFileInfo linked(target(m_path));
        if (linked.absoluteFilePath() != file.absoluteFilePath())
            removed += removeSavesOf(linked.absoluteDir(), linked.fileName());
    } catch (const AppError&) {
        // A link loop: there is no target beside which a save could have been killed.
    }
    return removed;
}

QByteArray SettingsFile::read() const {
    if (m_path.isEmpty()) throw AppError(ErrorNumber::FileNotFound);
    requireRegularFile(m_path);
    QFile file(m_path);
    // Told by its size before a byte of it is read: a file of gigabytes would not fit.
    if (file.size() > inicodec::kMaxSize) throw tooLong(file.size());
    if (!file.open(QIODevice::ReadOnly)) throw AppError(ErrorNumber::PathFileAccessError);
    QByteArray content = file.read(inicodec::kMaxSize + 1);
    if (file.error() != QFileDevice::NoError) throw AppError(ErrorNumber::DeviceIoError);
    if (content.size() > inicodec::kMaxSize) throw tooLong(content.size());
    return content;
}

void SettingsFile::write(const QByteArray& content) {
    if (m_path.isEmpty()) throw AppError(ErrorNumber::PathNotFound);
    replace(m_path, content);
}

void SettingsFile::keepBackup() {
    if (checkFile(m_path) != FileCheck::Regular) return;
    const QByteArray source = QFile::encodeName(target(m_path));
    const QString backup = target(backupPath());
    if (checkFile(backup) != FileCheck::Missing) requireRegularFile(backup);
    const QByteArray backupName = QFile::encodeName(backup);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray second = QFile::encodeName(savingName(backup));
        if (::link(source.constData(), second.constData()) == 0) {
            if (::rename(second.constData(), backupName.constData()) == 0) return;
            const int error = errno;
            ::unlink(second.constData());
            throw AppError(error == EIO || error == ENOSPC ? ErrorNumber::DeviceIoError
                                                           : ErrorNumber::PathFileAccessError);
        }
        if (errno != EEXIST) break;
    }
    // A file system without second names (or the file and its copy on two of them).
    replace(backupPath(), read());
}
