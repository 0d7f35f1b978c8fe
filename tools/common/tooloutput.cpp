#include "common/tooloutput.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

namespace {

// As many links as the system itself follows before it calls them a loop.
constexpr int kMostLinks = 40;

// The path at the end of path's links, each link's target taken from the link's own folder;
// nullopt when they lead round in a loop. Only the last part of the path is followed: folders
// on the way are the system's to follow.
std::optional<QByteArray> endOfLinks(const QByteArray& path) {
    QByteArray at = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat info {};
        if (::lstat(at.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(at.constData(), target.data(), size_t(target.size()));
        if (length < 0) return at;
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = at.lastIndexOf('/');
            if (slash >= 0) target.prepend(at.left(slash + 1));
        }
        at = target;
    }
    return std::nullopt;
}

// What a new file's access rights are: those open(2) gives, read-write for all less the umask.
unsigned newFilePermissions() {
    unsigned umask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) umask = value;
            }
    }
    return 0666 & ~umask;
}

}  // namespace

ToolOutput::ToolOutput(QString path, ToolLanguage language)
    : m_path(std::move(path)), m_language(language) {
    if (m_path == u"-") {
        m_mode = Mode::Direct;
        m_fd = STDOUT_FILENO;
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return;
    }
    if (m_path.isEmpty()) {
        failWithErrno(ENOENT);
        return;
    }
    const QByteArray encoded = QFile::encodeName(m_path);
    struct stat info {};
    if (::stat(encoded.constData(), &info) != 0) {
        if (errno == ELOOP) {
            fail(text("its links lead round in a loop", "リンクが循環しています"));
        } else if (errno == ENOENT) {
            // Nothing there yet, or a link to nothing: the file is made where the links end.
            const std::optional<QByteArray> target = endOfLinks(encoded);
            if (target)
                openReplacing(QFile::decodeName(*target), nullptr);
            else
                fail(text("its links lead round in a loop", "リンクが循環しています"));
        } else {
            failWithErrno(errno);
        }
        return;
    }
    if (S_ISDIR(info.st_mode)) {
        fail(text("it is a folder", "フォルダーです"));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        // The system follows the links itself, /dev/stdout's through /proc included.
        openDirect(m_path);
        return;
    }
    const std::optional<QByteArray> target = endOfLinks(encoded);
    struct stat atTarget {};
    if (target && ::stat(target->constData(), &atTarget) == 0 && atTarget.st_dev == info.st_dev &&
        atTarget.st_ino == info.st_ino) {
        openReplacing(QFile::decodeName(*target), &info);
        return;
    }
    // A link the system follows to a file that has no name where the link says (an open file
    // of /proc/self/fd whose name is gone): the file can only be written where it is.
    openDirect(m_path);
}

ToolOutput::~ToolOutput() {
    if (m_fd >= 0 && m_ownsFd) ::close(m_fd);
    if (!m_temporary.isEmpty()) ::unlink(m_temporary.constData());
}

bool ToolOutput::writeWhole(const QString& path, const QByteArray& bytes, QString& failure,
                            ToolLanguage language) {
    ToolOutput out(path, language);
    if (out.isOpen()) {
        out.write(bytes);
        out.commit();
    }
    failure = out.failure();
    return failure.isEmpty();
}

void ToolOutput::openDirect(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        failWithErrno(errno);
        return;
    }
    m_mode = Mode::Direct;
    m_fd = fd;
    m_ownsFd = true;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void ToolOutput::openReplacing(const QString& target, const struct stat* old) {
    m_target = QFile::encodeName(target);
    QByteArray temporary = m_target + ".writing-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        failWithErrno(errno);
        return;
    }
    m_mode = Mode::Replace;
    m_fd = fd;
    m_ownsFd = true;
    m_temporary = temporary;
    if (old) {
        m_permissions = old->st_mode & 07777;
        m_keepsOwner =
            ::geteuid() == 0 && (old->st_uid != ::geteuid() || old->st_gid != ::getegid());
        m_owner = old->st_uid;
        m_group = old->st_gid;
    } else {
        m_permissions = newFilePermissions();
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool ToolOutput::commit() {
    if (m_committed || m_mode == Mode::Refused) return m_why.isEmpty();
    m_committed = true;
    if (m_mode == Mode::Replace) {
        if (m_why.isEmpty() && ::fdatasync(m_fd) != 0) failWithErrno(errno);
        if (m_why.isEmpty()) {
            ::fchmod(m_fd, mode_t(m_permissions));
            if (m_keepsOwner && ::fchown(m_fd, uid_t(m_owner), gid_t(m_group)) != 0) {
                // Root keeps the owner where the file system lets it; the content matters more.
            }
        }
        if (::close(m_fd) != 0 && errno != EINTR && m_why.isEmpty()) failWithErrno(errno);
        m_fd = -1;
        if (m_why.isEmpty() && ::rename(m_temporary.constData(), m_target.constData()) != 0)
            failWithErrno(errno);
        if (!m_why.isEmpty()) ::unlink(m_temporary.constData());
        m_temporary.clear();
    } else if (m_ownsFd) {
        if (::close(m_fd) != 0 && errno != EINTR && m_why.isEmpty()) failWithErrno(errno);
        m_fd = -1;
    }
    QIODevice::close();
    return m_why.isEmpty();
}

QString ToolOutput::name() const {
    return m_path == u"-" ? text("standard output", "標準出力") : m_path;
}

QString ToolOutput::failure() const {
    return m_why.isEmpty() ? QString() : name() + QStringLiteral(": ") + m_why;
}

qint64 ToolOutput::readData(char*, qint64) { return -1; }

qint64 ToolOutput::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || !m_why.isEmpty()) return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failWithErrno(n < 0 ? errno : ENOSPC);
            return -1;
        }
        written += n;
    }
    return written;
}

void ToolOutput::fail(const QString& why) {
    if (m_why.isEmpty()) m_why = why;
}

void ToolOutput::failWithErrno(int error) {
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    fail(m_language == ToolLanguage::Japanese ? QStringLiteral("書き込めません（%1）").arg(reason)
                                              : QStringLiteral("cannot write it: %1").arg(reason));
}

QString ToolOutput::text(const char* english, const char* japanese) const {
    return QString::fromUtf8(m_language == ToolLanguage::Japanese ? japanese : english);
}
