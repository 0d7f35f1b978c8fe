#include "faretool/faretoolcommands.h"

#include "fare/faredatafile.h"
#include "faretool/farecheck.h"
#include "faretool/farecsv.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsimportcommand.h"
#include "faretool/readingscommand.h"
#include "faretool/toolinput.h"
#include "platform/apperror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

namespace faretool {
namespace {

void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

QString usageLine(const Command& c) {
    QString line = QStringLiteral("fare-tool ") + QLatin1String(c.name);
    if (*c.arguments) line += u' ' + QLatin1String(c.arguments);
    return line;
}

void writeUsage(QIODevice& to) {
    say(to, QStringLiteral("usage:"));
    for (const Command& c : commands())
        say(to, QStringLiteral("  %1\n      %2").arg(usageLine(c), QLatin1String(c.summary)));
}

int wrongArguments(Streams& io, const char* name) {
    for (const Command& c : commands())
        if (qstrcmp(c.name, name) == 0) say(io.err, QStringLiteral("usage: ") + usageLine(c));
    return kExitUsage;
}

// Twice what the largest file the board reads can be: 301 records of the longest name and
// every data column, or their CSV.
constexpr qint64 kMaxInputBytes = qint64(40) << 20;

std::optional<QByteArray> readWhole(const QString& path, Streams& io) {
    QString why;
    std::optional<QByteArray> bytes = readRegularFile(path, kMaxInputBytes, why);
    if (!bytes) say(io.err, QStringLiteral("%1: %2").arg(path, why));
    return bytes;
}

// Written aside and renamed over, so a failed write never leaves half a file. The flush comes
// first: commit() writes out what is still buffered but ignores a failure there (a full disk),
// and would rename the short file over the old one.
bool writeWhole(const QString& path, const QByteArray& bytes, Streams& io) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) < 0 || !out.flush() || !out.commit()) {
        say(io.err, QStringLiteral("%1: cannot write it: %2").arg(path, out.errorString()));
        return false;
    }
    return true;
}

int pack(const QStringList& arguments, Streams& io) {
    if (arguments.size() != 2) return wrongArguments(io, "pack");
    const QString& csvPath = arguments[0];
    const QString& farePath = arguments[1];
    const std::optional<QByteArray> csv = readWhole(csvPath, io);
    if (!csv) return kExitBadInput;
    std::vector<FareRow> rows;
    try {
        rows = readFareCsv(*csv);
    } catch (const FareCsvError& e) {
        QString where = QStringLiteral("line %1").arg(e.line());
        if (e.column() > 0) {
            where += QStringLiteral(", column %1").arg(e.column());
            if (!e.columnName().isEmpty()) where += QStringLiteral(" (%1)").arg(e.columnName());
        }
        say(io.err, QStringLiteral("%1: %2: %3").arg(csvPath, where, e.message()));
        return kExitBadInput;
    }
    return writeWhole(farePath, encodeFareData(rows), io) ? kExitSuccess : kExitBadInput;
}

int dump(const QStringList& arguments, Streams& io) {
    if (arguments.size() != 1) return wrongArguments(io, "dump");
    const QString& path = arguments[0];
    std::optional<QByteArray> bytes = readWhole(path, io);
    if (!bytes) return kExitBadInput;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    FareDataReader reader(buffer);
    try {
        const int16_t count = reader.readRowCount();
        if (count < 0) {
            say(io.err, path + QStringLiteral(": the row count is %1").arg(count));
            return kExitBadInput;
        }
        io.out.write(writeFareCsv(reader.readRecords(count)));
    } catch (const AppError&) {
        say(io.err, path + QStringLiteral(": the file ends before the rows it counts are complete "
                                          "(fare-tool check tells where)"));
        return kExitBadInput;
    }
    return kExitSuccess;
}

int check(const QStringList& arguments, Streams& io) {
    if (arguments.isEmpty()) return wrongArguments(io, "check");
    int result = kExitSuccess;
    for (const QString& path : arguments) {
        const std::optional<QByteArray> bytes = readWhole(path, io);
        if (!bytes) {
            result = kExitBadInput;
            continue;
        }
        const FareCheckReport report = checkFareData(*bytes);
        say(io.out, path + QStringLiteral(": %1 rows counted, %2 complete records, %3 bytes")
                               .arg(report.rowCount)
                               .arg(report.completeRecords)
                               .arg(bytes->size()));
        for (const QString& line : reportLines(report))
            say(io.out, QStringLiteral("%1: %2").arg(path, line));
        const size_t n = report.findings.size();
        say(io.out, path + (n == 1   ? QStringLiteral(": 1 finding")
                            : n == 0 ? QStringLiteral(": no findings")
                                     : QStringLiteral(": %1 findings").arg(n)));
        if (n > 0) result = kExitBadInput;
    }
    return result;
}

