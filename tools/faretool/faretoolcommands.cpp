/*
 * Finds the command named by the first argument in one table and runs it on the rest, turning
 * whatever happens into an exit code and lines on the error stream. A file command declares its
 * arguments on a ToolArguments, parses, and returns at once if parsing yields an exit code; only
 * after that are its paths filled. pack and dump then hold the whole input in memory and convert
 * it before the first byte of output, so bad input produces no partial result. The usage text and
 * the summaries given to ToolArguments come from the same table, while option checks that span
 * several options are made by hand after parsing.
 */
#include "faretool/faretoolcommands.h"

#include "common/toolconsole.h"
#include "common/tooloutput.h"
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

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

namespace faretool {
namespace {

// Adds one line end of its own, so a text that already ends in one leaves an empty line after it;
// writeUsage separates its heading from the list that way.
void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

// The first character of arguments is read to see whether there are any, so a table row must give
// an empty string there and not a null pointer.
QString usageLine(const Command& c) {
    QString line = QStringLiteral("fare-tool ") + QLatin1String(c.name);
    if (*c.arguments) line += u' ' + QLatin1String(c.arguments);
    return line;
}

void writeUsage(QIODevice& to) {
    say(to, QStringLiteral("usage: fare-tool COMMAND ARGUMENTS...\n"
                           "       fare-tool COMMAND --help   the command's arguments and options\n"
                           "       fare-tool --version        the release\n"));
    // Both values go into one arg() call, which fills the two places in a single pass; a percent
    // sign in a command's own text is then not taken for a place to fill.
    for (const Command& c : commands())
        say(to, QStringLiteral("  %1\n      %2").arg(usageLine(c), QLatin1String(c.summary)));
}

// Twice what the largest file the board reads can be: 301 records of the longest name and
// every data column, or their CSV.
constexpr qint64 kMaxInputBytes = qint64(40) << 20;

// "-" is standard input.
std::optional<QByteArray> readWhole(const QString& path, Streams& io) {
    // An empty optional means the complaint has already gone to io.err, so callers only return
    // their exit code. The limit handed to both readers is 40 << 20, that is 41943040 bytes.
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
    // The failure text is printed as ToolOutput gives it, with no path put in front as readWhole
    // does. On false the user has been told, and callers must not report it again.
    QString failure;
    if (ToolOutput::writeWhole(path, bytes, failure)) return true;
    say(io.err, failure);
    return false;
}

// Parsing and encoding both finish before writeWhole is called, so a CSV that is refused leaves an
// existing output file as it was. Exceptions other than FareCsvError pass on to runGuarded.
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
    // The buffer works on the array inside bytes without copying it, so bytes must outlive both
    // buffer and reader. This is also why bytes is not const here, unlike in pack.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    FareDataReader reader(buffer);
    try {
        // The count is a signed 16-bit number, so one above 32767 shows up as negative, 65535 as
        // -1. It has to be refused before it is used as a number of records to read.
        const int16_t count = reader.readRowCount();
        if (count < 0) {
            say(io.err, name + QStringLiteral(": the row count is %1").arg(count));
            return kExitBadInput;
        }
        // All records are read and the CSV is built before write is called. If readRecords throws,
        // nothing has reached standard output and a redirected file holds no partial table.
        io.out.write(writeFareCsv(reader.readRecords(count)));
    } catch (const AppError&) {
        // The bytes are already in memory, so an AppError at this point is taken to mean that they
        // ran out before the counted rows did.
        say(io.err, name + QStringLiteral(": the file ends before the rows it counts are complete "
                                          "(fare-tool check tells where)"));
        return kExitBadInput;
    }
    return kExitSuccess;
}

// Goes through all the files even after one fails, and result only ever moves from success to
// failure: a good file after a bad one does not reset it. The report goes to io.out because it is
// the command's result; only unreadable files are reported on io.err.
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
        for (const QString& line : reportLines(report))
            say(io.out, QStringLiteral("%1: %2").arg(path, line));
        const size_t n = report.findings.size();
        say(io.out, path + (n == 1   ? QStringLiteral(": 1 finding")
                            : n == 0 ? QStringLiteral(": no findings")
                                     : QStringLiteral(": %1 findings").arg(n)));
        // Findings count as failure just as an unreadable file does, so a script can rely on the
        // exit code without reading the report.
        if (n > 0) result = kExitBadInput;
    }
    return result;
}

