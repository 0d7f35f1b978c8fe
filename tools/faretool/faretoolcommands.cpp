#include "faretool/faretoolcommands.h"

#include "fare/faredatafile.h"
#include "faretool/farecheck.h"
#include "faretool/farecsv.h"
#include "platform/apperror.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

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

std::optional<QByteArray> readWhole(const QString& path, Streams& io) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(io.err, QStringLiteral("%1: cannot read it: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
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
    // Written aside and renamed over, so a failed pack never leaves half a fare file.
    QSaveFile out(farePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeFareData(rows)) < 0 || !out.commit()) {
        say(io.err, QStringLiteral("%1: cannot write it: %2").arg(farePath, out.errorString()));
        return kExitBadInput;
    }
    return kExitSuccess;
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

int help(const QStringList&, Streams& io) {
    writeUsage(io.out);
    return kExitSuccess;
}

constexpr Command kCommands[] = {
    {"pack", "ROUTE.csv OUT.hy3", "makes a fare data file from a CSV (docs/fare-data.md)", pack},
    {"dump", "FILE.hy3", "writes a fare data file's CSV to standard output", dump},
    {"check", "FILE.hy3...", "reports what in a fare data file would trouble the board", check},
    {"help", "", "shows this list", help},
};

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
        if (name == QLatin1String(c.name)) return c.run(arguments.mid(1), io);
    say(io.err, QStringLiteral("fare-tool: there is no command \"%1\"").arg(name));
    writeUsage(io.err);
    return kExitUsage;
}

}  // namespace faretool
