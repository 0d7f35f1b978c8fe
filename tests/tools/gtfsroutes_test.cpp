// Real routes on a board of 24 cells: ticket numbers by fare boundary, routes refused with the
// reason, fare classes, headsigns and stations, the reading dictionary, whole feeds in one
// command, and feeds whose rows come in any order. Each fixture is written by the test.
#include "fare/faredatafile.h"
#include "faretool/csvreader.h"
#include "faretool/gtfsstops.h"
#include "faretool/progressline.h"
#include "faretoolrun.h"
#include "gtfsfixtures.h"
#include "platform/cp932.h"
#include "sound/broadcastfile.h"
#include "speech/readingdictionary.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>
#include <thread>

namespace {

class GtfsRoutes : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can take both folders
    // for granted.
    void SetUp() override {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("feed"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("out"));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString feed() const { return path("feed"); }
    QString out() const { return path("out"); }

    // A file that cannot be opened reads as empty bytes, the same as an empty file, so the tests
    // look at the exit code before they compare contents.
    QByteArray read(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opening with WriteOnly truncates, so a second write to the same name replaces the contents.
    // The assertion returns from this helper only; the calling test goes on, marked as failed.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Reads a fare file back through the fare library's own reader. The row count comes first in
    // the stream and has to be read before the records. The buffer works on bytes without copying
    // it, so both stay local until the rows are returned.
    std::vector<FareRow> readFare(const QString& name) const {
        QByteArray bytes = read(name);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FareDataReader reader(buffer);
        const int16_t count = reader.readRowCount();
        return reader.readRecords(count);
    }

    // Runs the import of one route. The number decides the names of the results: number 30 gives
    // out/30.hy3 and out/30tp.csv. Options in more come after the fixed ones.
    FareToolResult import(const QString& route, const QString& number,
                          const QStringList& more = {}) {
        return runFareTool(QStringList{"import-gtfs", feed(), "--route", route, "--number", number,
                                       "--out", out()} +
                           more);
    }

    // Owns the whole tree; its destructor removes the folder with the feed, the results and any
    // pipe or link a test has made there.
    QTemporaryDir m_dir;
};

// The section of each stop of sectionFeed(sizes), from 1, and the first stop of each section.
struct Sections {
    // Indexed by stop from 0, while the section numbers it holds count from 1, as ticket numbers
    // do.
    std::vector<int> of;
    // Indexed by section number less one; the values are stop indexes from 0.
    std::vector<int> first;
};
// Works out the sections independently of the tool, as the yardstick for its ticket numbers. Sizes
// {2, 2} give of = 1, 1, 2, 2, 3 and first = 0, 2, 4: the last stop forms one section more than
// the sizes list.
Sections sectionsOf(const std::vector<int>& sizes) {
    Sections s;
    // Runs one step past the end of sizes on purpose: that step adds the last stop as a section of
    // size 1.
    for (size_t section = 0; section <= sizes.size(); ++section) {
        s.first.push_back(int(s.of.size()));
        const int size = section < sizes.size() ? sizes[section] : 1;
        for (int i = 0; i < size; ++i) s.of.push_back(int(section) + 1);
    }
    return s;
}

// Sections of two stops come first, then those of one. sizes(6, 18) has 24 entries that add up to
// 30 boarding stops.
std::vector<int> sizes(int twos, int ones) {
    std::vector<int> out(size_t(twos), 2);
    out.insert(out.end(), size_t(ones), 1);
    return out;
}

// 30 boarding stops in 24 fare sections: six sections of two stops, eighteen of one, and the
// last stop, where nobody boards. By fare boundary each section is one ticket number.
TEST_F(GtfsRoutes, ThirtyBoardingStopsInTwentyFourFareSectionsFitTheCells) {
    const std::vector<int> sectionSizes = sizes(6, 18);
    writeFeedFolder(feed(), sectionFeed(sectionSizes));
    // The 30 here is the route number that names the files, not the count of stops. The 465 pairs
    // in the message below are 31 * 30 / 2, each stop with each later one.
    const FareToolResult r = import("S", "30");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(
        "30.hy3: 31 stops, fares found for 465 of 465 stop pairs, 0 pairs without a fare, 0 "
        "names shortened or changed; 24 ticket numbers by fare boundary for 30 boarding stops\n"))
        << r.out.constData();

    const Sections s = sectionsOf(sectionSizes);
    const std::vector<FareRow> rows = readFare(path("out/30.hy3"));
    ASSERT_EQ(rows.size(), 31u);
    for (int k = 0; k < 31; ++k) {
        // The last stop is a section of its own, but nobody boards there.
        EXPECT_EQ(rows[size_t(k)].TicketNo, std::min(s.of[size_t(k)], 24)) << "row " << k + 1;
        // Data t of a row is the fare a holder of ticket t owes at that stop, so each row is
        // checked in all 24 cells, the ones that must stay 0 included.
        for (int t = 1; t <= 24; ++t) {
            // A cell is filled only once the section's first stop lies behind. In row 4 (k = 3,
            // section 2) ticket 1 owes 170 + 30 * 1 = 200 and ticket 2, first issued at k = 2,
            // owes 170. In row 3 ticket 2 is still 0, since 2 < 2 fails. In the last row ticket 1
            // owes 170 + 30 * 24 = 890.
            const int expected = s.first[size_t(t - 1)] < k ? 170 + 30 * (s.of[size_t(k)] - t) : 0;
            EXPECT_EQ(rows[size_t(k)].data(t), expected) << "row " << k + 1 << ", Data" << t;
        }
    }

    // The checker reads the written file by itself, so a route that just fills all 24 cells must
    // pass there too, not only in the import.
    const FareToolResult check = runFareTool({"check", path("out/30.hy3")});
    EXPECT_EQ(check.exit, faretool::kExitSuccess) << check.out.constData();
    EXPECT_TRUE(check.out.endsWith(": no findings\n"));

    // Asked for one number a stop, the route needs 30 and is refused.
    const FareToolResult perStop = import("S", "31", {"--tickets", "per-stop"});
    // The same feed fails here because of the numbering alone: stops 25 to 30 would get numbers
    // above 24. The refusal must come before any output, so 31.hy3 may not exist afterwards.
    EXPECT_EQ(perStop.exit, faretool::kExitBadInput);
    EXPECT_TRUE(
        perStop.err.startsWith("route S: its 30 boarding stops need 30 ticket numbers "
                               "(one for each stop), more than the board's 24 fare "
                               "cells; stops 25 (停留所25), 26 (停留所26)"))
        << perStop.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out/31.hy3")));
}

// One section more than the cells: the stop of the 25th has no cell, the import says so and
// writes nothing; with --force it writes, and check finds the stop.
TEST_F(GtfsRoutes, ARouteThatNeedsMoreNumbersThanCellsIsRefusedAndCheckFindsIt) {
    // Five sections of two and twenty of one make 25 sections for the same 30 boarding stops. Only
    // stop 30 lies in section 25, so the message names a single stop.
    writeFeedFolder(feed(), sectionFeed(sizes(5, 20)));
    const FareToolResult r = import("S", "25");
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err,
              "route S: its 30 boarding stops need 25 ticket numbers (by fare boundary), more than "
              "the board's 24 fare cells; stop 30 (停留所30) issues a number without a cell, and "
              "its riders would be shown no fare; nothing is written (give --force to write it "
              "all the same)\n");
    // The whole folder must be empty, so a refused route leaves behind no tape and no reading
    // dictionary either.
    EXPECT_TRUE(QDir(out()).isEmpty());

