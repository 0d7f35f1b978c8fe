#pragma once
// Tells on standard error how far a long piece of work has come, once a second at most and
// only once it has taken a second: an import that ends at once says nothing more than its
// results, one that reads a feed of millions of rows shows it is still at work.
//   progress.tell("stop_times.txt: 3000000 rows read")  →  "fare-tool import-gtfs: stop_times…"
#include <QElapsedTimer>
#include <QIODevice>
#include <QString>

#include <functional>

class ProgressLine final {
public:
    // Milliseconds since some start; a steady clock unless a test gives its own.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kQuietMs = 1000;

    ProgressLine(QIODevice& to, QString prefix, Clock clock = {});
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void tell(const QString& what);

private:
    QIODevice& m_to;
    QString m_prefix;
    Clock m_clock;
    QElapsedTimer m_timer;
    qint64 m_start = 0;
    qint64 m_lastTold = -1;
};
