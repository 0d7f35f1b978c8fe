#pragma once
// A program the test starts and ends from outside: on the offscreen platform, without sound,
// with a temporary folder, home and configuration folder of its own (dir/tmp, dir/home,
// dir/config) and its standard output and error in dir/out.log and dir/err.log. Killed at the
// end of the test if it is still running.
//   ChildProgram child(dir, FB24_EXECUTABLE, {});  child.signal(SIGTERM);  child.ended();
#include <QByteArray>
#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Waits for a state, not for a time: the limit is only there so that a fault ends the test.
bool waitUntil(const std::function<bool()>& done, int limitMs = 60000);

// "exit 143", "signal 15": a wait status as a test failure can say it.
std::string describeStatus(int status);

class ChildProgram {
public:
    ChildProgram(const QTemporaryDir& dir, const QByteArray& program,
                 const std::vector<QByteArray>& args,
                 const std::map<QByteArray, QByteArray>& env = {});
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return m_pid > 0; }
    void signal(int number) const;
    // Its wait status once it has ended; nullopt when it does not end within the limit.
    std::optional<int> ended();
    // Waits until it stops (SIGSTOP); false when it ends instead.
    bool stopped() const;
    QByteArray out() const;
    QByteArray err() const;

private:
    const QTemporaryDir& m_dir;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
