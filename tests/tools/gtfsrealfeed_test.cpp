// The import on the real feed the project keeps beside the repository (shared/): each chosen
// route imported by fare-tool, then checked against the feed's own files, read here by a few
// lines of their own and never through the importer's code.
#include "fare/faredatafile.h"
#include "faretool/farecheck.h"
#include "faretoolrun.h"
#include "sound/broadcastfile.h"
#include "speech/kana.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <iostream>

namespace {

const QString kFeed = QStringLiteral(FB24_SHARED_GTFS_DIR);

// One file of the feed as rows of fields by header name. This feed quotes nothing (the test
// checks it), so a comma always ends a field.
class FeedFile {
public:
    explicit FeedFile(const QString& name) {
        QFile file(QDir(kFeed).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return;
        QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        m_quoted = bytes.contains('"');
        const QList<QByteArray> lines = bytes.replace("\r\n", "\n").split('\n');
        const QList<QByteArray> header = lines.value(0).split(',');
        for (qsizetype c = 0; c < header.size(); ++c) m_columns[QString::fromUtf8(header[c])] = c;
        for (qsizetype l = 1; l < lines.size(); ++l)
            if (!lines[l].isEmpty()) m_rows << lines[l].split(',');
    }

    bool quoted() const { return m_quoted; }
    qsizetype size() const { return m_rows.size(); }
    QString at(qsizetype row, const char* column) const {
        return QString::fromUtf8(
            m_rows[row].value(m_columns.value(QString::fromLatin1(column), -1)));
    }

private:
    bool m_quoted = false;
    QHash<QString, qsizetype> m_columns;
    QList<QList<QByteArray>> m_rows;
};

struct Expected {
    std::vector<QString> stopNames;
    std::vector<std::vector<int>> fares;  // fares[k-1][i-1] for i < k; 0 where the feed has none
    std::vector<int> tickets;             // the ticket number of each stop
    std::vector<int> firstStop;           // the first stop (0-based) of each ticket number
    QStringList readings;                 // of stops 2.., "" where the feed gives none
    int found = 0;
    int missing = 0;
};

// The route's longest trip (the first on a tie), its stops by stop_sequence, and for each pair
// the lowest price among the rules of the route from the one stop's zone to the other's. The
// ticket numbers as operators give them: one per stop while the boarding stops fit the 24
// cells, else one per run of boarding stops whose fares to every later stop are the same.
Expected fromTheFeed(const QString& route) {
    const FeedFile trips("trips.txt"), times("stop_times.txt"), stops("stops.txt"),
        rules("fare_rules.txt"), attributes("fare_attributes.txt"),
        translations("translations.txt");
    for (const FeedFile* f : {&trips, &times, &stops, &rules, &attributes, &translations})
        EXPECT_FALSE(f->quoted()) << "the feed quotes a field; this reader would split it wrong";

    struct Call {
        int sequence;
        QString stop;
        bool boards;
        bool operator<(const Call& o) const { return sequence < o.sequence; }
    };
    QHash<QString, std::vector<Call>> calls;
    for (qsizetype r = 0; r < times.size(); ++r)
        calls[times.at(r, "trip_id")].push_back({times.at(r, "stop_sequence").toInt(),
                                                 times.at(r, "stop_id"),
                                                 times.at(r, "pickup_type") != "1"});
    QString trip;
    size_t most = 0;
    for (qsizetype r = 0; r < trips.size(); ++r)
        if (trips.at(r, "route_id") == route && calls[trips.at(r, "trip_id")].size() > most) {
            trip = trips.at(r, "trip_id");
            most = calls[trip].size();
        }
    std::vector<Call> sequence = calls[trip];
    std::sort(sequence.begin(), sequence.end());

    QHash<QString, QString> names, zones, kana, price;
    for (qsizetype r = 0; r < stops.size(); ++r) {
        names[stops.at(r, "stop_id")] = stops.at(r, "stop_name");
        zones[stops.at(r, "stop_id")] = stops.at(r, "zone_id");
    }
    for (qsizetype r = 0; r < translations.size(); ++r)
        if (translations.at(r, "lang") == "ja-Hrkt")
            kana[translations.at(r, "trans_id")] = translations.at(r, "translation");
    for (qsizetype r = 0; r < attributes.size(); ++r)
        price[attributes.at(r, "fare_id")] = attributes.at(r, "price");
    QHash<QString, int> lowest;  // "origin>destination"
    for (qsizetype r = 0; r < rules.size(); ++r) {
        EXPECT_FALSE(rules.at(r, "route_id").isEmpty()) << "a rule for any route; look it up too";
        if (rules.at(r, "route_id") != route) continue;
        const QString key = rules.at(r, "origin_id") + '>' + rules.at(r, "destination_id");
        const int yen = price[rules.at(r, "fare_id")].toInt();
        lowest[key] = std::min(lowest.value(key, INT_MAX), yen);
    }

    Expected e;
    const size_t n = sequence.size();
    for (size_t k = 0; k < n; ++k) {
        const QString& stop = sequence[k].stop;
        e.stopNames.push_back(names[stop]);
        if (k > 0) e.readings << kana.value(names[stop]);
        std::vector<int> row;
        for (size_t i = 0; i < k; ++i) {
            const auto fare = lowest.constFind(zones[sequence[i].stop] + '>' + zones[stop]);
            const bool found = fare != lowest.cend();
            row.push_back(found ? *fare : 0);
            ++(found ? e.found : e.missing);
        }
        e.fares.push_back(row);
    }
    const auto fare = [&](size_t i, size_t k) { return e.fares[k][i]; };
    const auto boards = [&](size_t i) { return i + 1 < n && sequence[i].boards; };
    size_t lastBoarding = 0;
    for (size_t i = 0; i < n; ++i)
        if (boards(i)) lastBoarding = i;
    const bool perStop = lastBoarding + 1 <= 24;
    int previous = -1;
    for (size_t i = 0; i < n; ++i) {
        if (perStop) {
            e.tickets.push_back(int(i) + 1);
            e.firstStop.push_back(int(i));
            continue;
        }
        if (boards(i)) {
            bool same = previous >= 0;
            for (size_t k = i + 1; same && k < n; ++k)
                same = fare(size_t(previous), k) == fare(i, k);
            if (!same) e.firstStop.push_back(int(i));
            previous = int(i);
        }
        e.tickets.push_back(std::max(1, int(e.firstStop.size())));
    }
    return e;
}

struct RouteCase {
    const char* route;
    const char* why;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.route << " (" << c.why << ")"; }

class RealFeed : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override {
        if (!QDir(kFeed).exists()) GTEST_SKIP() << "no shared feed at " << kFeed.toStdString();
    }
    QTemporaryDir m_out;
};

TEST_P(RealFeed, EveryFareNameAndAnnouncementIsTheFeedsOwn) {
    const QString route = GetParam().route;
    const Expected e = fromTheFeed(route);
    ASSERT_GE(e.stopNames.size(), 2u);

    const FareToolResult r = runFareTool(
        {"import-gtfs", kFeed, "--route", route, "--number", "42", "--out", m_out.path()});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();

    QFile fareFile(m_out.filePath("42.hy3"));
    ASSERT_TRUE(fareFile.open(QIODevice::ReadOnly));
    FareDataReader reader(fareFile);
    const std::vector<FareRow> rows = reader.readRecords(reader.readRowCount());
    ASSERT_EQ(rows.size(), e.stopNames.size());
    for (size_t k = 1; k <= rows.size(); ++k) {
        const FareRow& row = rows[k - 1];
        EXPECT_EQ(row.StopName, e.stopNames[k - 1]) << "row " << k;
        EXPECT_EQ(row.TicketNo, e.tickets[k - 1]) << "row " << k;
        for (size_t t = 1; t <= size_t(FareRow::kDataColumns); ++t) {
            const int first = t <= e.firstStop.size() ? e.firstStop[t - 1] : INT_MAX;
            EXPECT_EQ(row.data(int(t)), first < int(k) - 1 ? e.fares[k - 1][size_t(first)] : 0)
                << "row " << k << ", Data" << t;
        }
    }

    QFile tapeFile(m_out.filePath("42tp.csv"));
    ASSERT_TRUE(tapeFile.open(QIODevice::ReadOnly));
    const std::vector<BroadcastEntry> tape = parseBroadcastFile(tapeFile.readAll());
    ASSERT_EQ(tape.size(), rows.size());
    EXPECT_EQ(tape[0].StepFlag, 0);
    for (size_t k = 2; k <= tape.size(); ++k) {
        const QString& reading = e.readings[qsizetype(k - 2)];
        ASSERT_FALSE(reading.isEmpty()) << "stop " << k << " has no reading in the feed";
        EXPECT_EQ(tape[k - 1],
                  (BroadcastEntry{"次は、" + kana::toKatakana(reading) + "です。", 1, 1}))
            << "line " << k;
    }

    const int pairs = e.found + e.missing;
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(
        QStringLiteral(": %1 stops, fares found for %2 of %3 stop pairs, %4 pairs without a fare")
            .arg(rows.size())
            .arg(e.found)
            .arg(pairs)
            .arg(e.missing)))
        << r.out.constData();
    // One cause is told once: each pair while there are two at most, else one line that
    // counts the others.
    if (e.missing <= 2) {
        EXPECT_EQ(r.err.count("warning: no fare from stop"), e.missing);
    } else {
        EXPECT_EQ(r.err.count("warning: no fare from stop"), 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("; and %1 more stop pairs like it, such as: no "
                                                  "fare from stop ")
                                       .arg(e.missing - 1)))
            << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Donanbus, RealFeed,
    ::testing::Values(RouteCase{"101500", "every pair has one fare"},
                      RouteCase{"102400", "no fare to 工大 at stop 18"},
                      RouteCase{"130100", "a loop past 東町中央 twice, two fares for some pairs"},
                      RouteCase{"107600", "64 stops, 24 ticket numbers by fare boundary"}),
    [](const auto& info) { return std::string("route") + info.param.route; });