// Fills options from the command line; the exit code when that ends the command.
std::optional<int> importOptions(const QStringList& arguments, GtfsImportOptions& options,
                                 ToolArguments& args, Streams& io) {
    using Empty = ToolArguments::Empty;
    // Remembers that --numbers was given, for the checks after parsing. The option's handler
    // refers to this local variable, so args must be parsed before this function returns and not
    // again afterwards.
    QString numbers;
    args.positional("FEED", "a GTFS-JP feed: a folder or a .zip", &options.feed);
    args.text("route", "ROUTE",
              "the route to import, its route_id or short name; without it (or --all) the "
              "feed's routes are listed",
              &options.route, Empty::Refused);
    args.text("number", "N", "the route number the keypad enters (0 to 99999): N.hy3, Ntp.csv",
              &options.number, Empty::Refused);
    args.text("trip", "TRIP_ID", "the trip of the route to import instead of its longest",
              &options.trip, Empty::Refused);
    args.flag("all", "imports every route with trips, with an index of them, routes.csv",
              &options.all);
    args.text("first", "N", "with --all, the number of the first route (1)", &options.first,
              Empty::Refused);
    // The handler answers with an empty string to accept the value and with a message to refuse
    // it; the --tickets handler below follows the same convention.
    args.option("numbers", "short-name",
                "with --all, numbers each route by its short name instead of in order",
                [&](const QString& value) {
                    if (value != u"short-name") return QStringLiteral("only short-name is known");
                    numbers = value;
                    options.shortNameNumbers = true;
                    return QString();
                });
    // The value auto is accepted without assigning anything, so it relies on the ticket mode that
    // the settings start with. A new mode needs a branch before the last one, which refuses
    // everything else.
    args.option("tickets", "auto|per-stop|by-fare",
                "how ticket numbers are given: by fare boundary where a route has more boarding "
                "stops than the board has cells (auto), one for each stop, or by fare boundary",
                [&](const QString& value) {
                    if (value == u"per-stop")
                        options.settings.tickets = TicketMode::PerStop;
                    else if (value == u"by-fare")
                        options.settings.tickets = TicketMode::ByFare;
                    else if (value != u"auto")
                        return QStringLiteral("auto, per-stop or by-fare");
                    return QString();
                });
    args.text("fare-id", "PATTERN", "the fare class to take where the feed gives several",
              &options.settings.farePattern, Empty::Refused);
    args.flag("platform-names", "keeps a platform in a stop's name instead of its station's",
              &options.settings.keepPlatforms);
    args.text("out", "DIR", "the folder the files are written into", &options.out, Empty::Refused);
    args.flag("force",
              "replaces files of those names and writes routes the board cannot show whole",
              &options.force);
    if (const std::optional<int> exit = args.parse(arguments, io)) return exit;
    // From here on come the rules between options, which no single option can check. The text
    // options are declared with Empty::Refused, so an empty string in them can be read as "not
    // given".
    if (options.route.isEmpty() && !options.trip.isEmpty())
        return args.usageError(QStringLiteral("--trip needs --route"), io);
    // --all numbers the routes itself; --first and --numbers say how, and only for it.
    if (options.all && !options.route.isEmpty())
        return args.usageError(QStringLiteral("--all imports every route; --route names one"), io);
    if (options.all && !options.number.isEmpty())
        return args.usageError(QStringLiteral("--all numbers the routes; --number is for one"), io);
    if (!options.all && !options.first.isEmpty())
        return args.usageError(QStringLiteral("--first goes with --all"), io);
    if (!options.all && !numbers.isEmpty())
        return args.usageError(QStringLiteral("--numbers goes with --all"), io);
    if (options.shortNameNumbers && !options.first.isEmpty())
        return args.usageError(QStringLiteral("--first and --numbers short-name both say how "
                                              "the routes are numbered"),
                               io);
    // Importing one route needs both options. With neither --route nor --all, no number is
    // demanded, since the command then lists the feed's routes.
    if (!options.route.isEmpty() && options.number.isEmpty())
        return args.usageError(QStringLiteral("--number N names the route's files"), io);
    // Shared by --number and --first so that both refuse with the same words; quotedField prepares
    // the user's text for the message.
    const auto notARouteNumber = [&](const char* option, const QString& number) {
        return args.usageError(QStringLiteral("--%1: the route number \"%2\" is not one the "
                                              "keypad enters (0 to 99999)")
                                   .arg(QLatin1String(option), quotedField(number)),
                               io);
    };
    // gtfsRouteStem serves purely as a test here: no result means the number is refused, and the
    // stem itself is not kept. An option left out is skipped, as it would fail the test.
    if (!options.number.isEmpty() && !gtfsRouteStem(options.number))
        return notARouteNumber("number", options.number);
    if (!options.first.isEmpty() && !gtfsRouteStem(options.first))
        return notARouteNumber("first", options.first);
    return std::nullopt;
}

