#include "faretool/faretoolcommands.h"

#include "common/toolconsole.h"
#include "common/tooloutput.h"
#include "fare/faredatafile.h"
#include "faretool/farecheck.h"
#include "faretool/farecsv.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsimport.h"
#include "faretool/readingscommand.h"
#include "faretool/toolinput.h"
#include "platform/apperror.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    say(to, QStringLiteral("usage: fare-tool COMMAND ARGUMENTS...\n"
                           "       fare-tool COMMAND --help   the command's arguments and options\n"
                           "       fare-tool --version        the release\n"));
    for (const Command& c : commands())
        say(to, QStringLiteral("  %1\n      %2").arg(usageLine(c), QLatin1String(c.summary)));
}

// Twice what the largest file the board reads can be: 301 records of the longest name and
// every data column, or their CSV.
constexpr qint64 kMaxInputBytes = qint64(40) << 20;

// "-" is standard input.
std::optional<QByteArray> readWhole(const QString& path, Streams& io) {
    QString why;
    std::optional<QByteArray> bytes = path == u"-"
                                          ? ToolConsole::readStandardInput(kMaxInputBytes, why)
                                          : readRegularFile(path, kMaxInputBytes, why);
    if (!bytes) say(io.err, QStringLiteral("%1: %2").arg(ToolConsole::inputName(path), why));
    return bytes;
}

// By ToolOutput's rules: a regular file is written aside and renamed onto, so a failed write
// never leaves half a file; a device or pipe is written into; "-" is standard output.
bool writeWhole(const QString& path, const QByteArray& bytes, Streams& io) {
    QString failure;
    if (ToolOutput::writeWhole(path, bytes, failure)) return true;
    say(io.err, failure);
    return false;
}

int pack(const QStringList& arguments, Streams& io) {
    QString csvPath, farePath;
    ToolArguments args = commandArguments("pack");
    args.positional("ROUTE.csv", "the route's CSV, - for standard input", &csvPath);
    args.positional("OUT.hy3", "the fare data file to write, - for standard output", &farePath);
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    const std::optional<QByteArray> csv = readWhole(csvPath, io);
    if (!csv) return kExitBadInput;
    std::vector<FareRow> rows;
    try {
        rows = readFareCsv(*csv);
    } catch (const FareCsvError& e) {
        // As compilers place a fault, so editors jump to it: FILE:LINE:COLUMN.
        QString where = QStringLiteral("%1:%2").arg(ToolConsole::inputName(csvPath)).arg(e.line());
        if (e.column() > 0) {
            where += QStringLiteral(":%1").arg(e.column());
            if (!e.columnName().isEmpty()) where += QStringLiteral(": ") + e.columnName();
        }
        say(io.err, QStringLiteral("%1: %2").arg(where, e.message()));
        return kExitBadInput;
    }
    return writeWhole(farePath, encodeFareData(rows), io) ? kExitSuccess : kExitBadInput;
}

int dump(const QStringList& arguments, Streams& io) {
    QString path;
    ToolArguments args = commandArguments("dump");
    args.positional("FILE.hy3", "the fare data file, - for standard input", &path);
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    const QString name = ToolConsole::inputName(path);
    std::optional<QByteArray> bytes = readWhole(path, io);
    if (!bytes) return kExitBadInput;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    FareDataReader reader(buffer);
    try {
        const int16_t count = reader.readRowCount();
        if (count < 0) {
            say(io.err, name + QStringLiteral(": the row count is %1").arg(count));
            return kExitBadInput;
        }
        io.out.write(writeFareCsv(reader.readRecords(count)));
    } catch (const AppError&) {
        say(io.err, name + QStringLiteral(": the file ends before the rows it counts are complete "
                                          "(fare-tool check tells where)"));
        return kExitBadInput;
    }
    return kExitSuccess;
}

int check(const QStringList& arguments, Streams& io) {
    QStringList paths;
    ToolArguments args = commandArguments("check");
    args.rest("FILE.hy3", "the fare data files, - for standard input", &paths);
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    int result = kExitSuccess;
    for (const QString& given : paths) {
        const QString path = ToolConsole::inputName(given);
        const std::optional<QByteArray> bytes = readWhole(given, io);
        if (!bytes) {
            result = kExitBadInput;
            continue;
        }
        const FareCheckReport report = checkFareData(*bytes);
        say(io.out, path + QStringLiteral(": %1 rows counted, %2 complete records, %3 bytes")
                               .arg(report.rowCount)
                               .arg(report.completeRecords)
                               .arg(bytes->size()));
        for (const FareCheckFinding& f : report.findings)
            say(io.out, QStringLiteral("%1: %2").arg(path, f.text));
        const size_t n = report.findings.size();
        say(io.out, path + (n == 1   ? QStringLiteral(": 1 finding")
                            : n == 0 ? QStringLiteral(": no findings")
                                     : QStringLiteral(": %1 findings").arg(n)));
        if (n > 0) result = kExitBadInput;
    }
    return result;
}

