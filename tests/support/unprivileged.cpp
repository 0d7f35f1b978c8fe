#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

bool runsAsAnotherUser() { return geteuid() == 0; }

std::optional<QByteArray> runUnprivileged(const std::function<QByteArray()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        // The group first: once the user is nobody, it may no longer change its groups.
        if (runsAsAnotherUser() &&
            (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0))
            _exit(3);
        // Nothing may leave the child but through _exit: neither an exception back into the
        // test runner, which would go on running tests in the child, nor the test program's
        // exit handlers, which are the parent's.
        bool sent = false;
        try {
            sent = writeAll(fds[1], work());
        } catch (...) {
            _exit(5);
        }
        close(fds[1]);
        _exit(sent ? 0 : 4);
    }
    close(fds[1]);
    QByteArray result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, qsizetype(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}