int importGtfs(const QStringList& arguments, Streams& io) {
    GtfsImportOptions options;
    ToolArguments args = commandArguments("import-gtfs");
    if (const std::optional<int> exit = importOptions(arguments, options, args, io)) return *exit;
    // The import decides what to write, but each file goes out through writeWhole, so a failed
    // write is reported there and comes back as false. The handler refers to io and is meant for
    // use during this call only.
    return runGtfsImport(options, io, [&](const QString& path, const QByteArray& bytes) {
        return writeWhole(path, bytes, io);
    });
}

int help(const QStringList& arguments, Streams& io) {
    ToolArguments args = commandArguments("help");
    if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
    writeUsage(io.out);
    return kExitSuccess;
}

// The order of the rows is the order of the usage list, and lookup stops at the first equal name,
// so names must differ. The argument texts are written by hand: an option added to importOptions
// has to be added to its row as well.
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
    // bad_alloc is itself a std::exception, so its handler has to stand first or the general one
    // would take it. The general one prints what(), which for FareCsvError and GtfsError is just
    // the class name; a command must catch those itself for the user to see their message.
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

// The table has static storage, so the span stays valid for the whole run. As the function is
// declared in the header, writeUsage can call it above the place where the table is defined.
std::span<const Command> commands() { return kCommands; }

// The name passed in must equal the one in the command's row. A name that is not in the table
// still gives working arguments, only with an empty summary.
ToolArguments commandArguments(const char* name) {
    for (const Command& c : commands())
        if (qstrcmp(c.name, name) == 0)
            return ToolArguments(QStringLiteral("fare-tool ") + QLatin1String(name),
                                 QLatin1String(c.summary));
    return ToolArguments(QStringLiteral("fare-tool ") + QLatin1String(name), QString());
}

// Asking for help writes the usage to io.out and succeeds, whereas giving no command, or an
// unknown one, writes the same text to io.err and returns kExitUsage.
int run(const QStringList& arguments, Streams& io) {
    if (arguments.isEmpty()) {
        writeUsage(io.err);
        return kExitUsage;
    }
    const QString& name = arguments.first();
    if (name == u"--help") return help({}, io);
    // The result is dereferenced unchecked, which relies on parse ending the command with an exit
    // code when it meets --version.
    if (name == u"--version")
        return *ToolArguments(QStringLiteral("fare-tool"), {}).parse({name}, io);
    // mid(1) drops the command's name, so a command sees only its own arguments. Only this path
    // goes through runGuarded.
    for (const Command& c : commands())
        if (name == QLatin1String(c.name)) return runGuarded(c, arguments.mid(1), io);
    say(io.err, name.startsWith(u'-')
                    ? QStringLiteral("fare-tool: %1: there is no such option").arg(name)
                    : QStringLiteral("fare-tool: there is no command \"%1\"").arg(name));
    writeUsage(io.err);
    return kExitUsage;
}

}  // namespace faretool
