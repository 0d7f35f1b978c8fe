#pragma once
// The ticket plug-in the board uses, read and checked once and kept, so that a ticket is
// drawn without reading a file or decoding a picture. Before each use the plug-in file and
// its pictures are looked at (path, size, modification and change times): when any of them
// changed or vanished the plug-in is read again, so an edited plug-in shows at the next
// ticket and a spoiled one draws nothing. A refusal is kept the same way, against the
// plug-in file and the pictures of its last good reading (so a picture that went and came
// back is seen). One plug-in is kept at a time; the board uses one.
//   cache.reload(path);  cache.current(path) → the same plug-in, no file read
#include "preview/ticketplugin.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class TicketPluginCache final {
public:
    // The one the companion calls share.
    static TicketPluginCache& shared();

    // Reads the file now, whatever is kept: the plug-in is being chosen or loaded.
    std::shared_ptr<const TicketPlugin> reload(const QString& path, QString* reason = nullptr);
    // The kept plug-in when nothing changed, else read again; nullptr when refused.
    std::shared_ptr<const TicketPlugin> current(const QString& path);
    // Why the plug-in at path is refused now, as current() finds it; empty when it is taken
    // or the path is empty.
    QString refusal(const QString& path);

    // How many times a file was read, for the tests.
    int reads() const { return m_reads; }

private:
    struct Stamp {
        QString path;
        qint64 size = -1;  // −1: missing
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);
    bool unchanged() const;

    QString m_path;
    std::vector<Stamp> m_stamps;  // the plug-in file first, then its pictures
    std::shared_ptr<const TicketPlugin> m_plugin;
    QString m_reason;
    int m_reads = 0;
};
