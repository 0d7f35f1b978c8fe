#include "support/smallfilesystem.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

QString failed(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

SmallFileSystem::SmallFileSystem(const QString& folder, int kibibytes) : m_folder(folder) {
    if (geteuid() != 0) {
        m_why = QStringLiteral("not root");
        return;
    }
    m_ownNamespace = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (m_ownNamespace < 0) {
        m_why = failed("open /proc/self/ns/mnt");
        return;
    }
    // Private all the way down, so the mount below does not travel back to the namespace
    // the copy was made from.
    if (unshare(CLONE_NEWNS) != 0) {
        m_why = failed("unshare");
        close(m_ownNamespace);
        m_ownNamespace = -1;
        return;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_why = failed("make / private");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
        m_why = failed("mount tmpfs");
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem() {
    if (m_mounted && umount2(QFile::encodeName(m_folder).constData(), 0) != 0)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    if (m_ownNamespace >= 0) {
        // Leaving the private namespace drops it, and with it anything still mounted there.
        setns(m_ownNamespace, CLONE_NEWNS);
        close(m_ownNamespace);
    }
}

bool SmallFileSystem::fill(const QString& name) const {
    if (!m_mounted) return false;
    QFile filler(QDir(m_folder).filePath(name));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'f');
    // A tmpfs hands out whole pages, so once a page-sized write fails no byte is left.
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    struct statvfs st {};
    return statvfs(QFile::encodeName(m_folder).constData(), &st) == 0 && st.f_bavail == 0;
}
