/*
 * Makes a uniquely named folder, holds a lock file in it for the object's life and deletes the
 * known names at the end. The constructor sweeps leftovers first, then makes the folder and takes
 * the lock; if either fails, m_path stays or becomes empty, which the destructor and remove() test
 * before touching the disk. The sweep tries the same kind of lock to tell an abandoned folder from
 * one in use.
 */
#include "platform/scratchfolder.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Keeps each unlink inside the folder: "line.wav" passes, "../x" and "a/b" do not.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

// A folder itself, not a link to one, and this user's.
bool isOwnFolder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Only a holder that no longer runs leaves a stale lock, however long the folder is in use.
std::unique_ptr<QLockFile> lockOf(const QString& folder) {
    auto lock =
        std::make_unique<QLockFile>(folder + u'/' + QLatin1String(ScratchFolder::kLockName));
    // Zero turns off ageing; by default QLockFile treats a lock as stale after 30 seconds.
    lock->setStaleLockTime(0);
    return lock;
}

void removeNamed(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        if (isPlainName(name)) ::unlink(QFile::encodeName(folder + u'/' + name).constData());
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& name, const QStringList& names, const QString& parent)
    : m_names(names) {
    sweep(parent, name, names);
    // mkdtemp writes the chosen letters over the six X in this buffer, so m_path is read from it
    // afterwards.
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(name + QStringLiteral("-XXXXXX")));
    if (!::mkdtemp(pattern.data())) return;
    m_path = QFile::decodeName(pattern);
    m_lock = lockOf(m_path);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        ::rmdir(pattern.constData());
        m_path.clear();
    }
}

ScratchFolder::~ScratchFolder() {
    if (m_path.isEmpty()) return;
    removeNamed(m_path, m_names);
    m_lock.reset();  // removes the lock file
    ::rmdir(QFile::encodeName(m_path).constData());
}

bool ScratchFolder::isValid() const { return m_lock && m_lock->isLocked(); }

// Needs a valid object: with an empty m_path the result would lie in the root folder.
QString ScratchFolder::filePath(const QString& name) const { return m_path + u'/' + name; }

void ScratchFolder::remove(const QString& name) const {
    if (m_path.isEmpty() || !isPlainName(name)) return;
    ::unlink(QFile::encodeName(filePath(name)).constData());
}

QStringList ScratchFolder::sweep(const QString& parent, const QString& name,
                                 const QStringList& names) {
    QStringList removed;
    const QRegularExpression ours(QStringLiteral("^") + QRegularExpression::escape(name) +
                                  QStringLiteral("-[A-Za-z0-9]{6}$"));
    const QDir dir(parent);
    for (const QString& entry :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        if (!ours.match(entry).hasMatch()) continue;
        const QString folder = dir.filePath(entry);
        // The lock file must be seen before tryLock(), which would otherwise create one and
        // succeed in a folder that never had it.
        if (!isOwnFolder(folder) || !isRegularFile(folder + u'/' + QLatin1String(kLockName)))
            continue;
        // Taken only from a holder that no longer runs: a running one keeps it, and a lock
        // that names no process cannot be taken.
        const std::unique_ptr<QLockFile> lock = lockOf(folder);
        if (!lock->tryLock(0)) continue;
        removeNamed(folder, names);
        // Unlocking deletes the lock file; rmdir takes only an empty folder.
        lock->unlock();
        if (::rmdir(QFile::encodeName(folder).constData()) == 0) removed << folder;
    }
    return removed;
}