std::optional<GtfsImportOptions> importOptions(const QStringList& arguments) {
    GtfsImportOptions options;
    bool haveFeed = false;
    QString tickets, numbers;
    for (qsizetype a = 0; a < arguments.size(); ++a) {
        const QString& argument = arguments[a];
        QString* value = argument == QLatin1String("--route")     ? &options.route
                         : argument == QLatin1String("--number")  ? &options.number
                         : argument == QLatin1String("--trip")    ? &options.trip
                         : argument == QLatin1String("--out")     ? &options.out
                         : argument == QLatin1String("--first")   ? &options.first
                         : argument == QLatin1String("--numbers") ? &numbers
                         : argument == QLatin1String("--tickets") ? &tickets
                         : argument == QLatin1String("--fare-id") ? &options.settings.farePattern
                                                                  : nullptr;
        if (value) {
            if (++a == arguments.size() || arguments[a].isEmpty()) return std::nullopt;
            *value = arguments[a];
        } else if (argument == QLatin1String("--force")) {
            options.force = true;
        } else if (argument == QLatin1String("--all")) {
            options.all = true;
        } else if (argument == QLatin1String("--platform-names")) {
            options.settings.keepPlatforms = true;
        } else if (argument.startsWith(QLatin1String("--")) || haveFeed) {
            return std::nullopt;
        } else {
            options.feed = argument;
            haveFeed = true;
        }
    }
    if (tickets == QLatin1String("per-stop"))
        options.settings.tickets = TicketMode::PerStop;
    else if (tickets == QLatin1String("by-fare"))
        options.settings.tickets = TicketMode::ByFare;
    else if (!tickets.isEmpty() && tickets != QLatin1String("auto"))
        return std::nullopt;
    if (numbers == QLatin1String("short-name"))
        options.shortNameNumbers = true;
    else if (!numbers.isEmpty())
        return std::nullopt;
    if (!haveFeed || (options.route.isEmpty() && !options.trip.isEmpty())) return std::nullopt;
    // --all numbers the routes itself; --first and --numbers say how, and only for it.
    if (options.all && (!options.route.isEmpty() || !options.number.isEmpty())) return std::nullopt;
    if (!options.all && (!options.first.isEmpty() || !numbers.isEmpty())) return std::nullopt;
    if (options.shortNameNumbers && !options.first.isEmpty()) return std::nullopt;
    return options;
}

int importGtfs(const QStringList& arguments, Streams& io) {
    const std::optional<GtfsImportOptions> options = importOptions(arguments);
    if (!options) return wrongArguments(io, "import-gtfs");
    return runGtfsImport(*options, io, [&](const QString& path, const QByteArray& bytes) {
        return writeWhole(path, bytes, io);
    });
}

int help(const QStringList&, Streams& io) {
    writeUsage(io.out);
    return kExitSuccess;
}

constexpr Command kCommands[] = {
    {"pack", "ROUTE.csv OUT.hy3", "makes a fare data file from a CSV (docs/fare-data.md)", pack},
    {"dump", "FILE.hy3", "writes a fare data file's CSV to standard output", dump},
    {"check", "FILE.hy3...", "reports what in a fare data file would trouble the board", check},
    {"import-gtfs",
     "FEED [--route ROUTE --number N [--trip TRIP_ID] | --all [--first N | --numbers "
     "short-name]] [--out DIR] [--tickets auto|per-stop|by-fare] [--fare-id PATTERN] "
     "[--platform-names] [--force]",
     "makes N.hy3 and Ntp.csv from a route (its id or short name) of a GTFS-JP feed, a folder "
     "or a .zip, and merges the feed's readings into yomi.csv; --all makes them for every "
     "route with trips, numbered from --first (1) or by their short names, with an index, "
     "routes.csv. Ticket numbers go by fare boundary where a route has more boarding stops "
     "than the board has cells (--tickets chooses); --fare-id chooses a fare class; "
     "--platform-names keeps platforms in stop names. A route with tickets that have no fare "
     "cell or with no fare, and files of the same names, are refused unless --force. Without "
     "--route or --all lists the feed's routes with their stops, tickets and fares "
     "(docs/gtfs-import.md)",
     importGtfs},
    {"readings", "TAPE.csv [--dictionary yomi.csv] [--espeak]",
     "lists every line of an announcement file with the reading the voice speaks", readings},
    {"help", "", "shows this list", help},
};

// A command that runs out of memory or meets a fault of its own says so and fails, instead of
// ending the program: the files it writes go through a temporary file, so none is left half
// written.
int runGuarded(const Command& c, const QStringList& arguments, Streams& io) {
    try {
        return c.run(arguments, io);
    } catch (const std::bad_alloc&) {
        say(io.err, QStringLiteral("fare-tool %1: stopped, out of memory; no file was changed "
                                   "that was not already written")
                        .arg(QLatin1String(c.name)));
    } catch (const std::exception& e) {
        say(io.err, QStringLiteral("fare-tool %1: stopped by a fault: %2")
                        .arg(QLatin1String(c.name), QString::fromLocal8Bit(e.what())));
    }
    return kExitBadInput;
}

}  // namespace

std::span<const Command> commands() { return kCommands; }

int run(const QStringList& arguments, Streams& io) {
    if (arguments.isEmpty()) {
        writeUsage(io.err);
        return kExitUsage;
    }
    const QString name =
        arguments.first() == QLatin1String("--help") ? QStringLiteral("help") : arguments.first();
    for (const Command& c : commands())
        if (name == QLatin1String(c.name)) return runGuarded(c, arguments.mid(1), io);
    say(io.err, QStringLiteral("fare-tool: there is no command \"%1\"").arg(name));
    writeUsage(io.err);
    return kExitUsage;
}

}  // namespace faretool