// Every route of the feed in one command: all but one fit the 24 cells by fare boundary, and
// that one, whose boarding stops need 25 numbers, is written only with --force.
TEST(RealFeedAll, EveryRouteImportsAndAllButOneHaveACellForEveryTicket) {
    if (!QDir(kFeed).exists()) GTEST_SKIP() << "no shared feed at " << kFeed.toStdString();
    QTemporaryDir plain, forced;
    const FareToolResult refused =
        runFareTool({"import-gtfs", kFeed, "--all", "--out", plain.path()});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_TRUE(
        refused.out.endsWith("routes.csv: 74 routes with trips, 73 written, 1 not "
                             "written\n"))
        << refused.out.right(200).constData();
    EXPECT_TRUE(refused.err.contains(
        QRegularExpression("route 107610 \\(\\d+\\): its \\d+ boarding stops need 25 ticket "
                           "numbers \\(by fare boundary\\)")))
        << refused.err.toStdString();

    const FareToolResult all =
        runFareTool({"import-gtfs", kFeed, "--all", "--force", "--out", forced.path()});
    ASSERT_EQ(all.exit, 0) << all.err.toStdString();
    const QStringList fareFiles = QDir(forced.path()).entryList({"*.hy3"}, QDir::Files);
    EXPECT_EQ(fareFiles.size(), 74);
    int everyTicketHasACell = 0;
    for (const QString& name : fareFiles) {
        QFile file(QDir(forced.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const FareCheckReport report = checkFareData(file.readAll());
        everyTicketHasACell += std::none_of(
            report.findings.begin(), report.findings.end(),
            [](const FareCheckFinding& f) { return f.kind == FareCheckKind::TicketWithoutCell; });
    }
    EXPECT_EQ(everyTicketHasACell, 73);
    std::cout << "[ note     ] routes of gtfs-donanbus whose tickets all have cells: "
              << everyTicketHasACell << " of " << fareFiles.size() << "\n";
}

}  // namespace