struct ImportOptions {
    QString feed;
    QString route;
    QString number;
    QString trip;
    QString out = QStringLiteral(".");
    bool force = false;  // replace files of the same name
};

// Fills options from the command line; the exit code when that ends the command.
std::optional<int> importOptions(const QStringList& arguments, ImportOptions& options,
                                 ToolArguments& args, Streams& io) {
    using Empty = ToolArguments::Empty;
    args.positional("FEED", "a GTFS-JP feed: a folder or a .zip", &options.feed);
    args.text("route", "ROUTE",
              "the route to import, its route_id or short name; without it the feed's routes "
              "are listed",
              &options.route, Empty::Refused);
    args.text("number", "N", "the route number the keypad enters (0 to 99999): N.hy3, Ntp.csv",
              &options.number, Empty::Refused);
    args.text("trip", "TRIP_ID", "the trip of the route to import instead of its longest",
              &options.trip, Empty::Refused);
    args.text("out", "DIR", "the folder the files are written into", &options.out, Empty::Refused);
    args.flag("force", "replaces files of those names", &options.force);
    if (const std::optional<int> exit = args.parse(arguments, io)) return exit;
    if (options.route.isEmpty() && !options.trip.isEmpty())
        return args.usageError(QStringLiteral("--trip needs --route"), io);
    return std::nullopt;
}

// The file stem of a route number the keypad can enter, 0 to 99999: "00012" → "12".
std::optional<QString> routeStem(const QString& number) {
    const bool digits =
        !number.isEmpty() && number.size() <= 5 &&
        std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits) return std::nullopt;
    return QString::number(number.toInt());
}

QString stopLabel(const GtfsImportedRoute& route, int stop) {
    return QStringLiteral("%1 (").arg(stop) + route.rows[size_t(stop - 1)].StopName + u')';
}

QString fareRange(const GtfsRouteSummary& r) {
    if (r.highestFare == 0) return QStringLiteral("no fares");
    QString range = r.lowestFare == r.highestFare
                        ? QStringLiteral("%1 yen").arg(r.highestFare)
                        : QStringLiteral("%1-%2 yen").arg(r.lowestFare).arg(r.highestFare);
    if (r.highestFare > 999) range += QStringLiteral(", over 999");
    return range;
}

void listRoutes(GtfsFeed& feed, Streams& io) {
    const std::vector<GtfsRouteSummary> routes = listGtfsRoutes(feed);
    qsizetype idWidth = 0;
    qsizetype fareWidth = 0;
    for (const GtfsRouteSummary& r : routes) {
        idWidth = std::max(idWidth, r.id.size());
        fareWidth = std::max(fareWidth, fareRange(r).size());
    }
    for (const GtfsRouteSummary& r : routes) {
        QString line = r.id.leftJustified(idWidth) + QStringLiteral("  %1 stops  ").arg(r.stops, 3);
        line += r.name.isEmpty() ? fareRange(r)
                                 : fareRange(r).leftJustified(fareWidth) + QStringLiteral("  ");
        say(io.out, line + r.name);
    }
}

// One cause is told once: each case on a line of its own while there are two at most, else
// the first case with the count of the others and one of them, so a route whose rules cover
// one zone gives one line, not hundreds.
void warnCases(Streams& io, const QStringList& cases, const QString& kind) {
    const auto warn = [&](const QString& text) { say(io.err, QStringLiteral("warning: ") + text); };
    if (cases.size() <= 2) {
        for (const QString& c : cases) warn(c);
        return;
    }
    warn(cases[0] +
         QStringLiteral("; and %1 more %2 like it, such as: ").arg(cases.size() - 1).arg(kind) +
         cases[1]);
}

QString listed(const QStringList& items) {
    constexpr qsizetype kShown = 5;
    QStringList shown;
    for (qsizetype i = 0; i < items.size() && i < kShown; ++i) shown << quotedField(items[i]);
    QString text = shown.join(QStringLiteral(", "));
    if (items.size() > kShown) text += QStringLiteral(" and %1 more").arg(items.size() - kShown);
    return text;
}

