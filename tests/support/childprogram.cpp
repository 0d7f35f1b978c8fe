/*
 * Starts a program with posix_spawn in an environment built here and follows it by its process id
 * until it is reaped. The constructor prepares environment, arguments and output redirection, then
 * spawns once. ended() polls through waitUntil and keeps the wait status in m_status, which the
 * destructor reads to tell whether a process may still need killing.
 */
#include "support/childprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a limit of 0.
bool waitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QThread::msleep(20);
    }
    return true;
}

// A stopped child has neither exited nor died of a signal, so its status comes out as the raw
// number.
std::string describeStatus(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

ChildProgram::ChildProgram(const QTemporaryDir& dir, const QByteArray& program,
                           const std::vector<QByteArray>& args,
                           const std::map<QByteArray, QByteArray>& env)
    : m_dir(dir) {
    for (const char* sub : {"tmp", "home", "config"}) QDir(dir.path()).mkpath(sub);
    std::map<QByteArray, QByteArray> vars;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const qsizetype eq = entry.indexOf('=');
        // Only the first equals sign splits: A=b=c becomes A with the value b=c. An entry with no
        // name before the sign is dropped.
        if (eq > 0) vars[entry.left(eq)] = entry.mid(eq + 1);
    }
    vars["QT_QPA_PLATFORM"] = "offscreen";
    vars["SDL_AUDIODRIVER"] = "dummy";
    vars["TMPDIR"] = QFile::encodeName(dir.filePath("tmp"));
    vars["HOME"] = QFile::encodeName(dir.filePath("home"));
    vars["XDG_CONFIG_HOME"] = QFile::encodeName(dir.filePath("config"));
    // Applied after the fixed settings so that the caller's value wins, for example another
    // SDL_AUDIODRIVER than dummy.
    for (const auto& [k, v] : env) vars[k] = v;
    std::vector<QByteArray> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + '=' + v);
    std::vector<char*> envp;
    // envp, like argv below, only points into the strings, so their vector must stay alive and
    // unchanged until the spawn.
    for (QByteArray& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<QByteArray> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (QByteArray& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QByteArray out = QFile::encodeName(dir.filePath("out.log"));
    const QByteArray err = QFile::encodeName(dir.filePath("err.log"));
    posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawn(&m_pid, program.constData(), &files, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&files);
}

ChildProgram::~ChildProgram() {
    if (m_pid > 0 && !m_status) {
        // SIGKILL cannot be caught and ends a stopped process too; the wait then reaps it, so no
        // zombie remains.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void ChildProgram::signal(int number) const { kill(m_pid, number); }

std::optional<int> ChildProgram::ended() {
    waitUntil([&] {
        int status = 0;
        // With WNOHANG a running child gives 0, which leaves m_status empty and the polling going.
        // Once set, the status is kept for later calls.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
        return m_status.has_value();
    });
    return m_status;
}

bool ChildProgram::stopped() const {
    int status = 0;
    return waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
}

QByteArray ChildProgram::out() const { return readAll(m_dir.filePath("out.log")); }

QByteArray ChildProgram::err() const { return readAll(m_dir.filePath("err.log")); }