    const FareToolResult forced = import("S", "25", {"--force"});
    ASSERT_EQ(forced.exit, faretool::kExitSuccess) << forced.err.toStdString();
    EXPECT_TRUE(
        forced.err.contains("issues a number without a cell, and its riders would be "
                            "shown no fare; written all the same (--force)\n"))
        << forced.err.toStdString();
    const std::vector<FareRow> rows = readFare(path("out/25.hy3"));
    ASSERT_EQ(rows.size(), 31u);
    // The forced file keeps the number 25 as it is rather than capping it at 24. That is what lets
    // check find the stop below; a capped number would pass as an ordinary ticket of section 24.
    EXPECT_EQ(rows[29].TicketNo, 25);

    const FareToolResult check = runFareTool({"check", path("out/25.hy3")});
    // A finding makes check exit with the bad input code, so a script can rely on the exit code
    // without parsing the text.
    EXPECT_EQ(check.exit, faretool::kExitBadInput);
    // The byte size is taken from the file itself, which keeps this expectation independent of the
    // record layout. The summary line about the stop is not counted: the total stays at 1 finding.
    EXPECT_EQ(QString::fromUtf8(check.out),
              path("out/25.hy3") + ": 31 rows counted, 31 complete records, " +
                  QString::number(QFileInfo(path("out/25.hy3")).size()) + " bytes\n" +
                  path("out/25.hy3") +
                  ": row 30 (停留所30): ticket number 25 has no fare cell (the board "
                  "has 24), so riders who board here are shown no fare\n" +
                  path("out/25.hy3") + ": 1 stop issues a ticket number that has no fare cell\n" +
                  path("out/25.hy3") + ": 1 finding\n");
}

TEST_F(GtfsRoutes, ByFareAskedForNumbersAShortRouteBySectionToo) {
    // Two sections of two stops and the last stop: five stops, four of them boarding.
    writeFeedFolder(feed(), sectionFeed({2, 2}));
    // Without --tickets a route this short is numbered by stop, whereas the 30 boarding stops
    // above were numbered by fare boundary, since one number a stop would not have fitted.
    ASSERT_EQ(import("S", "1").exit, faretool::kExitSuccess);
    ASSERT_EQ(import("S", "2", {"--tickets", "by-fare"}).exit, faretool::kExitSuccess);
    std::vector<int> perStop, byFare;
    for (const FareRow& row : readFare(path("out/1.hy3"))) perStop.push_back(row.TicketNo);
    for (const FareRow& row : readFare(path("out/2.hy3"))) byFare.push_back(row.TicketNo);
    EXPECT_EQ(perStop, std::vector<int>({1, 2, 3, 4, 5}));
    // Stops 1 and 2 share ticket 1, stops 3 and 4 ticket 2. The last stop would be section 3 but
    // shows 2, the highest number issued, as nobody boards there. Numbered by stop it simply gets
    // 5.
    EXPECT_EQ(byFare, std::vector<int>({1, 1, 2, 2, 2}));
    // Stop 4 owes the holders of ticket 1, who boarded at stop 1 or 2, one section's fare.
    EXPECT_EQ(readFare(path("out/2.hy3"))[3].data(1), 200);
    // Ticket 2 was first issued at stop 3, in the section of stop 4, so this ride costs the base
    // fare of 170.
    EXPECT_EQ(readFare(path("out/2.hy3"))[3].data(2), 170);
}