void reportImport(const GtfsImportedRoute& route, const QString& farePath, const QString& tapePath,
                  Streams& io) {
    const auto warn = [&](const QString& text) { say(io.err, QStringLiteral("warning: ") + text); };
    if (!route.readingsUnused.isEmpty())
        warn(route.readingsUnused + QStringLiteral("; the stops are spoken by their names"));
    if (route.duplicateCalls > 0)
        warn(QStringLiteral("stop_times.txt repeats %1 rows of trip %2; each is read once")
                 .arg(route.duplicateCalls)
                 .arg(route.tripId));
    QStringList cut;
    QStringList replaced;
    for (const GtfsImportedRoute::RenamedStop& s : route.renamedStops) {
        const QString why =
            s.to.cut
                ? QStringLiteral("is longer than %1 bytes in code page 932").arg(kMaxStopNameBytes)
                : QStringLiteral("has characters that code page 932 lacks");
        (s.to.cut ? cut : replaced) << QStringLiteral("stop %1: \"").arg(s.row) +
                                           quotedField(s.from) + QStringLiteral("\" ") + why +
                                           QStringLiteral("; written \"") + s.to.name + u'"';
    }
    warnCases(io, replaced, QStringLiteral("stops"));
    warnCases(io, cut, QStringLiteral("stops"));
    for (const GtfsImportedRoute::RepeatedStop& r : route.repeatedStops) {
        QStringList calls;
        for (int c : r.calls) calls << QString::number(c);
        warn(QStringLiteral("the trip calls at stop %1 (").arg(quotedField(r.id)) +
             quotedField(r.name) +
             QStringLiteral(") %1 times, as stops %2; zones cannot tell its calls apart, so "
                            "look at the fares to and from those stops")
                 .arg(r.calls.size())
                 .arg(calls.join(QStringLiteral(", "))));
    }
    if (!route.zonesNoStopHas.isEmpty())
        warn(QStringLiteral("the route's fare rules name zones that no stop in stops.txt has: "
                            "%1; those rules fit no ride")
                 .arg(listed(route.zonesNoStopHas)));
    QStringList withoutFare;
    for (const auto& [from, to] : route.pairsWithoutFare)
        withoutFare << QStringLiteral("no fare from stop %1 to stop %2; written as 0")
                           .arg(stopLabel(route, from), stopLabel(route, to));
    warnCases(io, withoutFare, QStringLiteral("stop pairs"));
    QStringList several;
    for (const GtfsImportedRoute::SeveralFares& p : route.pairsWithSeveralFares) {
        QStringList prices;
        for (int price : p.prices) prices << QString::number(price);
        several << QStringLiteral("from stop %1 to stop %2 the feed gives %3 yen; written %4")
                       .arg(stopLabel(route, p.from), stopLabel(route, p.to),
                            prices.join(QStringLiteral(", ")), prices.first());
    }
    warnCases(io, several, QStringLiteral("stop pairs"));
    if (route.faresOver999 > 0)
        warn(QStringLiteral("%1 fares are over 999 yen, up to %2 yen from stop %3 to stop %4; the "
                            "board's fare cells show %2 as %5 unless 運賃を4桁で表示 is on")
                 .arg(QString::number(route.faresOver999), QString::number(route.highestFare),
                      stopLabel(route, route.highestFarePair.first),
                      stopLabel(route, route.highestFarePair.second),
                      QString::number(route.highestFare % 1000)));
    if (route.containsRules > 0)
        warn(QStringLiteral("%1 fare rules of the route name zones passed through (contains_id); "
                            "they are left out")
                 .arg(route.containsRules));
    QStringList unusable;
    for (const QString& fare : route.unusableFares)
        unusable << fare + QStringLiteral("; it is left out");
    warnCases(io, unusable, QStringLiteral("fares"));
    const int stops = int(route.rows.size());
    if (stops > FareRow::kDataColumns)
        warn(QStringLiteral("tickets %1 to %2 have no data column; their riders have no fare")
                 .arg(FareRow::kDataColumns + 1)
                 .arg(stops));

    int pairs = 0;
    for (int k = 2; k <= stops; ++k) pairs += std::min(k - 1, int(FareRow::kDataColumns));
    QString routeLine = QStringLiteral("route ") + route.routeId;
    if (!route.routeName.isEmpty()) routeLine += u' ' + route.routeName;
    say(io.out, routeLine + QStringLiteral(", trip ") + route.tripId);
    say(io.out, farePath + QStringLiteral(": %1 stops, fares found for %2 of %3 stop pairs, %4 "
                                          "pairs without a fare, %5 names shortened or changed")
                               .arg(stops)
                               .arg(route.faresFound)
                               .arg(pairs)
                               .arg(route.pairsWithoutFare.size())
                               .arg(route.renamedStops.size()));
    say(io.out, tapePath + QStringLiteral(": %1 lines, a boarding line and %2 next-stop "
                                          "announcements, %3 of them read in kana")
                               .arg(route.tape.size())
                               .arg(route.tape.size() - 1)
                               .arg(route.readingsUsed));
}

