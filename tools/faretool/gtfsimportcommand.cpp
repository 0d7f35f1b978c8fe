/*
 * Runs the GTFS import command in one of three ways: it lists a feed's routes, writes one route,
 * or writes every route that has trips. runGtfsImport opens the feed and picks the way; a
 * GtfsImporter then does the reading and converting, and the code here plans output names, words
 * the messages and writes through the FileWriter it is given. Results go to io.out, warnings and
 * refusals to io.err. Output paths and refused routes are dealt with before the files they concern
 * are written, and the feed's readings are merged into yomi.csv last. refusals() and
 * importWarnings() supply the same wording to both writing ways.
 */
#include "faretool/gtfsimportcommand.h"

#include "fare/faredatafile.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsrouteindex.h"
#include "faretool/progressline.h"
#include "faretool/toolinput.h"
#include "faretool/yomifile.h"
#include "speech/readingdictionary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace faretool {
namespace {

void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

// `stop` is 1-based as in GtfsImportedRoute, so stop 1 is rows[0]; 0 or a number past the last row
// would index outside the vector. The name is joined on after arg() has run, so a "%1" inside a
// stop name is not taken for a placeholder.
QString stopLabel(const GtfsImportedRoute& route, int stop) {
    return QStringLiteral("%1 (").arg(stop) + route.rows[size_t(stop - 1)].StopName + u')';
}

// Auto is not a result of numbering, only a request for one, and would come out here as
// "per-stop".
QString numberingName(TicketMode mode) {
    return mode == TicketMode::ByFare ? QStringLiteral("by-fare") : QStringLiteral("per-stop");
}

// A highest fare of 0 stands for "none found", as in GtfsRouteSummary. 170 and 170 give "170 yen";
// 170 and 1200 give "170-1200 yen, over 999", since the board's fare cells have three digits.
QString fareRange(int lowest, int highest) {
    if (highest == 0) return QStringLiteral("no fares");
    QString range = lowest == highest ? QStringLiteral("%1 yen").arg(highest)
                                      : QStringLiteral("%1-%2 yen").arg(lowest).arg(highest);
    if (highest > 999) range += QStringLiteral(", over 999");
    return range;
}

QString ticketRange(const GtfsRouteSummary& r) {
    // Without fares (or past the board's rows) no numbering is worked out.
    if (r.stops < 2 || r.ticketNumbers == 0) return QString();
    QString text = r.ticketNumbers == 1 ? QStringLiteral("1 ticket")
                                        : QStringLiteral("%1 tickets").arg(r.ticketNumbers);
    // The test uses kCells but the text spells out 24, so a change of kCells has to be carried
    // into the text as well.
    if (r.ticketNumbers > TicketNumbering::kCells) text += QStringLiteral(", over 24");
    return text;
}

// What a three-digit fare cell shows of a fare: its rightmost three digits, zeros and all.
QString cellText(int fare) { return QString::number(fare % 1000).rightJustified(3, u'0'); }

void listRoutes(const GtfsImporter& importer, Streams& io) {
    // Two passes: the first collects the summaries and the widest text of each column, the second
    // prints. The widths must be final before the first line goes out, or the columns would not
    // line up.
    std::vector<GtfsRouteSummary> routes;
    qsizetype idWidth = 0, ticketWidth = 0, fareWidth = 0;
    for (int r = 0; r < importer.routeCount(); ++r) {
        routes.push_back(importer.summary(r));
        const GtfsRouteSummary& s = routes.back();
        idWidth = std::max(idWidth, s.id.size());
        ticketWidth = std::max(ticketWidth, ticketRange(s).size());
        fareWidth = std::max(fareWidth, fareRange(s.lowestFare, s.highestFare).size());
    }
    for (const GtfsRouteSummary& r : routes) {
        QString line = r.id.leftJustified(idWidth) + QStringLiteral("  %1 stops  ").arg(r.stops, 3);
        // The width is 0 when ticketRange() was empty for each route; the column is then dropped
        // instead of leaving a run of blanks. Where it exists, a route without tickets gets blanks
        // of the full width.
        if (ticketWidth > 0)
            line += ticketRange(r).leftJustified(ticketWidth) + QStringLiteral("  ");
        const QString fares = fareRange(r.lowestFare, r.highestFare);
        // The fare is padded only where a name follows it, as the last column needs no blanks
        // behind it.
        line += r.name.isEmpty() ? fares : fares.leftJustified(fareWidth) + QStringLiteral("  ");
        say(io.out, (line + r.name).trimmed());
    }
}

// One cause is told once: each case on a line of its own while there are two at most, else
// the first case with the count of the others and one of them, so a route whose rules cover
// one zone gives one line, not hundreds.
void addCases(QStringList& lines, const QStringList& cases, const QString& kind) {
    if (cases.size() <= 2) {
        lines << cases;
        return;
    }
    // With five cases of kind "stop pairs" this gives one line: the first case, "; and 4 more stop
    // pairs like it, such as: ", then the second case. Only the literal goes through arg(), so a
    // percent sign in a case's stop name stays as it is.
    lines << cases[0] +
                 QStringLiteral("; and %1 more %2 like it, such as: ")
                     .arg(cases.size() - 1)
                     .arg(kind) +
                 cases[1];
}

QString quotedList(const QStringList& items, qsizetype most = 5) {
    QStringList shown;
    for (qsizetype i = 0; i < items.size() && i < most; ++i) shown << quotedField(items[i]);
    QString text = shown.join(QStringLiteral(", "));
    // Seven items with the default limit give five quoted ones and " and 2 more"; an empty list
    // gives an empty string, which is why the --fare-id warning puts "none" there itself.
    if (items.size() > most) text += QStringLiteral(" and %1 more").arg(items.size() - most);
    return text;
}

// Why the route is not worth writing, one sentence a cause; empty when it is.
QStringList refusals(const GtfsImportedRoute& route) {
    // The two conditions are those of GtfsImportedRoute::refused(), so the list is empty exactly
    // when refused() is false. A further cause has to be added in both places, or a route would be
    // held back with no reason told, or a reason told for a route that is written.
    QStringList why;
    if (!route.stopsWithoutCell.empty()) {
        QStringList stops;
        for (const int s : route.stopsWithoutCell) stops << stopLabel(route, s);
        // All seven values go in by one arg() call, which replaces them in a single pass; chained
        // calls could take a "%7" inside a stop name for a placeholder. One stop reads "stop 25
        // (name) issues a number without a cell", several "stops ... issue numbers without a
        // cell".
        why << QStringLiteral(
                   "its %1 boarding stops need %2 ticket numbers (%3), more than the "
                   "board's %4 fare cells; %5 %6 %7 without a cell, and its riders "
                   "would be shown no fare")
                   .arg(QString::number(route.boardingStops), QString::number(route.ticketNumbers),
                        route.numbering == TicketMode::ByFare ? QStringLiteral("by fare boundary")
                                                              : QStringLiteral("one for each stop"),
                        QString::number(TicketNumbering::kCells),
                        route.stopsWithoutCell.size() == 1 ? QStringLiteral("stop")
                                                           : QStringLiteral("stops"),
                        quotedList(stops),
                        route.stopsWithoutCell.size() == 1 ? QStringLiteral("issues a number")
                                                           : QStringLiteral("issue numbers"));
    }
    if (!route.noFares.isEmpty())
        why << QStringLiteral(
                   "no fare for any of its %1 stop pairs, so the board would show "
                   "none: ")
                       .arg(route.pairs) +
                   route.noFares;
    return why;
}

QStringList importWarnings(const GtfsImportedRoute& route) {
    // The lines carry no "warning: " and no route label: callers add these for io.err, while
    // importAll also puts the bare lines into the route's row of routes.csv. Both callers get here
    // only for a route that is being written.
    QStringList lines;
    if (!route.readingsUnused.isEmpty())
        lines << route.readingsUnused + QStringLiteral("; the stops are spoken by their names");
    if (route.duplicateCalls > 0)
        lines << QStringLiteral("stop_times.txt repeats %1 rows of trip %2; each is read once")
                     .arg(route.duplicateCalls)
                     .arg(route.tripId);
    // Shortened names and names with replaced characters are kept apart so that addCases folds
    // each cause by itself. A name that was both shortened and changed counts as shortened only.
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
    addCases(lines, replaced, QStringLiteral("stops"));
    addCases(lines, cut, QStringLiteral("stops"));
    // These are not folded by addCases: each stop has its own list of calls to look at. A loop
    // that starts and ends at one stop could read "2 times, as stops 1, 12".
    for (const GtfsImportedRoute::RepeatedStop& r : route.repeatedStops) {
        QStringList calls;
        for (int c : r.calls) calls << QString::number(c);
        lines << QStringLiteral("the trip calls at stop %1 (").arg(quotedField(r.id)) +
                     quotedField(r.name) +
                     QStringLiteral(
                         ") %1 times, as stops %2; zones cannot tell its calls "
                         "apart, so look at the fares to and from those stops")
                         .arg(r.calls.size())
                         .arg(calls.join(QStringLiteral(", ")));
    }
    if (!route.zonesNoStopHas.isEmpty())
        lines << QStringLiteral(
                     "the route's fare rules name zones that no stop in stops.txt "
                     "has: %1; those rules fit no ride")
                     .arg(quotedList(route.zonesNoStopHas));
    // Told whenever a pattern was given, also when it caused no trouble, so that the user sees
    // which fares it caught. "none" means that it matched no fare the route's rules name.
    if (!route.farePattern.isEmpty())
        lines << QStringLiteral(
                     "--fare-id \"%1\": the fares used are %2; %3 fare rules of other "
                     "fares are left out")
                     .arg(route.farePattern,
                          route.patternFares.isEmpty() ? QStringLiteral("none")
                                                       : quotedList(route.patternFares),
                          QString::number(route.rulesLeftOutByPattern));
    if (route.pairsByClass > 0) {
        // Without children's fares left out, what was chosen is only the lowest class.
        QString line = QStringLiteral(
                           "the feed gives fares of several classes for %1 stop "
                           "pairs; written the %2 of the lowest class, %3")
                           .arg(QString::number(route.pairsByClass),
                                route.classFaresLeftOut.isEmpty() ? QStringLiteral("fare")
                                                                  : QStringLiteral("adult fare"),
                                quotedList(route.classFaresChosen));
        if (!route.classFaresLeftOut.isEmpty())
            line += QStringLiteral(", leaving out the children's fares %1")
                        .arg(quotedList(route.classFaresLeftOut));
        lines << line + QStringLiteral("; --fare-id PATTERN chooses another class");
    }
    QStringList withoutFare;
    // When noFares is set, refusals() below already tells that no pair has a fare, with the
    // reason; listing the pairs as well would tell one cause twice.
    if (route.noFares.isEmpty())
        for (const auto& [from, to] : route.pairsWithoutFare)
            withoutFare << QStringLiteral("no fare from stop %1 to stop %2; written as 0")
                               .arg(stopLabel(route, from), stopLabel(route, to));
    addCases(lines, withoutFare, QStringLiteral("stop pairs"));
    QStringList several;
    for (const GtfsImportedRoute::SeveralFares& p : route.pairsWithSeveralFares) {
        QStringList prices;
        for (int price : p.prices) prices << QString::number(price);
        // prices is sorted lowest first and its first entry is the one in the table, so 170 and
        // 200 give "gives 170, 200 yen; written 170". first() needs a list that is not empty.
        several << QStringLiteral("from stop %1 to stop %2 the feed gives %3 yen; written %4")
                       .arg(stopLabel(route, p.from), stopLabel(route, p.to),
                            prices.join(QStringLiteral(", ")), prices.first());
    }
    addCases(lines, several, QStringLiteral("stop pairs"));
    // %2 stands twice in the text and both places take the highest fare, while %5 is what its cell
    // shows: 1050 yen appears as "050", because cellText keeps the last three digits and pads with
    // zeros.
    if (route.faresOver999 > 0)
        lines << QStringLiteral(
                     "%1 fares are over 999 yen, up to %2 yen from stop %3 to stop "
                     "%4; the board's fare cells show %2 as %5 unless 運賃を4桁で表示 "
                     "is on")
                     .arg(QString::number(route.faresOver999), QString::number(route.highestFare),
                          stopLabel(route, route.highestFarePair.first),
                          stopLabel(route, route.highestFarePair.second),
                          cellText(route.highestFare));
    if (route.containsRules > 0)
        lines << QStringLiteral(
                     "%1 fare rules of the route name zones passed through "
                     "(contains_id); they are left out")
                     .arg(route.containsRules);
    QStringList unusable;
    for (const QString& fare : route.unusableFares)
        unusable << fare + QStringLiteral("; it is left out");
    addCases(lines, unusable, QStringLiteral("fares"));
    // The value is the highest ticket number, not a count of tickets. With 150 data columns and a
    // highest ticket of 160 the line reads "tickets 151 to 160".
    if (route.ticketsWithoutColumn > 0)
        lines << QStringLiteral("tickets %1 to %2 have no data column; their riders have no fare")
                     .arg(FareRow::kDataColumns + 1)
                     .arg(route.ticketsWithoutColumn);
    // Without --force both callers stop at a refused route before they ask for warnings, so causes
    // found here belong to a route that was forced through.
    for (const QString& why : refusals(route))
        lines << why + QStringLiteral("; written all the same (--force)");
    return lines;
}

QString ticketSummary(const GtfsImportedRoute& route) {
    return route.numbering == TicketMode::ByFare
               ? QStringLiteral("%1 ticket numbers by fare boundary for %2 boarding stops")
                     .arg(route.ticketNumbers)
                     .arg(route.boardingStops)
               : QStringLiteral("%1 ticket numbers, one for each boarding stop")
                     .arg(route.ticketNumbers);
}

void reportImport(const GtfsImportedRoute& route, const QString& farePath, const QString& tapePath,
                  Streams& io) {
    // Called once both files are written. The warnings go out first, so that on a terminal the
    // summary of the result stands at the end.
    for (const QString& line : importWarnings(route))
        say(io.err, QStringLiteral("warning: ") + line);
    QString routeLine = QStringLiteral("route ") + route.routeId;
    if (!route.routeName.isEmpty()) routeLine += u' ' + route.routeName;
    say(io.out, routeLine + QStringLiteral(", trip ") + route.tripId);
    // The path is joined on outside arg(), and the values put in before the last one are numbers,
    // so no text from the feed or the command line can be read as a placeholder by a later arg().
    say(io.out, farePath + QStringLiteral(": %1 stops, fares found for %2 of %3 stop pairs, %4 "
                                          "pairs without a fare, %5 names shortened or "
                                          "changed; %6")
                               .arg(route.rows.size())
                               .arg(route.faresFound)
                               .arg(route.pairs)
                               .arg(route.pairsWithoutFare.size())
                               .arg(route.renamedStops.size())
                               .arg(ticketSummary(route)));
    // The boarding line is the one tape line that announces no next stop, hence the minus one: a
    // trip of 12 stops has 12 lines, 11 of them announcements. size() is unsigned, so this relies
    // on the tape never being empty.
    say(io.out, tapePath + QStringLiteral(": %1 lines, a boarding line and %2 next-stop "
                                          "announcements, %3 of them read in kana")
                               .arg(route.tape.size())
                               .arg(route.tape.size() - 1)
                               .arg(route.readingsUsed));
}

// Why the tool writes nothing at an output path whatever --force says: a folder stands there.
// A link is followed and a device or pipe written into, as every output of the tools is.
QString untouchable(const QString& path) {
    if (QFileInfo(path).isDir()) return QStringLiteral("it is a folder");
    return QString();
}

// The paths that stop the import before a file is written: what is there without --force,
// a folder even with it.
bool outputsFree(const QStringList& paths, bool force, Streams& io) {
    // Every path is looked at before the answer is given, so the user learns of several obstacles
    // at once. The folder test comes first: a folder exists too, and would otherwise be told with
    // the advice to give --force, which does not help there.
    QStringList blocked;
    for (const QString& path : paths) {
        if (const QString why = untouchable(path); !why.isEmpty()) {
            blocked << path + QStringLiteral(": ") + why + QStringLiteral("; nothing is written");
        } else if (!force && QFileInfo::exists(path)) {
            blocked << path + QStringLiteral(": it exists already; give --force to replace it");
        }
    }
    constexpr qsizetype kShown = 5;
    for (qsizetype b = 0; b < blocked.size() && b < kShown; ++b) say(io.err, blocked[b]);
    // With eight blocked paths, five are named and the last line reads "and 3 more files like
    // them".
    if (blocked.size() > kShown)
        say(io.err, QStringLiteral("and %1 more files like them").arg(blocked.size() - kShown));
    return blocked.isEmpty();
}

// The feed's name as the dictionary's comment lines give it: the zip or the folder.
QString feedName(const QString& path) { return QFileInfo(QDir::cleanPath(path)).fileName(); }

// Merges the feed's readings into yomi.csv in `out`. False only when writing failed.
bool writeYomi(const GtfsImporter& importer, const GtfsImportOptions& options, const QDir& out,
               Streams& io, const FileWriter& write) {
    QStringList ambiguous;
    const std::vector<GtfsNameReading> readings = importer.nameReadings(&ambiguous);
    // A feed without readings leaves yomi.csv untouched, and that is a success. So is a yomi.csv
    // that cannot be merged into: it costs a warning, not the exit code, because the route files
    // are already written.
    if (readings.empty()) return true;
    const QString path = out.filePath(ReadingDictionary::kFileName);
    const auto warn = [&](const QString& text) { say(io.err, QStringLiteral("warning: ") + text); };
    // The dictionary is merged, so it is read first: a pipe or a device there holds no
    // dictionary to merge into, and is left as it is. A link is followed.
    if (QFileInfo::exists(path)) {
        if (const std::optional<QString> why = notARegularFile(path)) {
            warn(path + QStringLiteral(": ") + *why +
                 QStringLiteral("; the feed's readings are not written into it"));
            return true;
        }
    }
    QByteArray existing;
    if (QFileInfo::exists(path)) {
        QString why;
        // The limit is four times what the program itself reads, so a dictionary that has outgrown
        // the program's limit can still be read and merged here.
        const std::optional<QByteArray> bytes =
            readRegularFile(path, 4 * ReadingDictionary::kMaxFileBytes, why);
        if (!bytes) {
            warn(path + QStringLiteral(": ") + why +
                 QStringLiteral("; the feed's readings are not written into it"));
            return true;
        }
        // A null array stands for "no file there" and an empty one for an existing file without
        // content. An empty file may be read as a null array, so it is turned into an empty one to
        // keep the two cases apart for merge().
        existing = bytes->isNull() ? QByteArray("") : *bytes;
    }
    const YomiFile::Merged merged = YomiFile::merge(existing, feedName(options.feed), readings);
    if (!ambiguous.isEmpty())
        warn(path + QStringLiteral(": %1 stop names have more than one reading in the feed; the "
                                   "first is written: %2")
                        .arg(QString::number(ambiguous.size()), quotedList(ambiguous)));
    if (merged.cut > 0)
        warn(path + QStringLiteral(": %1 readings are left out, so that the file stays within "
                                   "the %2 bytes the program reads")
                        .arg(QString::number(merged.cut),
                             QString::number(ReadingDictionary::kMaxFileBytes)));
    // The warnings above are told before this, so they appear even when the writing fails.
    if (!write(path, merged.bytes)) return false;
    QString line =
        path + QStringLiteral(": the readings of %1 stop names written").arg(merged.written);
    if (merged.yourOwn > 0)
        line += QStringLiteral(", %1 left to your own lines").arg(merged.yourOwn);
    if (merged.unfit > 0)
        line +=
            QStringLiteral(", %1 that a dictionary line cannot hold left out").arg(merged.unfit);
    say(io.out, line);
    return true;
}

bool outFolderThere(const QString& out, Streams& io) {
    if (QFileInfo(out).isDir()) return true;
    say(io.err, QStringLiteral("%1: there is no such folder").arg(out));
    return false;
}

int importOne(GtfsFeed& feed, const GtfsImportOptions& options, Streams& io,
              const FileWriter& write, const GtfsImporter::Progress& progress) {
    // The command line has made sure it is a route number.
    const QString stem = gtfsRouteStem(options.number).value_or(QStringLiteral("0"));
    // Tested before the importer is built, so a mistyped folder is told at once and not after the
    // feed's tables have been read.
    if (!outFolderThere(options.out, io)) return kExitBadInput;
    const GtfsImporter importer(feed, options.route, options.trip, options.settings, progress);
    // askedRoute() is -1 only when every route was asked for; runGtfsImport comes here only with a
    // route given, so the index is valid.
    const GtfsImportedRoute route = importer.import(importer.askedRoute());
    if (route.refused() && !options.force) {
        for (const QString& why : refusals(route))
            say(io.err, QStringLiteral("route %1: ").arg(route.routeId) + why +
                            QStringLiteral("; nothing is written (give --force to write it all "
                                           "the same)"));
        return kExitBadInput;
    }
    const QDir out(options.out);
    const QString farePath = out.filePath(stem + QStringLiteral(".hy3"));
    const QString tapePath = out.filePath(stem + QStringLiteral("tp.csv"));
    // --force lifts two separate stops: the refusal of a route not worth writing above, and the
    // protection of existing files here. Both are settled before the first write.
    if (!outputsFree({farePath, tapePath}, options.force, io)) return kExitBadInput;
    // The fare file goes first and the tape is not tried if that fails. A fare file already
    // written stays when the tape fails.
    if (!write(farePath, encodeFareData(route.rows)) ||
        !write(tapePath, encodeBroadcastFile(route.tape)))
        return kExitBadInput;
    reportImport(route, farePath, tapePath, io);
    return writeYomi(importer, options, out, io, write) ? kExitSuccess : kExitBadInput;
}

int importAll(GtfsFeed& feed, const GtfsImportOptions& options, Streams& io,
              const FileWriter& write, ProgressLine& progress) {
    // The command line has made sure --first is a route number.
    const int first = options.first.isEmpty()
                          ? 1
                          : gtfsRouteStem(options.first).value_or(QStringLiteral("1")).toInt();
    if (!outFolderThere(options.out, io)) return kExitBadInput;
    const GtfsImporter importer(feed, QString(), QString(), options.settings,
                                [&](const QString& what) { progress.tell(what); });

    // Exactly one of number and noNumber is filled once the planning loop is done with a route;
    // the writing loop tells by an empty number that the route is only to be reported.
    struct Planned {
        int route;
        GtfsRouteSummary summary;
        QString number;
        QString noNumber;  // why the route has none
    };
    // All numbers are given out before anything is written, so that every output path can be
    // tested in one go.
    std::vector<Planned> planned;
    QHash<QString, QString> taken;  // number → route id
    for (int r = 0; r < importer.routeCount(); ++r) {
        GtfsRouteSummary summary = importer.summary(r);
        // A route without trips uses up no number, gets no row in routes.csv and is not counted in
        // the closing line.
        if (summary.trips == 0) continue;
        Planned p{r, summary, QString(), QString()};
        if (options.shortNameNumbers) {
            if (const std::optional<QString> stem = gtfsRouteStem(summary.shortName)) {
                p.number = *stem;
            } else {
                p.noNumber = QStringLiteral(
                                 "its short name \"%1\" is not a route number the "
                                 "keypad enters (0 to 99999)")
                                 .arg(quotedField(summary.shortName));
            }
        } else if (first + int(planned.size()) <= 99999) {
            // The number follows from the route's place among the routes with trips, not from what
            // gets written: with --first 100 the third such route is 102, and a route refused
            // later leaves its number unused instead of shifting the ones behind it.
            p.number = QString::number(first + int(planned.size()));
        } else {
            p.noNumber =
                QStringLiteral("numbered from %1 in order, it would be past 99999").arg(first);
        }
        // Short names "012" and "12" both become 12. The first in routes.txt order keeps the
        // number and the later one is reported as not written; the message is built before the
        // number is cleared, as it quotes it.
        if (!p.number.isEmpty() && taken.contains(p.number)) {
            p.noNumber = QStringLiteral("its number %1 is route %2's already")
                             .arg(p.number, taken.value(p.number));
            p.number.clear();
        }
        if (!p.number.isEmpty()) taken.insert(p.number, summary.id);
        planned.push_back(std::move(p));
    }

    const QDir out(options.out);
    const QString indexPath = out.filePath(QStringLiteral("routes.csv"));
    // Three numbered routes give seven paths: routes.csv and two files for each. yomi.csv is not
    // among them because it is merged, not replaced, so its existence must not block the import.
    QStringList paths{indexPath};
    for (const Planned& p : planned)
        if (!p.number.isEmpty())
            paths << out.filePath(p.number + QStringLiteral(".hy3"))
                  << out.filePath(p.number + QStringLiteral("tp.csv"));
    if (!outputsFree(paths, options.force, io)) return kExitBadInput;

    GtfsRouteIndex index;
    int written = 0;
    for (size_t n = 0; n < planned.size(); ++n) {
        const Planned& p = planned[n];
        progress.tell(
            QStringLiteral("route %1 of %2 (%3)").arg(n + 1).arg(planned.size()).arg(p.summary.id));
        // Filled by position, so the values must keep the order of Row's fields. The trip, the
        // written flag and the warnings start out empty or false and are set below as the route's
        // outcome becomes known.
        GtfsRouteIndex::Row row{p.number,
                                p.summary.id,
                                p.summary.shortName,
                                p.summary.longName,
                                QString(),
                                p.summary.stops,
                                p.summary.lowestFare,
                                p.summary.highestFare,
                                p.summary.ticketNumbers,
                                numberingName(p.summary.numbering),
                                false,
                                {}};
        const QString label =
            QStringLiteral("route %1%2: ")
                .arg(p.summary.id,
                     p.number.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.number));
        // Ends a route that gets no files: the reasons go to io.err and into the row, which is
        // added with written still false. Each use is followed by `continue`, so a route has one
        // row in the index.
        const auto notWritten = [&](const QStringList& why) {
            for (const QString& w : why) say(io.err, label + w + QStringLiteral("; not written"));
            row.warnings = why;
            index.add(row);
        };
        if (p.number.isEmpty()) {
            notWritten({p.noNumber});
            continue;
        }
        GtfsImportedRoute route;
        // Caught inside the loop, so a route the board cannot hold costs only itself. A GtfsError
        // from building the importer or from summary() passes on to runGtfsImport and ends the
        // whole run.
        try {
            route = importer.import(p.route);
        } catch (const GtfsError& e) {
            notWritten({e.message()});
            continue;
        }
        // Set before the refusal test, so that the row of a refused route still names the trip
        // that was looked at.
        row.tripId = route.tripId;
        if (route.refused() && !options.force) {
            notWritten(refusals(route));
            continue;
        }
        const QString farePath = out.filePath(p.number + QStringLiteral(".hy3"));
        const QString tapePath = out.filePath(p.number + QStringLiteral("tp.csv"));
        // A failed write ends the run, unlike a failed import of one route: neither routes.csv nor
        // yomi.csv is written then, while the files of earlier routes stay.
        if (!write(farePath, encodeFareData(route.rows)) ||
            !write(tapePath, encodeBroadcastFile(route.tape)))
            return kExitBadInput;
        ++written;
        row.written = true;
        row.warnings = importWarnings(route);
        for (const QString& w : row.warnings) say(io.err, QStringLiteral("warning: ") + label + w);
        index.add(row);
        QString line =
            farePath + QStringLiteral(", %1tp.csv: route ").arg(p.number) + route.routeId;
        if (!route.routeName.isEmpty()) line += u' ' + route.routeName;
        say(io.out, line + QStringLiteral(", %1 stops, %2, %3")
                               .arg(QString::number(route.rows.size()),
                                    fareRange(p.summary.lowestFare, p.summary.highestFare),
                                    ticketSummary(route)));
    }
    // Written after the loop because it records how each route turned out.
    if (!write(indexPath, index.bytes())) return kExitBadInput;
    if (!writeYomi(importer, options, out, io, write)) return kExitBadInput;
    // One route left out is enough for the bad-input exit code, though the others are written: 40
    // routes with 2 refused end as "38 written, 2 not written" and kExitBadInput.
    const int left = int(planned.size()) - written;
    say(io.out, indexPath + QStringLiteral(": %1 routes with trips, %2 written, %3 not written")
                                .arg(planned.size())
                                .arg(written)
                                .arg(left));
    return left == 0 ? kExitSuccess : kExitBadInput;
}

}  // namespace