// smallFeed()'s route R2 runs S3, S2, S1, and its one rule goes from Z1 to Z2: no ride.
TEST_F(GtfsRoutes, ARouteWithNoFareIsRefusedNamingTheRulesAndTheStopsOfTheirZones) {
    writeFeedFolder(feed(), smallFeed());
    // The rule has a fare, but the trip passes Z2 before Z1, so it fits no ride in the direction
    // of travel. The message has to show both orders, the rule's and the trip's, for the user to
    // see why.
    const FareToolResult r = import("R2", "2");
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err,
              "route R2: no fare for any of its 3 stop pairs, so the board would show none: its 1 "
              "fare rules (F999 from zone Z1 (stop 3, 汐風駅前) to zone Z2 (stop 2, 本町)) fit no "
              "ride of the trip, whose stops lie in zones Z3, Z2, Z1; nothing is written (give "
              "--force to write it all the same)\n");
    EXPECT_TRUE(QDir(out()).isEmpty());

    const FareToolResult forced = import("R2", "2", {"--force"});
    ASSERT_EQ(forced.exit, faretool::kExitSuccess) << forced.err.toStdString();
    EXPECT_TRUE(forced.err.contains("; written all the same (--force)\n"))
        << forced.err.toStdString();
    // When the whole route has no fare, the one line about the route stands in for the warnings
    // for single pairs, which would otherwise add three more lines.
    EXPECT_FALSE(forced.err.contains("no fare from stop")) << "one line, not one a pair";
    for (const FareRow& row : readFare(path("out/2.hy3"))) EXPECT_EQ(row.data(1), 0);

    // A rule whose zones no stop of the trip lies in says so.
    writeFeedFolder(feed(), routeFeed({"A,東町,Z1", "B,中町,Z2"}, {"F,Z1,Z9"}, {"F,200"}));
    // Here the origin zone is on the trip and the destination zone is not, so one rule shows both
    // wordings: a zone with its stop, and a zone with "no stop of the trip".
    const FareToolResult none = import("Q", "3");
    EXPECT_EQ(none.exit, faretool::kExitBadInput);
    EXPECT_TRUE(
        none.err.contains("its 1 fare rules (F from zone Z1 (stop 1, 東町) to zone Z9 (no "
                          "stop of the trip)) fit no ride"))
        << none.err.toStdString();
}

// A ferry's fares: two classes, each for adults and children, for every pair.
FeedFiles ferry() {
    // Starts from a route without fares or rules and puts in four fares for each of the three stop
    // pairs, which makes 12 rules. The warnings in the cases below count on that total.
    FeedFiles f = routeFeed({"A,港,Z1", "B,島,Z2", "C,岬,Z3"}, {}, {});
    // The children's second class fare is both the first in the file and the cheapest. An import
    // that took the first or the lowest fare would give 600 where 1200 is expected.
    f["fare_attributes.txt"] =
        "fare_id,price,currency_type\n"
        "2等_小児,600,JPY\n2等_大人,1200,JPY\n1等_小児,1100,JPY\n1等_大人,2200,JPY\n";
    for (const char* id : {"2等_小児", "2等_大人", "1等_小児", "1等_大人"})
        for (const char* pair : {"Z1,Z2", "Z1,Z3", "Z2,Z3"})
            f["fare_rules.txt"] += QByteArray(id) + ",Q," + pair + "\n";
    return f;
}

// One choice of fare class: the extra import options, the fare they must lead to and the warning
// that must explain it.
struct ClassCase {
    const char* name;
    QStringList options;
    int fare;         // Data1 of row 2
    const char* err;  // a line standard error holds
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase. A failure then prints the case's name instead of the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class FareClasses : public GtfsRoutes, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(FareClasses, TheAdultFareOfTheLowestClassUnlessAnotherIsChosen) {
    writeFeedFolder(feed(), ferry());
    const FareToolResult r = import("Q", "5", GetParam().options);
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    // Row 2 is the second port, and its Data1 is the fare from the first port to there, the pair
    // Z1 to Z2.
    EXPECT_EQ(readFare(path("out/5.hy3"))[1].data(1), GetParam().fare);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().err))) << r.err.toStdString();
    // This is the wording for a pair with several competing fares. Fares of different classes are
    // explained by the class warning instead and must not bring it up as well.
    EXPECT_FALSE(r.err.contains("the feed gives 600")) << "classes are not several fares";
}

