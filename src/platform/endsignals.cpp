#include "platform/endsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_first = 0;

// Ends the process by `signal` as if it had not been caught: the shell and the session see
// what ended it.
void endBy(int signal) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Only what is safe inside a signal handler: write, alarm, signal, raise.
void onEndSignal(int signal) {
    if (g_first != 0) {
        endBy(signal);
        return;
    }
    g_first = signal;
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    ::alarm(EndSignals::kGraceSeconds);
    errno = saved;
}

// The grace the first signal gave is over.
void onGraceOver(int) { endBy(g_first != 0 ? int(g_first) : SIGTERM); }

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

EndSignals::EndSignals() {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_first = 0;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(g_pipe[0], &number, 1) == 1) emit endRequested(number);
    });
    handle(SIGALRM, onGraceOver);
    for (const int signal : kEndSignals) handle(signal, onEndSignal);
}

EndSignals::~EndSignals() {
    if (!m_notifier) return;
    ::alarm(0);
    for (const int signal : kEndSignals) ::signal(signal, SIG_DFL);
    ::signal(SIGALRM, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
