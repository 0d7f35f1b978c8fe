#pragma once
// The signals by which a session ends a program: SIGTERM (logout, shutdown), SIGHUP (the
// terminal it was started from gone) and SIGINT (Ctrl+C). A signal handler may do next to
// nothing itself, so the first of them only writes its number into a pipe, and the GUI thread
// hears of it through a socket notifier as endRequested, in whatever event loop it runs then.
// From that moment the process has two seconds to end; if it has not, it ends by that signal
// all the same, and a second signal ends it at once. A kill -9 ends it as ever.
//   EndSignals signals;  connect(&signals, &EndSignals::endRequested, …quit without asking…);
#include <QObject>

class QSocketNotifier;

class EndSignals final : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned kGraceSeconds = 2;

    // Catches the three signals for as long as the object lives; one object at a time.
    EndSignals();
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

signals:
    void endRequested(int signal);

private:
    QSocketNotifier* m_notifier = nullptr;
};