// The counts follow from 12 rules, three for each fare: one chosen fare leaves out 9, and a
// pattern that matches both children's fares leaves out 6. Between those two the lower class still
// wins, hence 600. The case names become part of the test names, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FareClasses,
    ::testing::Values(
        ClassCase{"by_the_fare_ids",
                  {},
                  1200,
                  "warning: the feed gives fares of several classes for 3 stop pairs; written the "
                  "adult fare of the lowest class, 2等_大人, leaving out the children's fares "
                  "2等_小児, 1等_小児; --fare-id PATTERN chooses another class\n"},
        ClassCase{"first_class_chosen",
                  {"--fare-id", "1等_大人"},
                  2200,
                  "warning: --fare-id \"1等_大人\": the fares used are 1等_大人; 9 fare rules of "
                  "other fares are left out\n"},
        ClassCase{"a_pattern_for_the_children",
                  {"--fare-id", "?等_小児"},
                  600,
                  "warning: --fare-id \"?等_小児\": the fares used are 2等_小児, 1等_小児; 6 fare "
                  "rules of other fares are left out\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GtfsRoutes, APatternThatMatchesNoFareIsARouteWithoutFares) {
    writeFeedFolder(feed(), ferry());
    // The route has rules for every pair, but the pattern leaves none of them. It is refused like
    // a route without fares, and the reason names the option rather than the zones, since the feed
    // is not at fault.
    const FareToolResult r = import("Q", "5", {"--fare-id", "特等*"});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err,
              "route Q: no fare for any of its 3 stop pairs, so the board would show none: "
              "none of the fare rules of the route has a fare_id that --fare-id \"特等*\" "
              "matches; nothing is written (give --force to write it all the same)\n");
}