// Accepts one to five ASCII digits, 0 to 99999, and gives the number without leading zeros:
// "00042" becomes "42", "000" becomes "0". The characters are compared by range because
// QChar::isDigit would also let full-width digits through. Five digits at most keep toInt() from
// overflowing; an empty text, a sign or a blank gives nullopt.
std::optional<QString> gtfsRouteStem(const QString& number) {
    const bool digits =
        !number.isEmpty() && number.size() <= 5 &&
        std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits) return std::nullopt;
    return QString::number(number.toInt());
}

int runGtfsImport(const GtfsImportOptions& options, Streams& io, const FileWriter& write) {
    // The feed is opened inside the try, so a feed that cannot be opened ends in the same one-line
    // message as an error found later.
    try {
        GtfsFeed feed(options.feed);
        // Progress goes to io.err, which leaves io.out to the results. The object must outlive the
        // importers, whose callbacks hold a reference to it; they are made later and so destroyed
        // earlier.
        ProgressLine progress(io.err, QStringLiteral("fare-tool import-gtfs: "));
        const GtfsImporter::Progress tell = [&](const QString& what) { progress.tell(what); };
        // Tested before the route, so a route given together with `all` has no effect. importAll
        // takes the ProgressLine itself because it also reports its own loop over the routes.
        if (options.all) return importAll(feed, options, io, write, progress);
        // Without a route nothing is written: the feed is only listed, and no output folder is
        // needed.
        if (options.route.isEmpty()) {
            const GtfsImporter importer(feed, QString(), QString(), options.settings, tell);
            listRoutes(importer, io);
            return kExitSuccess;
        }
        return importOne(feed, options, io, write, tell);
    } catch (const GtfsError& e) {
        say(io.err, e.message());
        return kExitBadInput;
    }
}

}  // namespace faretool