int importGtfs(const QStringList& arguments, Streams& io) {
    ImportOptions given;
    ToolArguments args = commandArguments("import-gtfs");
    if (const std::optional<int> exit = importOptions(arguments, given, args, io)) return *exit;
    const ImportOptions* options = &given;
    try {
        GtfsFeed feed(options->feed);
        if (options->route.isEmpty()) {
            listRoutes(feed, io);
            return kExitSuccess;
        }
        const std::optional<QString> stem = routeStem(options->number);
        if (!stem)
            return args.usageError(
                options->number.isEmpty()
                    ? QStringLiteral("--number N names the route's files")
                    : QStringLiteral("--number: the route number \"%1\" is not one the keypad "
                                     "enters (0 to 99999)")
                          .arg(quotedField(options->number)),
                io);
        if (!QFileInfo(options->out).isDir()) {
            say(io.err, QStringLiteral("%1: there is no such folder").arg(options->out));
            return kExitBadInput;
        }
        const GtfsImportedRoute route = importGtfsRoute(feed, options->route, options->trip);
        const QDir out(options->out);
        const QString farePath = out.filePath(*stem + QStringLiteral(".hy3"));
        const QString tapePath = out.filePath(*stem + QStringLiteral("tp.csv"));
        if (!options->force) {
            bool there = false;
            for (const QString& path : {farePath, tapePath})
                if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
                    say(io.err, path + QStringLiteral(": it exists already; give --force to "
                                                      "replace it"));
                    there = true;
                }
            if (there) return kExitBadInput;
        }
        if (!writeWhole(farePath, encodeFareData(route.rows), io) ||
            !writeWhole(tapePath, encodeBroadcastFile(route.tape), io))
            return kExitBadInput;
        reportImport(route, farePath, tapePath, io);
    } catch (const GtfsError& e) {
        say(io.err, e.message());
        return kExitBadInput;
    }
    return kExitSuccess;
}

int help(const QStringList& arguments, Streams& io) {
    ToolArguments args = commandArguments("help");
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    writeUsage(io.out);
    return kExitSuccess;
}

constexpr Command kCommands[] = {
    {"pack", "ROUTE.csv OUT.hy3", "makes a fare data file from a CSV (docs/fare-data.md)", pack},
    {"dump", "FILE.hy3", "writes a fare data file's CSV to standard output", dump},
    {"check", "FILE.hy3...", "reports what in a fare data file would trouble the board", check},
    {"import-gtfs", "FEED [--route ROUTE --number N [--trip TRIP_ID] [--out DIR] [--force]]",
     "makes N.hy3 and Ntp.csv from a route (its id or short name) of a GTFS-JP feed, a folder "
     "or a .zip, replacing files of those names only with --force; without --route lists the "
     "feed's routes with their stops and fares (docs/gtfs-import.md)",
     importGtfs},
    {"readings", "TAPE.csv [--dictionary yomi.csv] [--espeak] [--doubtful]",
     "lists every line of an announcement file with the reading the voice speaks (with "
     "--doubtful, only the words whose reading may be wrong)",
     readings},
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

ToolArguments commandArguments(const char* name) {
    for (const Command& c : commands())
        if (qstrcmp(c.name, name) == 0)
            return ToolArguments(QStringLiteral("fare-tool ") + QLatin1String(name),
                                 QLatin1String(c.summary));
    return ToolArguments(QStringLiteral("fare-tool ") + QLatin1String(name), QString());
}

int run(const QStringList& arguments, Streams& io) {
    if (arguments.isEmpty()) {
        writeUsage(io.err);
        return kExitUsage;
    }
    const QString& name = arguments.first();
    if (name == u"--help") return help({}, io);
    if (name == u"--version")
        return *ToolArguments(QStringLiteral("fare-tool"), {}).parse({name}, io);
    for (const Command& c : commands())
        if (name == QLatin1String(c.name)) return runGuarded(c, arguments.mid(1), io);
    say(io.err, name.startsWith(u'-')
                    ? QStringLiteral("fare-tool: %1: there is no such option").arg(name)
                    : QStringLiteral("fare-tool: there is no command \"%1\"").arg(name));
    writeUsage(io.err);
    return kExitUsage;
}

}  // namespace faretool