// A station with a platform stop: 室蘭駅前１番のりば, parent 室蘭駅前, its first stop.
FeedFiles stationFeed(const QByteArray& stopHeadsign, const QByteArray& tripHeadsign,
                      const QByteArray& destination) {
    // Builds every table by hand so that each source of a destination name can be filled or left
    // empty through the three parameters.
    FeedFiles f;
    f["routes.txt"] = "route_id,route_long_name\nQ,駅前線\n";
    f["routes_jp.txt"] =
        "route_id,origin_stop,via_stop,destination_stop\nQ,室蘭駅前,," + destination + "\n";
    f["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nQ,daily,QT," + tripHeadsign + "\n";
    // Stations have location_type 1 and no zone, and the trip does not call at them. 中央町 has the
    // same name as its station, and 東町ターミナル has no parent at all, so the three stops cover the
    // three ways a name can relate to a station.
    f["stops.txt"] =
        "stop_id,stop_name,zone_id,location_type,parent_station\n"
        "0012,室蘭駅前,,1,\n"
        "0012_1,室蘭駅前１番のりば,Z1,0,0012\n"
        "0020_A,中央町,Z2,0,0020\n"
        "0020,中央町,,1,\n"
        "0031_B,東町ターミナル,Z3,0,\n";
    f["stop_times.txt"] =
        "trip_id,stop_id,stop_sequence,stop_headsign\n"
        "QT,0012_1,1," +
        stopHeadsign + "\nQT,0020_A,2,\nQT,0031_B,3,\n";
    f["fare_attributes.txt"] = "fare_id,price,currency_type\nF,210,JPY\n";
    // With origin and destination left blank the rule holds for any pair of the route, so every
    // ride costs 210 and the zones play no part.
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF,Q,,\n";
    // Readings are keyed by the written name, not by stop_id. That is why 鷲別, which is no stop of
    // this feed, can have one and be read out as a headsign.
    f["translations.txt"] =
        "trans_id,lang,translation\n"
        "室蘭駅前,ja-Hrkt,むろらんえきまえ\n室蘭駅前１番のりば,ja-Hrkt,むろらんえきまえいちばんのりば\n"
        "中央町,ja-Hrkt,ちゅうおうちょう\n東町ターミナル,ja-Hrkt,ひがしまちたーみなる\n"
        "鷲別,ja-Hrkt,わしべつ\n";
    return f;
}

// One mix of filled and empty destination sources, with the words the first tape entry must speak
// for it.
struct DestinationCase {
    const char* name;
    const char* stopHeadsign;
    const char* tripHeadsign;
    const char* destination;
    // In katakana where the feed has a reading, otherwise the text just as it is written.
    const char* spoken;
};

void PrintTo(const DestinationCase& c, std::ostream* os) { *os << c.name; }

class Destinations : public GtfsRoutes, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(Destinations, StopHeadsignThenTripHeadsignThenTheRoutesDestinationThenTheLastStop) {
    const DestinationCase& c = GetParam();
    writeFeedFolder(feed(), stationFeed(c.stopHeadsign, c.tripHeadsign, c.destination));
    const FareToolResult r = import("Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const std::vector<BroadcastEntry> tape = parseBroadcastFile(read(path("out/7tp.csv")));
    // Three stops give three tape entries. The first is the greeting, which names the destination;
    // the later ones announce the stops ahead.
    ASSERT_EQ(tape.size(), 3u);
    EXPECT_EQ(tape[0].Text, "ご乗車ありがとうございます。このバスは、" +
                                QString::fromUtf8(c.spoken) + "行きです。");
}

// The sources are emptied one after another in order of precedence, and the expected name moves on
// to the next one. In the first case the three sources hold three different names, so only the
// stop headsign can give ワシベツ. In the last case 白鳥大橋経由 has no translation and must be spoken as
// written rather than dropped or replaced by the last stop.
INSTANTIATE_TEST_SUITE_P(
    Table, Destinations,
    ::testing::Values(
        DestinationCase{"stop_headsign", "鷲別", "中央町", "東町ターミナル", "ワシベツ"},
        DestinationCase{"trip_headsign", "", "中央町", "東町ターミナル", "チュウオウチョウ"},
        DestinationCase{"routes_destination", "", "", "東町ターミナル", "ヒガシマチターミナル"},
        DestinationCase{"the_last_stop", "", "", "", "ヒガシマチターミナル"},
        DestinationCase{"a_headsign_without_a_reading", "白鳥大橋経由", "", "", "白鳥大橋経由"}),
    [](const auto& info) { return std::string(info.param.name); });

// Imports the same feed twice under two numbers, so that the option is the only thing that differs
// between the files compared.
TEST_F(GtfsRoutes, APlatformIsNamedByItsStationUnlessPlatformsAreKept) {
    writeFeedFolder(feed(), stationFeed("", "", ""));
    ASSERT_EQ(import("Q", "1").exit, faretool::kExitSuccess);
    ASSERT_EQ(import("Q", "2", {"--platform-names"}).exit, faretool::kExitSuccess);
    EXPECT_EQ(readFare(path("out/1.hy3"))[0].StopName, QStringLiteral("室蘭駅前"));
    EXPECT_EQ(readFare(path("out/2.hy3"))[0].StopName, QStringLiteral("室蘭駅前１番のりば"));
    // 中央町's platform has its station's name already: the same either way.
    EXPECT_EQ(readFare(path("out/1.hy3"))[1].StopName, QStringLiteral("中央町"));
    EXPECT_EQ(readFare(path("out/1.hy3"))[1].data(1), 210);

    // Back on the tape, from the terminus: the station's reading, or the platform's.
    FeedFiles back = stationFeed("", "", "");
    // Turns the trip round so that the platform stop comes last. On the way out it is the first
    // stop, and the greeting does not say its name; only as a later stop does it get an
    // announcement whose reading can be checked.
    back["stop_times.txt"] =
        "trip_id,stop_id,stop_sequence\nQT,0031_B,1\nQT,0020_A,2\nQT,0012_1,3\n";
    writeFeedFolder(feed(), back);
    ASSERT_EQ(import("Q", "3").exit, faretool::kExitSuccess);
    ASSERT_EQ(import("Q", "4", {"--platform-names"}).exit, faretool::kExitSuccess);
    EXPECT_EQ(parseBroadcastFile(read(path("out/3tp.csv")))[2].Text,
              QStringLiteral("次は、ムロランエキマエです。"));
    EXPECT_EQ(parseBroadcastFile(read(path("out/4tp.csv")))[2].Text,
              QStringLiteral("次は、ムロランエキマエイチバンノリバです。"));
}

TEST(GtfsStopNames, APlatformIsANameThatEndsInOne) {
    // These must be recognised with full-width and plain digits, in brackets, after a space, and
    // with no number at all, as in ホーム.
    for (const char* name : {"室蘭駅前１番のりば", "室蘭駅前 1番乗り場", "東室蘭駅（Aのりば）",
                             "東町ターミナル3番", "中央町 ２番線", "空港 国内線ホーム"})
        EXPECT_TRUE(GtfsStops::namesAPlatform(QString::fromUtf8(name))) << name;
    // のりば alone leaves no station name in front of it, so it counts as a name in its own right. In
    // 一番町 and 番屋の湯 the 番 does not end the name, and 丁目 is part of an address, not a platform.
    for (const char* name : {"のりば", "室蘭駅前", "一番町", "港町3丁目", "番屋の湯"})
        EXPECT_FALSE(GtfsStops::namesAPlatform(QString::fromUtf8(name))) << name;
}

// The dictionary the program reads for a tape line written by hand.
TEST_F(GtfsRoutes, ANewReadingDictionaryHoldsTheFeedsStopNamesInKatakana) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = import("R1", "1");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    // 市役所, 北口 has a comma, which a dictionary line cannot hold.
    EXPECT_TRUE(r.out.endsWith(
        "yomi.csv: the readings of 1 stop names written, 1 that a dictionary line cannot hold "
        "left out\n"))
        << r.out.constData();
    // Compared byte by byte, because a new dictionary has a fixed form: a UTF-8 byte order mark
    // and CRLF line ends. The feed's hiragana reading has become katakana, and the begin and end
    // lines carry the feed's name so that a later import can find its own block.
    const QByteArray bytes = read(path("out/yomi.csv"));
    EXPECT_EQ(bytes,
              "\xEF\xBB\xBF# fare-tool import-gtfs: begin of the readings of feed\r\n"
              "# (written by the import from the feed's readings; its next import replaces "
              "these lines down to the end line below; a line of your own for a name, "
              "outside them, wins over the one here)\r\n"
              "本町,ホンマチ\r\n"
              "# fare-tool import-gtfs: end of the readings of feed\r\n");
    const ReadingDictionary d = ReadingDictionary::load(path("out/yomi.csv"));
    EXPECT_EQ(d.reading("本町"), QStringLiteral("ホンマチ"));
    // The marker lines are comments to the dictionary's reader and must not count as lines it
    // could not use.
    EXPECT_EQ(d.skippedLines(), 0);
}

TEST_F(GtfsRoutes, AUsersDictionaryKeepsItsLinesAndTheyWin) {
    FeedFiles files = smallFeed();
    // Gives the feed a second usable reading. 本町 is in the user's file already, so without this
    // one the block would have no entry to show.
    files["translations.txt"] += "汐風駅前,ja-Hrkt,しおかぜえきまえ\n";
    writeFeedFolder(feed(), files);
    // The user's own file, code page 932 with LF line ends, one reading of a stop the feed
    // reads otherwise.
    const QByteArray users =
        cp932::encode(QStringLiteral("# 私の読み\n本町,ほんちょう\n汐風台,しおかぜだい\n"));
    write(path("out/yomi.csv"), users);

    ASSERT_EQ(import("R1", "1").exit, faretool::kExitSuccess);
    // The block goes in front of the user's lines and takes on their form, code page 932 and LF. A
    // block in UTF-8 or with CRLF would leave one file in two encodings or with mixed line ends.
    const QByteArray once = read(path("out/yomi.csv"));
    EXPECT_TRUE(once.endsWith(users)) << "the user's bytes, as they were, after the block";
    const QString text = cp932::decode(once);
    EXPECT_TRUE(text.startsWith("# fare-tool import-gtfs: begin of the readings of feed\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\n汐風駅前,シオカゼエキマエ\n"));
    EXPECT_FALSE(text.contains("本町,ホンマチ")) << "the user reads 本町 already";
    const ReadingDictionary d = ReadingDictionary::load(path("out/yomi.csv"));
    EXPECT_EQ(d.reading("本町"), QStringLiteral("ホンチョウ"));
    EXPECT_EQ(d.reading("汐風駅前"), QStringLiteral("シオカゼエキマエ"));
    EXPECT_EQ(d.reading("汐風台"), QStringLiteral("シオカゼダイ"));
    // A zero here shows that the block and the user's lines are still read as one file in one
    // encoding.
    EXPECT_EQ(d.skippedLines(), 0);

    // Imported again, the block is replaced, not repeated; a block of another feed stays.
    const QByteArray other =
        cp932::encode(QStringLiteral("# fare-tool import-gtfs: begin of the readings of 岬線.zip\n"
                                     "岬口,ミサキグチ\n"
                                     "# fare-tool import-gtfs: end of the readings of 岬線.zip\n"));
    // The second block carries another feed's name in its markers and sits after the user's lines.
    // An import may replace only the block named after its own feed.
    write(path("out/yomi.csv"), once + other);
    ASSERT_EQ(import("R1", "2").exit, faretool::kExitSuccess);
    // Since the feed has not changed, the new block equals the old one and the file must come out
    // the same to the byte, with nothing added or moved.
    EXPECT_EQ(read(path("out/yomi.csv")), once + other);
}

// A FIFO where the dictionary goes holds no dictionary to merge into: it is left as it is,
// and the route's own files are written all the same. A link is followed to its file.
TEST_F(GtfsRoutes, ADictionaryThatIsAPipeIsLeftAloneAndALinkIsFollowed) {
    writeFeedFolder(feed(), smallFeed());
    // Opening a pipe normally waits until the other end is opened too, and here nobody opens it.
    // An import that tried to read or write the dictionary would hang, so it has to look at the
    // kind of file first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("out/yomi.csv")).constData(), 0600), 0);
    const FareToolResult r = import("R1", "1");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains("yomi.csv: it is not a regular file but a pipe; the feed's "
                       "readings are not written into it\n"))
        << r.err.toStdString();
    struct stat info {};
    // The pipe must still be there as a pipe, neither deleted nor replaced by a regular file of
    // the same name.
    ASSERT_EQ(::stat(QFile::encodeName(path("out/yomi.csv")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(readFare(path("out/1.hy3")).size(), 5u);

    // The pipe has to go first, because a link cannot be made under a name that is taken.
    ASSERT_TRUE(QFile::remove(path("out/yomi.csv")));
    write(path("mine.csv"), "本町,ほんちょう\n");
    ASSERT_TRUE(QFile::link(path("mine.csv"), path("out/yomi.csv")));
    const FareToolResult linked = import("R1", "2");
    ASSERT_EQ(linked.exit, faretool::kExitSuccess) << linked.err.toStdString();
    // Writing a new file and renaming it over the name would turn the link into a regular file and
    // leave mine.csv behind unchanged.
    EXPECT_TRUE(QFileInfo(path("out/yomi.csv")).isSymLink());
    const QByteArray merged = read(path("mine.csv"));
    EXPECT_TRUE(merged.contains("本町,ほんちょう")) << merged.toStdString();
    // The feed's one reading that fits a dictionary line is that of 本町, which the user has
    // already. So no new entry can be looked for, and the growth of the linked file shows that the
    // block arrived there.
    EXPECT_GT(merged.size(), QByteArray("本町,ほんちょう\n").size()) << merged.toStdString();
}

// The fields of routes.csv by column name, row by row.
std::vector<std::map<QString, QString>> routeIndex(const QByteArray& bytes) {
    // Looking fields up by column name keeps the tests independent of the column order. A row
    // shorter than the header lacks the missing keys, and at() then throws instead of passing an
    // empty value off as a field.
    std::vector<std::map<QString, QString>> rows;
    CsvReader reader(bytes);
    std::vector<QByteArray> header;
    while (std::optional<CsvReader::Record> r = reader.next()) {
        // The first record is taken as the header; an empty header vector marks that it has not
        // been read yet.
        if (header.empty()) {
            header = r->fields;
            continue;
        }
        std::map<QString, QString> row;
        for (size_t c = 0; c < header.size() && c < r->fields.size(); ++c)
            row[QString::fromUtf8(header[c])] = QString::fromUtf8(r->fields[c]);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(GtfsRoutes, AllImportsEveryRouteWithTripsAndIndexesThem) {
    FeedFiles files = smallFeed();
    files["routes.txt"] += "R3,A,9,運休線,3\n";  // no trips: not in the index
    writeFeedFolder(feed(), files);
    const FareToolResult r = runFareTool({"import-gtfs", feed(), "--all", "--out", out()});
    // One route that cannot be written is enough for the bad input code, yet R1 is still written
    // and the index still made. The exit code does not mean that nothing was done.
    EXPECT_EQ(r.exit, faretool::kExitBadInput) << "R2 has no fare";
    EXPECT_TRUE(QString::fromUtf8(r.out).startsWith(path("out/1.hy3") +
                                                    ", 1tp.csv: route R1 1 汐風線, 5 stops, "
                                                    "170-300 yen, 4 ticket numbers, one for each "
                                                    "boarding stop\n"))
        << r.out.constData();
    EXPECT_TRUE(QString::fromUtf8(r.out).endsWith(
        path("out/routes.csv") + ": 2 routes with trips, 1 written, 1 not written\n"));
    EXPECT_TRUE(r.err.contains("route R2 (2): no fare for any of its 3 stop pairs"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("warning: route R1 (1): stop 4: \"€ショップ前\" has characters"));
    // The complete list of files: R2 leaves neither a fare file nor a tape, and R3 no trace at
    // all.
    EXPECT_EQ(QDir(out()).entryList(QDir::Files, QDir::Name),
              QStringList({"1.hy3", "1tp.csv", "routes.csv", "yomi.csv"}));

    const auto index = routeIndex(read(path("out/routes.csv")));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].at("number"), "1");
    EXPECT_EQ(index[0].at("route_id"), "R1");
    EXPECT_EQ(index[0].at("short_name"), "1");
    EXPECT_EQ(index[0].at("long_name"), "汐風線");
    EXPECT_EQ(index[0].at("trip_id"), "T1");
    EXPECT_EQ(index[0].at("stops"), "5");
    EXPECT_EQ(index[0].at("lowest_fare"), "170");
    EXPECT_EQ(index[0].at("highest_fare"), "300");
    EXPECT_EQ(index[0].at("tickets"), "4");
    EXPECT_EQ(index[0].at("numbering"), "per-stop");
    EXPECT_EQ(index[0].at("written"), "yes");
    // The warnings of a route share one field, with " | " between them, so each route stays on one
    // row.
    EXPECT_TRUE(index[0].at("warnings").contains(" | no fare from stop 2 (本町) to stop 4"))
        << index[0].at("warnings").toStdString();
    // R2 keeps its number 2 in the index although it is not written. Numbers are given to routes
    // with trips whether or not they succeed, so a refused route does not shift those after it.
    EXPECT_EQ(index[1].at("number"), "2");
    EXPECT_EQ(index[1].at("written"), "no");
    EXPECT_TRUE(index[1].at("warnings").startsWith("no fare for any of its 3 stop pairs"));

    // Again into the same folder: nothing is replaced without --force.
    const FareToolResult again = runFareTool({"import-gtfs", feed(), "--all", "--out", out()});
    EXPECT_EQ(again.exit, faretool::kExitBadInput);
    EXPECT_TRUE(again.err.startsWith(path("out/routes.csv") +
                                     ": it exists already; give --force to replace it\n" +
                                     path("out/1.hy3") + ": it exists already"))
        << again.err.toStdString();
    // The existing files are noticed before any route is reported, so standard output stays empty.
    EXPECT_TRUE(again.out.isEmpty());

    const FareToolResult forced =
        runFareTool({"import-gtfs", feed(), "--all", "--first", "7", "--force", "--out", out()});
    // Here --force does two things: it lets routes.csv be replaced and R2 be written without
    // fares, which turns the exit code into success. With --first 7 the two routes become 7 and 8.
    EXPECT_EQ(forced.exit, faretool::kExitSuccess) << forced.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("out/7.hy3")));
    EXPECT_TRUE(QFile::exists(path("out/8tp.csv")));
    EXPECT_EQ(routeIndex(read(path("out/routes.csv")))[1].at("written"), "yes");
}

TEST_F(GtfsRoutes, AllNumbersRoutesByTheirShortNamesWhereTheKeypadCanEnterThem) {
    FeedFiles files = smallFeed();
    // One case for each outcome: 0012 is read as the number 12, 港 is no number, and R3's 12
    // collides with R1's once the leading zeros are gone.
    files["routes.txt"] =
        "route_id,route_short_name,route_long_name\nR1,0012,汐風線\nR2,港,港線\n"
        "R3,12,汐風支線\n";
    // R3 needs a trip, since routes without trips are passed over and the collision would not
    // arise.
    files["trips.txt"] += "R3,weekday,T3\n";
    files["stop_times.txt"] += "1,T3,S1,09:00:00,09:00:00\n2,T3,S2,09:02:00,09:02:00\n";
    writeFeedFolder(feed(), files);
    const FareToolResult r = runFareTool(
        {"import-gtfs", feed(), "--all", "--numbers", "short-name", "--force", "--out", out()});
    // The run has --force, which would let a route without fares through, but it does not lift
    // these two refusals: an unusable or taken number has no file name to write to.
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(
        r.err.contains("route R2: its short name \"港\" is not a route number the keypad "
                       "enters (0 to 99999); not written\n"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("route R3: its number 12 is route R1's already; not written\n"));
    EXPECT_EQ(QDir(out()).entryList({"*.hy3"}, QDir::Files), QStringList({"12.hy3"}));
}

// A pipe where the index goes is written into, as every output of the tools is: the index
// goes to whoever reads the pipe, which stays a pipe.
TEST_F(GtfsRoutes, AllWritesTheIndexIntoAPipeThatStaysAPipe) {
    writeFeedFolder(feed(), smallFeed());
    const QByteArray fifo = QFile::encodeName(path("out/routes.csv"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QByteArray received;
    // Reads on a thread of its own because the two ends of a pipe wait for each other: the tool's
    // open for writing returns only when a reader is there, and the open below waits for the tool
    // in turn.
    std::thread reader([&] {
        const int fd = ::open(fifo.constData(), O_RDONLY);
        if (fd < 0) return;
        char buffer[4096];
        // The read returns 0 once the writing end is closed, and that ends the loop.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
        ::close(fd);
    });
    const FareToolResult r =
        runFareTool({"import-gtfs", feed(), "--all", "--force", "--out", out()});
    // The thread fills received without a lock, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(received.startsWith("number,")) << received.toStdString();
    EXPECT_EQ(routeIndex(received).size(), 2u) << received.toStdString();
    struct stat info {};
    // Writing through a temporary file and a rename would have put a regular file in the pipe's
    // place.
    ASSERT_EQ(::stat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Producers list a trip's rows together, but nothing says they must: rows of every trip mixed
// at random import as the same files.
TEST_F(GtfsRoutes, StopTimesInAnyOrderImportAsTheSameRoute) {
    writeFeedFolder(feed(), smallFeed());
    ASSERT_EQ(import("R1", "1").exit, faretool::kExitSuccess);
    FeedFiles mixed = smallFeed();
    QList<QByteArray> rows = mixed["stop_times.txt"].split('\n');
    const QByteArray header = rows.takeFirst();
    // The split leaves an empty last element after the final line end. Shuffled in, it would
    // become a blank line in the middle of the table.
    rows.removeAll(QByteArray());
    // A fixed seed, so a failure can be repeated with the same order of rows.
    std::mt19937 random(29);
    std::shuffle(rows.begin(), rows.end(), random);
    mixed["stop_times.txt"] = header + '\n' + rows.join('\n') + '\n';
    writeFeedFolder(feed(), mixed);
    const FareToolResult r = import("R1", "2");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    // Equal to the byte, although the route numbers differ: neither file depends on the number it
    // is saved under.
    EXPECT_EQ(read(path("out/2.hy3")), read(path("out/1.hy3")));
    EXPECT_EQ(read(path("out/2tp.csv")), read(path("out/1tp.csv")));
    // Without a route the command only lists the feed, and this listing too must put each trip's
    // rows back in order. R2 has three stops, two of them boarding, hence 2 tickets.
    EXPECT_EQ(runFareTool({"import-gtfs", feed()}).out,
              QByteArray("R1    5 stops  4 tickets  170-300 yen  1 汐風線\n"
                         "R2    3 stops  2 tickets  no fares     港線\n"));
}

// No trip calls at so many stops; the rows of one would otherwise fill the memory.
TEST_F(GtfsRoutes, ATripOfMoreRowsThanAnyTripHasIsRefused) {
    FeedFiles files = lineFeed(3);
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    // 70000 rows lie above the limit of 65536. The trip goes round its three stops again and
    // again, but each row has its own stop_sequence, so the count is the only thing wrong with it.
    for (int k = 1; k <= 70000; ++k)
        times += "LT,P" + QByteArray::number(k % 3 + 1) + "," + QByteArray::number(k) + "\n";
    files["stop_times.txt"] = times;
    writeFeedFolder(feed(), files);
    // Even the plain listing reads the stop times, so the limit has to hold there and not only
    // when a route is imported.
    const FareToolResult r = runFareTool({"import-gtfs", feed()});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, feed() +
                         ": stop_times.txt: trip LT has more than 65536 rows, more than any "
                         "trip calls at; nothing is imported\n");
}

TEST(ProgressLine, SpeaksOnlyAfterASecondAndThenOnceASecond) {
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    // The clock is handed in as a function that reads this variable, so the test sets the time
    // itself and does not have to wait.
    qint64 now = 5000;
    ProgressLine progress(err, "fare-tool import-gtfs: ", [&] { return now; });
    // From 5000 on, 5999 is 999 ms later and silent, and 6000 speaks. 6500 and 6999 are within a
    // second of that, 7000 speaks, 7400 is silent and 9000 speaks. Silent messages are dropped,
    // not held back, and the second without a call, at 8000, is not made up for.
    for (const qint64 at : {5000, 5999, 6000, 6500, 6999, 7000, 7400, 9000}) {
        now = at;
        progress.tell(QStringLiteral("at %1").arg(at));
    }
    EXPECT_EQ(err.data(),
              "fare-tool import-gtfs: at 6000\nfare-tool import-gtfs: at 7000\n"
              "fare-tool import-gtfs: at 9000\n");
}

}  // namespace
