/*
 * Runs fare-tool's import-gtfs and check commands inside the test process over feeds written to a
 * temporary folder, then judges them by exit code, by the text of both streams and by the files
 * read back with the program's own readers. Most tests write a feed, import it and stop at once if
 * the import failed, since the later checks index into its rows. Smaller suites call the table
 * parser, the fare matching and the name fitting directly. Messages are compared word for word, so
 * a change of wording in the tool has to be made here too.
 */
#include "faretool/gtfsimport.h"

#include "fare/faredatafile.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfstable.h"
#include "faretoolrun.h"
#include "gtfsfixtures.h"
#include "platform/cp932.h"
#include "sound/broadcastfile.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// gtest makes a new fixture object for each test, so tests share no files: the temporary folder
// comes with the object and is deleted with it. The feed goes into feed/, the results into out/,
// and a test may put zips or other folders beside them.
class GtfsImport : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so a test can rely on
        // both folders.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("feed"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("out"));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString feed() const { return path("feed"); }
    QString out() const { return path("out"); }

    // A file that cannot be opened reads as empty, so two missing files compare equal. Tests that
    // compare two outputs assert the success of both imports first.
    QByteArray read(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The row count stands before the records in the stream, so it has to be read first and handed
    // to readRecords. The buffer works on bytes in place, which is why bytes is a local that lives
    // as long as the reader.
    std::vector<FareRow> readFare(const QString& name) const {
        QByteArray bytes = read(name);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FareDataReader reader(buffer);
        const int16_t count = reader.readRowCount();
        return reader.readRecords(count);
    }

    // Writes into out() and appends the further options at the end. Tests of missing or odd
    // arguments call runFareTool themselves.
    FareToolResult import(const QString& feedPath, const QString& route, const QString& number,
                          const QStringList& more = {}) {
        return runFareTool(QStringList{"import-gtfs", feedPath, "--route", route, "--number",
                                       number, "--out", out()} +
                           more);
    }

    QTemporaryDir m_dir;
};

// Data(1..k-1) of each row of smallFeed()'s trip T1, by the fixture's rules.
const std::vector<std::vector<int>> kSmallFeedFares = {
    {},
    {170},  // Z1→Z2: the route's own rule, not the 300 without a route nor R2's 999
    {200, 170},
    {250, 0, 170},  // Z1→Z4 by the rule without a route; Z2→Z4 none; Z3→Z4 the lower of two
    {300, 250, 200, 0},  // Z4→Z5 only in dollars
};

TEST_F(GtfsImport, RowKIsStopKWithTheFaresFromEveryEarlierStop) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = import(feed(), "R1", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const std::vector<FareRow> rows = readFare(path("out/7.hy3"));
    // The fourth name has ? for the euro sign. The fifth is 22 characters of two bytes each in
    // code page 932, 44 bytes, and is cut to 20 characters, 40 bytes.
    const QStringList names = {"汐風駅前", "本町", "市役所, 北口", "?ショップ前",
                               "汐風ニュータウン第二団地中央公園前バスの"};
    // This has to be ASSERT: the loop below indexes five rows.
    ASSERT_EQ(rows.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
        const FareRow& row = rows[size_t(k - 1)];
        EXPECT_EQ(row.StopName, names[k - 1]) << k;
        EXPECT_EQ(row.TicketNo, k);
        // Row k has k - 1 fares, one from each earlier stop, and the columns after them must be 0.
        // Row 4 reads 250, 0, 170 and then zeros; the test i < k also keeps the index inside the
        // short inner vector.
        for (int i = 1; i <= FareRow::kDataColumns; ++i) {
            const int expected = i < k ? kSmallFeedFares[size_t(k - 1)][size_t(i - 1)] : 0;
            EXPECT_EQ(row.data(i), expected) << "row " << k << ", Data" << i;
        }
    }
}

TEST_F(GtfsImport, ReportsStopsFaresMissingPairsAndChangedNames) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = import(feed(), "R1", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const QString report = QString::fromUtf8(r.out);
    // Five stops make 5 × 4 / 2 = 10 pairs. The two without a fare are 2→4, which no rule fits,
    // and 4→5, priced in dollars, which leaves 8. Nobody boards at the last stop, hence 4 ticket
    // numbers.
    EXPECT_TRUE(report.contains("route R1 1 汐風線, trip T1\n")) << report.toStdString();
    EXPECT_TRUE(
        report.contains(path("out/7.hy3") +
                        ": 5 stops, fares found for 8 of 10 stop pairs, 2 pairs without a "
                        "fare, 2 names shortened or changed; 4 ticket numbers, one for each "
                        "boarding stop\n"))
        << report.toStdString();
    // The two lines read in kana are those for stops 2 and 3, which have ja-Hrkt rows; stops 4 and
    // 5 are announced by their names.
    EXPECT_TRUE(report.contains(path("out/7tp.csv") + ": 5 lines, a boarding line and 4 next-stop "
                                                      "announcements, 2 of them read in kana\n"));
    // Warnings quote a stop by its fitted name, except the two that tell of the change itself,
    // which show the name before and after.
    for (const char* warning : {
             "warning: no fare from stop 2 (本町) to stop 4 (?ショップ前); written as 0\n",
             "warning: no fare from stop 4 (?ショップ前) to stop 5 "
             "(汐風ニュータウン第二団地中央公園前バスの); "
             "written as 0\n",
             "warning: from stop 3 (市役所, 北口) to stop 4 (?ショップ前) the feed gives 170, 200 "
             "yen; "
             "written 170\n",
             "warning: stop 4: \"€ショップ前\" has characters that code page 932 lacks; written "
             "\"?ショップ前\"\n",
             "warning: stop 5: \"汐風ニュータウン第二団地中央公園前バスのりば\" is longer than 40 "
             "bytes in "
             "code page 932; written \"汐風ニュータウン第二団地中央公園前バスの\"\n",
             "warning: 1 fare rules of the route name zones passed through (contains_id); they are "
             "left out\n",
             "warning: fare FUSD: it is in USD, not JPY; it is left out\n",
         })
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(warning))) << warning << "\nin\n"
                                                                << r.err.toStdString();
}

// Names, ids and paths are joined into the messages as they stand: one holding "%1" must not
// take the place of a number meant for the message.
TEST_F(GtfsImport, PercentSignsInNamesIdsAndPathsStayAsTheyAre) {
    FeedFiles files = smallFeed();
    // The binding is a reference, so the map itself is changed, and in every file alike: the route
    // id still agrees between routes, trips and rules, and the stop name between stops and
    // translations. The new name has no comma, and the quotes left around it do no harm.
    for (auto& [name, bytes] : files)
        bytes.replace("市役所, 北口", "市役所%1北口").replace("R1,", "R%1,");
    writeFeedFolder(feed(), files);
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("out%1"));

    // The range runs over the fares found for the longest trip: 170 is the lowest and 300, from
    // stop 1 to stop 5, the highest.
    const FareToolResult list = runFareTool({"import-gtfs", feed()});
    EXPECT_TRUE(list.out.startsWith("R%1    5 stops  4 tickets  170-300 yen  1 汐風線\n"))
        << list.out.constData();

    const FareToolResult r = runFareTool(
        {"import-gtfs", feed(), "--route", "R%1", "--number", "7", "--out", path("out%1")});
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const QString report = QString::fromUtf8(r.out);
    EXPECT_TRUE(report.contains("route R%1 1 汐風線, trip T1\n")) << report.toStdString();
    EXPECT_TRUE(report.contains(path("out%1/7.hy3") + ": 5 stops, fares found for 8 of 10"));
    EXPECT_TRUE(report.contains(path("out%1/7tp.csv") + ": 5 lines, a boarding line and 4"));
    EXPECT_TRUE(
        r.err.contains("warning: from stop 3 (市役所%1北口) to stop 4 (?ショップ前) the feed "
                       "gives 170, 200 yen; written 170\n"))
        << r.err.toStdString();
}

struct LayoutCase {
    const char* name;
    bool newer;
};

// GtfsImport is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time. The other parameterized suites on this fixture
// do the same.
class TranslationLayouts : public GtfsImport, public ::testing::WithParamInterface<LayoutCase> {};

// Both layouts must give the same tape, so one expected list serves both cases.
TEST_P(TranslationLayouts, TheTapeSpeaksEachNextStopByItsReadingAndStepsWithIt) {
    FeedFiles files = smallFeed();
    if (GetParam().newer) files["translations.txt"] = newerTranslations();
    writeFeedFolder(feed(), files);
    const FareToolResult r = import(feed(), "R1", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const QByteArray bytes = read(path("out/7tp.csv"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no line ends in a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // The trips have no headsign, so the opening line names the last stop. That name is spoken
    // whole here though the fare file cuts it, while the euro sign turns into ? in both files.
    // Readings written in hiragana come out in katakana, and in the newer layout ホンマチ shows that
    // the record's reading beat ほんちょう.
    const std::vector<BroadcastEntry> expected = {
        {"ご乗車ありがとうございます。このバスは、汐風ニュータウン第二団地中央公園前バスのりば行き"
         "です。",
         0, 2},
        {"次は、ホンマチです。", 1, 1},
        {"次は、シヤクショキタグチです。", 1, 1},
        {"次は、?ショップ前です。", 1, 1},
        {"次は、汐風ニュータウン第二団地中央公園前バスのりばです。", 1, 1},
    };
    EXPECT_EQ(parseBroadcastFile(bytes), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TranslationLayouts,
                         ::testing::Values(LayoutCase{"older", false}, LayoutCase{"newer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GtfsImport, AZipFeedImportsAsItsFolderDoes) {
    writeFeedFolder(feed(), smallFeed());
    writeFeedZip(path("feed.zip"), smallFeed());
    // The two imports take different numbers because neither gives --force, and the second would
    // be refused if its fare file existed. The yomi.csv left by the first does not stop it.
    ASSERT_EQ(import(feed(), "R1", "1").exit, faretool::kExitSuccess);
    const FareToolResult r = import(path("feed.zip"), "R1", "2");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_EQ(read(path("out/2.hy3")), read(path("out/1.hy3")));
    EXPECT_EQ(read(path("out/2tp.csv")), read(path("out/1tp.csv")));
}

// What a code host's "Download ZIP" gives: the feed in one folder at the top of the zip. Its
// names are only looked up, and a member named to lead out of the folder is neither read nor
// written anywhere.
TEST_F(GtfsImport, AZipWithTheFeedInOneFolderIsReadFromThatFolder) {
    writeFeedFolder(feed(), smallFeed());
    ASSERT_EQ(import(feed(), "R1", "1").exit, faretool::kExitSuccess);
    FeedFiles nested;
    for (const auto& [name, bytes] : smallFeed()) nested["Shiokaze-GTFS-main/" + name] = bytes;
    nested["Shiokaze-GTFS-main/README.md"] = "# 汐風交通\n";
    // This member also ends in routes.txt. Counted as a second feed it would get the zip refused,
    // and unpacked by its name it would land beside the test's folder.
    nested["../routes.txt"] = "route_id\nEVIL\n";
    writeFeedZip(path("nested.zip"), nested);
    // Taken after nested.zip is written, so that a difference later can come only from the import.
    // It lists the top level alone; the new files inside out/ do not show in it.
    const QStringList before =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const FareToolResult r = import(path("nested.zip"), "R1", "3");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_EQ(read(path("out/3.hy3")), read(path("out/1.hy3")));
    EXPECT_EQ(read(path("out/3tp.csv")), read(path("out/1tp.csv")));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(QFile::exists(QDir(m_dir.path()).filePath("../routes.txt")));
}

TEST_F(GtfsImport, AZipOfSeveralFeedsIsRefusedNamingTheirFolders) {
    FeedFiles two;
    for (const auto& [name, bytes] : smallFeed()) {
        // One feed lies one folder deep and the other two, so feeds are found at differing depths.
        // The message gives their folders in sorted order, east before west.
        two["west/" + name] = bytes;
        two["east/gtfs/" + name] = bytes;
    }
    writeFeedZip(path("two.zip"), two);
    const FareToolResult r = import(path("two.zip"), "R1", "3");
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, path("two.zip") +
                         ": the zip holds 2 feeds, in east/gtfs/, west/; unpack it "
                         "and give the folder of one\n");
    EXPECT_TRUE(QDir(out()).isEmpty());
}

TEST_F(GtfsImport, WithoutARouteListsTheRoutesTheirLongestTripsAndFares) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = runFareTool({"import-gtfs", feed()});
    EXPECT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    // R2's one rule, Z1→Z2, fits none of its rides, which run the other way.
    EXPECT_EQ(r.out, QByteArray("R1    5 stops  4 tickets  170-300 yen  1 汐風線\n"
                                "R2    3 stops  2 tickets  no fares     港線\n"));
    EXPECT_TRUE(QDir(out()).isEmpty());
}

TEST_F(GtfsImport, TheTripAskedForReplacesTheLongest) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = import(feed(), "R1", "7", {"--trip", "T1b"});
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const std::vector<FareRow> rows = readFare(path("out/7.hy3"));
    ASSERT_EQ(rows.size(), 3u);
    // T1b ends at S3, the third row, and its Data1 is the ride Z1→Z3 at 200 yen.
    EXPECT_EQ(rows[2].StopName, QStringLiteral("市役所, 北口"));
    EXPECT_EQ(rows[2].data(1), 200);

    // T2 does exist in trips.txt, but under R2, so a trip has to be looked up within the route
    // asked for.
    const FareToolResult other = import(feed(), "R1", "8", {"--trip", "T2"});
    EXPECT_EQ(other.exit, faretool::kExitBadInput);
    EXPECT_EQ(other.err, feed() + ": route R1 has no trip T2 in trips.txt\n");
}

// The number as typed, and the file name that must come of it, without tp or an extension.
struct NumberCase {
    const char* number;
    const char* stem;
};

class RouteNumbers : public GtfsImport, public ::testing::WithParamInterface<NumberCase> {};

// Leading zeros are dropped, 00012 giving 12.hy3 and 12tp.csv, but a lone 0 stays. The whole
// folder listing is compared, so a file of any other name fails the test too.
TEST_P(RouteNumbers, NameTheFilesAsTheBoardLooksForThem) {
    writeFeedFolder(feed(), smallFeed());
    const FareToolResult r = import(feed(), "R1", GetParam().number);
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_EQ(QDir(out()).entryList(QDir::Files, QDir::Name),
              QStringList({QString(GetParam().stem) + ".hy3", QString(GetParam().stem) + "tp.csv",
                           "yomi.csv"}));
}

// The test names come from the number and not from the stem, because two cases share the stem 12
// and gtest refuses names given twice.
INSTANTIATE_TEST_SUITE_P(Table, RouteNumbers,
                         ::testing::Values(NumberCase{"12", "12"}, NumberCase{"00012", "12"},
                                           NumberCase{"0", "0"}, NumberCase{"99999", "99999"}),
                         [](const auto& info) { return std::string("n") + info.param.number; });

struct ExitCase {
    const char* name;
    QStringList arguments;  // "DIR/" stands for the test's folder
    int exit;
    const char* err;  // what standard error starts with, after DIR/ is replaced; "" for nothing
};

// gtest finds PrintTo through the namespace of its argument, so it has to stay beside the type.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ImportExits : public GtfsImport, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ImportExits, TellUsageFromBadInputFromSuccess) {
    writeFeedFolder(feed(), smallFeed());
    QStringList arguments{"import-gtfs"};
    // The loop takes each argument by value because replace() changes the string in place and the
    // parameter is const.
    for (QString a : GetParam().arguments) arguments << a.replace("DIR/", m_dir.path() + u'/');
    const FareToolResult r = runFareTool(arguments);
    EXPECT_EQ(r.exit, GetParam().exit) << r.err.toStdString();
    // Only the start of the text is compared, so a usage error need not repeat the whole usage
    // text here. An empty expectation is tested apart, since every string starts with an empty one
    // and any warning would pass.
    const QString err = QString(GetParam().err).replace("DIR/", m_dir.path() + u'/');
    if (err.isEmpty()) {
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    } else {
        EXPECT_TRUE(r.err.startsWith(err)) << r.err.toStdString();
    }
    // Whatever the reason for a failure, nothing may be left in the out folder.
    if (r.exit != faretool::kExitSuccess) {
        EXPECT_TRUE(QDir(out()).isEmpty());
    }
}

// Usage errors are those that the arguments show by themselves; bad input means a well-formed
// command whose feed, route or folder cannot serve. Numbers of six digits, 123456 and 100000, are
// refused as usage, while 99999 passes in the table above. R2 counts 3 pairs because its trip has
// 3 stops, and it is refused on import though the listing shows it. A missing out folder is
// reported, not created. For the import case the order of the warnings matters too: the one on
// stop 4's name comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportExits,
    ::testing::Values(
        ExitCase{"list", {"DIR/feed"}, faretool::kExitSuccess, ""},
        ExitCase{"import",
                 {"DIR/feed", "--route", "R1", "--number", "5", "--out", "DIR/out"},
                 faretool::kExitSuccess,
                 "warning: stop 4: \"€ショップ前\" has characters"},
        ExitCase{"a_route_without_fares",
                 {"DIR/feed", "--route", "R2", "--number", "5", "--out", "DIR/out"},
                 faretool::kExitBadInput,
                 "route R2: no fare for any of its 3 stop pairs"},
        ExitCase{"tickets_of_no_kind",
                 {"DIR/feed", "--route", "R1", "--number", "5", "--tickets", "by-stop"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --tickets: auto, per-stop or by-fare\nusage: "},
        ExitCase{"all_with_a_route",
                 {"DIR/feed", "--all", "--route", "R1"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --all imports every route; --route names one\nusage: "},
        ExitCase{"first_without_all",
                 {"DIR/feed", "--route", "R1", "--number", "5", "--first", "3"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --first goes with --all\nusage: "},
        ExitCase{"first_and_short_names",
                 {"DIR/feed", "--all", "--first", "3", "--numbers", "short-name"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --first and --numbers short-name both say how"},
        ExitCase{"first_not_a_route_number",
                 {"DIR/feed", "--all", "--first", "100000", "--out", "DIR/out"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --first: the route number \"100000\" is not one"},
        ExitCase{"no_such_route",
                 {"DIR/feed", "--route", "R9", "--number", "5", "--out", "DIR/out"},
                 faretool::kExitBadInput,
                 "DIR/feed: routes.txt has no route R9"},
        ExitCase{"no_such_feed",
                 {"DIR/none", "--route", "R1", "--number", "5", "--out", "DIR/out"},
                 faretool::kExitBadInput,
                 "DIR/none: there is no such folder or file"},
        ExitCase{"feed_not_a_zip",
                 {"DIR/feed/stops.txt"},
                 faretool::kExitBadInput,
                 "DIR/feed/stops.txt: neither a folder nor a zip that can be read"},
        ExitCase{"no_out_folder",
                 {"DIR/feed", "--route", "R1", "--number", "5", "--out", "DIR/none"},
                 faretool::kExitBadInput,
                 "DIR/none: there is no such folder"},
        ExitCase{"number_too_long",
                 {"DIR/feed", "--route", "R1", "--number", "123456"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --number: the route number \"123456\" is not one"},
        ExitCase{"number_not_digits",
                 {"DIR/feed", "--route", "R1", "--number", "-1"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --number: the route number \"-1\" is not one"},
        ExitCase{"no_number",
                 {"DIR/feed", "--route", "R1"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --number N names the route's files"},
        ExitCase{"trip_without_route",
                 {"DIR/feed", "--trip", "T1"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --trip needs --route\nusage: fare-tool import-gtfs "},
        ExitCase{"option_without_value",
                 {"DIR/feed", "--route"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --route needs a value, ROUTE\nusage: "},
        ExitCase{"empty_value",
                 {"DIR/feed", "--route", ""},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --route: it needs a value that is not empty\nusage: "},
        ExitCase{"unknown_option",
                 {"DIR/feed", "--zone", "Z1"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: --zone: there is no such option\nusage: "},
        ExitCase{"two_feeds",
                 {"DIR/feed", "DIR/feed"},
                 faretool::kExitUsage,
                 "fare-tool import-gtfs: \"DIR/feed\" is one argument too many\nusage: "},
        ExitCase{"no_feed", {}, faretool::kExitUsage, "fare-tool import-gtfs: FEED is missing\n"},
        ExitCase{"help", {"--help"}, faretool::kExitSuccess, ""},
        ExitCase{"version", {"DIR/feed", "--version"}, faretool::kExitSuccess, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The fare file has 150 data columns, so the rides from stops 151 to 159 have no place in it. Rows
// 1 to 151 hold 0 + 1 + … + 150 = 11325 fares and rows 152 to 160 hold 150 each, 1350 more, which
// gives the 12675 pairs of the report instead of 160 × 159 / 2 = 12720.
TEST_F(GtfsImport, TicketsBeyond150HaveNoColumnAndATripBeyond301StopsIsRefused) {
    writeFeedFolder(feed(), lineFeed(160));
    const FareToolResult r = import(feed(), "L", "160", {"--tickets", "per-stop", "--force"});
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const std::vector<FareRow> rows = readFare(path("out/160.hy3"));
    ASSERT_EQ(rows.size(), 160u);
    EXPECT_EQ(rows[159].TicketNo, 160);
    EXPECT_EQ(rows[159].data(1), 170);
    EXPECT_EQ(rows[159].data(150), 170);
    // Index 150 is row 151, the first with a fare from stop 150. The row before it is stop 150
    // itself, where that column must be 0.
    EXPECT_EQ(rows[150].data(150), 170);
    EXPECT_EQ(rows[149].data(150), 0);
    EXPECT_TRUE(r.err.contains("warning: tickets 151 to 160 have no data column"))
        << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.out).contains("fares found for 12675 of 12675 stop pairs"))
        << r.out.constData();

    // The two sides of the limit. Both rounds write number 3 into the same out folder, and --force
    // keeps the files of the first from being a reason to refuse the second. Each feed gets a
    // folder of its own, apart from the 160-stop feed.
    for (const int stops : {301, 302}) {
        QTemporaryDir dir;
        writeFeedFolder(dir.path(), lineFeed(stops));
        const FareToolResult big = import(dir.path(), "L", "3", {"--force"});
        if (stops == 301) {
            EXPECT_EQ(big.exit, faretool::kExitSuccess) << big.err.toStdString();
            EXPECT_EQ(readFare(path("out/3.hy3")).size(), 301u);
        } else {
            EXPECT_EQ(big.exit, faretool::kExitBadInput);
            EXPECT_EQ(big.err, "trip LT calls at 302 stops; the board's table holds 301\n");
        }
    }
}

// The flags are independent: cut tells that the end was dropped, replaced that a character was
// exchanged for another.
struct NameCase {
    const char* name;
    const char16_t* text;
    const char16_t* fitted;
    bool cut;
    bool replaced;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class StopNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StopNames, FitWhatAFareFileHolds) {
    const StopNameFit fit = fitStopName(QString::fromUtf16(GetParam().text));
    EXPECT_EQ(fit.name, QString::fromUtf16(GetParam().fitted));
    EXPECT_EQ(fit.cut, GetParam().cut);
    EXPECT_EQ(fit.replaced, GetParam().replaced);
    // The limit counts bytes in code page 932, not characters: a kanji takes two, a half-width
    // character one.
    EXPECT_LE(cp932::encode(fit.name).size(), kMaxStopNameBytes);
}

// In cut_on_a_character the text is 1 + 20 × 2 = 41 bytes. Dropping one byte would split the last
// kanji, so the whole of it goes and 39 bytes remain. Half-width digits can fill all 40. The bus
// stop sign outside the basic plane is two UTF-16 units but becomes a single ?, and a tab becomes
// a blank, which counts as replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, StopNames,
    ::testing::Values(NameCase{"short", u"工大", u"工大", false, false},
                      NameCase{"twenty_cells", u"一二三四五六七八九十一二三四五六七八九十",
                               u"一二三四五六七八九十一二三四五六七八九十", false, false},
                      NameCase{"cut_on_a_character", u"a一二三四五六七八九十一二三四五六七八九十",
                               u"a一二三四五六七八九十一二三四五六七八九", true, false},
                      NameCase{"half_width_fill_exactly",
                               u"1234567890123456789012345678901234567890X",
                               u"1234567890123456789012345678901234567890", true, false},
                      NameCase{"not_in_the_code_page", u"€ショップ前", u"?ショップ前", false, true},
                      NameCase{"outside_the_basic_plane", u"駅\U0001F68F前", u"駅?前", false, true},
                      NameCase{"control_character", u"本町\t北口", u"本町 北口", false, true},
                      NameCase{"empty", u"", u"", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The header has a byte-order mark and blanks around a name, and both must be gone before names
// are compared. The blank line makes no row, so 本町 is row 1. Since a column that is missing has
// index -1 and value() answers that with an empty string, a caller can read an optional column
// without asking first whether it is there.
TEST(GtfsTable, ColumnsAreFoundByNameAndShortRowsReadEmpty) {
    const GtfsTable t = GtfsTable::parse(
        "\xEF\xBB\xBF stop_name ,stop_id\r\n\"市役所, \"\"北口\"\"\",S3\r\n\r\n本町\r\n",
        "stops.txt");
    EXPECT_EQ(t.column(u"stop_id"), 1);
    EXPECT_EQ(t.column(u"stop_name"), 0);
    EXPECT_EQ(t.column(u"zone_id"), -1);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, 0), QStringLiteral("市役所, \"北口\""));
    EXPECT_EQ(t.value(1, 1), QString());
    EXPECT_EQ(t.value(1, -1), QString());
}

struct TableErrorCase {
    const char* name;
    const char* bytes;
    const char* message;
};

class TableErrors : public ::testing::TestWithParam<TableErrorCase> {};

// Parsing and the demand for a column stand in one try block because the cases fail at different
// points: missing_column parses well and throws only in requireColumn. The text given to parse()
// as the file's name opens each message.
TEST_P(TableErrors, NameTheFileAndWhere) {
    try {
        const GtfsTable t = GtfsTable::parse(GetParam().bytes, "feed: stops.txt");
        t.requireColumn(u"zone_id");
        ADD_FAILURE() << "no error";
    } catch (const GtfsError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
    }
}

// In 2:2 the first number is the line and the second the field: the quote is the fourth character
// of its line but opens the second field. The not_utf8 case starts its row with 0x8E, which cannot
// begin a character in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, TableErrors,
    ::testing::Values(
        TableErrorCase{"quote_never_closed", "stop_id,zone_id\nS1,\"Z1\n",
                       "feed: stops.txt:2:2: the quote that opens it is never closed"},
        TableErrorCase{"not_utf8", "stop_id,zone_id\n\x8E\x52,Z1\n",
                       "feed: stops.txt: it is not UTF-8 text"},
        TableErrorCase{"empty", "",
                       "feed: stops.txt: the file is empty; it needs at least its header"},
        TableErrorCase{"missing_column", "stop_id,stop_name\n",
                       "feed: stops.txt: the header has no column zone_id"}),
    [](const auto& info) { return std::string(info.param.name); });

// prices lists each price that the matching rules give, lowest first; the importer writes the
// lowest and warns when there are several.
struct FareCase {
    const char* name;
    const char* origin;
    const char* destination;
    std::vector<int> prices;
};

class FareMatching : public ::testing::TestWithParam<FareCase> {};

// Rules of route R where an empty zone matches any; the rule without a route stands in only
// where none of R's rules matches.
TEST_P(FareMatching, EmptyZonesMatchAnyAndTheRoutesRulesComeFirst) {
    // Z1→Z2 fits A and also D, but D has no route and is not asked once A matches, so the answer
    // is 170 alone. Z4→Z3 fits B by its destination and C by its origin, which gives 200 and 210.
    // For Z1→Z1 rule E belongs to route Q, so D's 500 stands in.
    const GtfsTable rules = GtfsTable::parse(
        "fare_id,route_id,origin_id,destination_id\n"
        "A,R,Z1,Z2\n"
        "B,R,,Z3\n"
        "C,R,Z4,\n"
        "D,,,\n"
        "E,Q,Z1,Z1\n",
        "fare_rules.txt");
    // C has its currency in lower case and must still count as yen.
    const GtfsTable attributes = GtfsTable::parse(
        "fare_id,price,currency_type\n"
        "A,170,JPY\nB,200,JPY\nC,210,jpy\nD,500,JPY\n"
        "E,990,JPY\n",
        "fare_attributes.txt");
    const GtfsFares fares(rules, attributes, "R");
    EXPECT_EQ(fares.fare(GetParam().origin, GetParam().destination).prices, GetParam().prices);
}

INSTANTIATE_TEST_SUITE_P(Table, FareMatching,
                         ::testing::Values(FareCase{"both_zones", "Z1", "Z2", {170}},
                                           FareCase{"any_origin", "Z1", "Z3", {200}},
                                           FareCase{"two_rules_match", "Z4", "Z3", {200, 210}},
                                           FareCase{"stop_without_zone", "", "Z3", {200}},
                                           FareCase{"no_rule_of_the_route", "Z1", "Z1", {500}},
                                           FareCase{"neither_stop_has_a_zone", "", "", {500}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The fare cells have three digits: 1570 would show as 570, a fare 1000 yen too low.
TEST_F(GtfsImport, FaresOfFourDigitsAreWarnedOnceAndFoundByCheck) {
    // Row 2 gets 1200 in Data1; row 3 gets 1570 in Data1 and 800 in Data2. Two fares are over the
    // limit, yet the import gives one warning, with their count and the highest of them.
    writeFeedFolder(
        feed(), routeFeed({"A,東町,Z1", "B,中町,Z2", "C,西町,Z3"},
                          {"F1,Z1,Z2", "F2,Z1,Z3", "F3,Z2,Z3"}, {"F1,1200", "F2,1570", "F3,800"}));
    const FareToolResult r = import(feed(), "Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_EQ(r.err.count("over 999"), 1) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains("warning: 2 fares are over 999 yen, up to 1570 yen from stop 1 (東町) "
                       "to stop 3 (西町); the board's fare cells show 1570 as 570 unless "
                       "運賃を4桁で表示 is on\n"))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("route Q, trip QT\n")) << r.out.constData();
    EXPECT_EQ(readFare(path("out/7.hy3"))[2].data(1), 1570);  // written as the feed has it

    const FareToolResult list = runFareTool({"import-gtfs", feed()});
    EXPECT_EQ(list.out, QByteArray("Q    3 stops  2 tickets  800-1570 yen, over 999\n"));

    // The import only warns about such fares and succeeds, but check treats the same file as bad
    // input and reports each cell by itself, here two.
    const FareToolResult check = runFareTool({"check", path("out/7.hy3")});
    EXPECT_EQ(check.exit, faretool::kExitBadInput);
    const QString report = QString::fromUtf8(check.out);
    EXPECT_TRUE(report.contains(path("out/7.hy3") +
                                ": row 2 (中町), Data1: 1200 has four digits; the board's fare "
                                "cell shows three, 200, so its riders are told 1000 yen too "
                                "little\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("row 3 (西町), Data1: 1570 has four digits"))
        << report.toStdString();
    EXPECT_TRUE(report.contains(": 2 findings\n")) << report.toStdString();
}

// reading is what translations.txt holds for 本町, in whatever kana and with or without a bracket.
struct ReadingCase {
    const char* name;
    const char* reading;
    const char* spoken;  // the next-stop line's name
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class BracketedReadings : public GtfsImport, public ::testing::WithParamInterface<ReadingCase> {};

// Each case runs through both layouts, the older keyed by the name 本町 and the newer by the stop id
// S2. The second round writes the feed over the first and imports under another number, as it does
// not use --force.
TEST_P(BracketedReadings, SpeakThePartBeforeTheBracket) {
    for (const bool newer : {false, true}) {
        FeedFiles files = smallFeed();
        const QByteArray reading = GetParam().reading;
        files["translations.txt"] =
            newer ? "table_name,field_name,language,translation,record_id\n"
                    "stops,stop_name,ja-Hrkt," +
                        reading + ",S2\n"
                  : "trans_id,lang,translation\n本町,ja-Hrkt," + reading + "\n";
        const QString number = newer ? "2" : "1";
        writeFeedFolder(feed(), files);
        const FareToolResult r = import(feed(), "R1", number);
        ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
        const std::vector<BroadcastEntry> tape =
            parseBroadcastFile(read(path("out/" + number + "tp.csv")));
        // The second line of the tape, index 1, announces stop 2, whose reading is under test.
        ASSERT_EQ(tape.size(), 5u);
        EXPECT_EQ(tape[1].Text, "次は、" + QString::fromUtf8(GetParam().spoken) + "です。")
            << (newer ? "newer" : "older");
    }
}

// Everything from the first bracket on is dropped, even text after it closes, so ほん(ま)ち is spoken
// ホン. A blank left before the bracket goes as well, the full-width one included. Where the bracket
// comes first nothing remains, and the stop's name is used.
INSTANTIATE_TEST_SUITE_P(
    Table, BracketedReadings,
    ::testing::Values(ReadingCase{"hiragana", "ほんまち", "ホンマチ"},
                      ReadingCase{"katakana", "ホンマチ", "ホンマチ"},
                      ReadingCase{"half_width_katakana", "ﾎﾝﾏﾁ", "ホンマチ"},
                      ReadingCase{"half_width_bracket", "コクブ(コクフ)", "コクブ"},
                      ReadingCase{"full_width_bracket", "カミチカミ（キュウドウ）", "カミチカミ"},
                      ReadingCase{"blank_before_the_bracket", "ほんまち　(ほんちょう)", "ホンマチ"},
                      ReadingCase{"only_a_bracket", "（キュウドウ）", "本町"},
                      ReadingCase{"bracket_in_the_middle", "ほん(ま)ち", "ホン"}),
    [](const auto& info) { return std::string(info.param.name); });

// translations is the whole file, and destination the words that must stand before 行きです in the
// opening line.
struct HeadsignCase {
    const char* name;
    const char* translations;
    const char* destination;
};

void PrintTo(const HeadsignCase& c, std::ostream* os) { *os << c.name; }

class Headsigns : public GtfsImport, public ::testing::WithParamInterface<HeadsignCase> {};

// The headsign has the same text as the name of stop C, where the trip ends. A reading filed under
// that stop's id is not filed under the headsign, so it can be found only by going from the
// headsign to the last stop.
TEST_P(Headsigns, SpeakTheLastStopsReadingWhenTheHeadsignIsItsName) {
    FeedFiles files = routeFeed({"A,東町,Z", "B,中町,Z", "C,西町ターミナル,Z"}, {"F,Z,Z"},
                                {"F,200"}, "西町ターミナル");
    files["translations.txt"] = GetParam().translations;
    writeFeedFolder(feed(), files);
    const FareToolResult r = import(feed(), "Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    const std::vector<BroadcastEntry> tape = parseBroadcastFile(read(path("out/7tp.csv")));
    ASSERT_EQ(tape.size(), 3u);
    EXPECT_EQ(tape[0].Text, "ご乗車ありがとうございます。このバスは、" +
                                QString::fromUtf8(GetParam().destination) + "行きです。");
}

// The first two cases are keyed by the text that the headsign and the stop share, the third by the
// stop's id, with a bracket that has to go. In the fourth the reading of trip QT itself, ニシマチエキ,
// wins over that of stop C. With no reading the headsign is spoken as written.
INSTANTIATE_TEST_SUITE_P(
    Table, Headsigns,
    ::testing::Values(
        HeadsignCase{"older_layout_by_text",
                     "trans_id,lang,translation\n西町ターミナル,ja-Hrkt,にしまちたーみなる\n",
                     "ニシマチターミナル"},
        HeadsignCase{"newer_layout_by_field_value",
                     "table_name,field_name,language,translation,record_id,field_value\n"
                     "stops,stop_name,ja-Hrkt,にしまちたーみなる,,西町ターミナル\n",
                     "ニシマチターミナル"},
        HeadsignCase{"newer_layout_by_stop_id",
                     "table_name,field_name,language,translation,record_id,field_value\n"
                     "stops,stop_name,ja-Hrkt,にしまちたーみなる(にしまち),C,\n",
                     "ニシマチターミナル"},
        HeadsignCase{"the_headsigns_own_reading_wins",
                     "table_name,field_name,language,translation,record_id,field_value\n"
                     "stops,stop_name,ja-Hrkt,にしまちたーみなる,C,\n"
                     "trips,trip_headsign,ja-Hrkt,にしまちえき,QT,\n",
                     "ニシマチエキ"},
        HeadsignCase{"no_reading_at_all", "trans_id,lang,translation\n", "西町ターミナル"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rule for one zone only leaves every ride from the first stop, in another zone, without a
// fare: one line says so, with the count.
TEST_F(GtfsImport, ManyPairsWithoutAFareGiveOneWarningWithTheirCount) {
    // Stop 1 is in zone Y and the 22 others are in Z. The rule covers rides within Z, so the pairs
    // without a fare are the 22 from stop 1: the warning names one in full, counts 21 more and
    // gives a second as an example.
    QList<QByteArray> stops{"P1,停留所1,Y"};
    for (int k = 2; k <= 23; ++k)
        stops << "P" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z";
    writeFeedFolder(feed(), routeFeed(stops, {"F,Z,Z"}, {"F,170"}));
    const FareToolResult r = import(feed(), "Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    // The whole of standard error is compared, so a second warning of any kind fails the test.
    EXPECT_EQ(r.err,
              "warning: no fare from stop 1 (停留所1) to stop 2 (停留所2); written as 0; and 21 "
              "more stop pairs like it, such as: no fare from stop 1 (停留所1) to stop 3 "
              "(停留所3); written as 0\n");
    EXPECT_TRUE(QString::fromUtf8(r.out).contains("22 pairs without a fare")) << r.out.constData();
}

TEST_F(GtfsImport, RulesNamingZonesNoStopHasAreWarned) {
    // One unknown zone is a destination and one an origin, so both columns are looked at. The rule
    // with Q9 comes first, yet the message lists Q8 before it: the zones are sorted. The rule F
    // still gives its 200.
    writeFeedFolder(feed(), routeFeed({"A,東町,Z1", "B,中町,Z2"}, {"F,Z1,Z2", "G,Z1,Q9", "G,Q8,Z2"},
                                      {"F,200", "G,300"}));
    const FareToolResult r = import(feed(), "Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_EQ(r.err,
              "warning: the route's fare rules name zones that no stop in stops.txt has: "
              "Q8, Q9; those rules fit no ride\n");
    EXPECT_EQ(readFare(path("out/7.hy3"))[1].data(1), 200);
}

// Readings are optional: a table with unknown columns is reported first, and then the import goes
// on, with the fares untouched and 本町 spoken as written.
TEST_F(GtfsImport, AReadingsTableOfNoKnownLayoutCostsOnlyTheReadings) {
    FeedFiles files = smallFeed();
    files["translations.txt"] = "id,kana\n本町,ほんまち\n";
    writeFeedFolder(feed(), files);
    const FareToolResult r = import(feed(), "R1", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith("warning: " + feed() +
                                 ": translations.txt: the header is of neither translations "
                                 "layout (trans_id,lang,translation or table_name,field_name,…); "
                                 "the stops are spoken by their names\n"))
        << r.err.toStdString();
    EXPECT_EQ(parseBroadcastFile(read(path("out/7tp.csv")))[1].Text,
              QStringLiteral("次は、本町です。"));
    EXPECT_EQ(readFare(path("out/7.hy3"))[1].data(1), 170);
}

struct TripCase {
    const char* name;
    const char* stopTimes;  // rows after the header trip_id,stop_id,stop_sequence
    int exit;
    const char* err;  // what standard error holds
    int stops;        // rows written on success
};

void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }

class RepeatingTrips : public GtfsImport, public ::testing::WithParamInterface<TripCase> {};

// The rule F,, fits any pair, so the fares cannot make the import fail and what is tested is the
// order of calls alone. The table's rows replace the trip that routeFeed() made.
TEST_P(RepeatingTrips, AreToldNeverWrittenInSilence) {
    FeedFiles files = routeFeed({"A,東町,Z1", "B,中町,Z2", "C,西町,Z3"}, {"F,,"}, {"F,200"});
    files["stop_times.txt"] = QByteArray("trip_id,stop_id,stop_sequence\n") + GetParam().stopTimes;
    writeFeedFolder(feed(), files);
    const FareToolResult r = import(feed(), "Q", "7");
    EXPECT_EQ(r.exit, GetParam().exit);
    // FEED in the expected text stands for the feed's folder, which is known only while the test
    // runs.
    EXPECT_TRUE(r.err.contains(QString(GetParam().err).replace("FEED", feed())))
        << r.err.toStdString();
    if (r.exit == faretool::kExitSuccess)
        EXPECT_EQ(int(readFare(path("out/7.hy3")).size()), GetParam().stops);
    else
        EXPECT_TRUE(QDir(out()).isEmpty());
}

// A loop is kept whole: B is called at twice, so four rows are written and the warning names stops
// 2 and 4. A row repeated exactly is read once and leaves three. Two different stops at one
// sequence leave no order to go by, so that trip is refused and nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatingTrips,
    ::testing::Values(
        TripCase{"loop", "QT,A,1\nQT,B,2\nQT,C,3\nQT,B,4\n", faretool::kExitSuccess,
                 "warning: the trip calls at stop B (中町) 2 times, as stops 2, 4; zones cannot "
                 "tell its calls apart, so look at the fares to and from those stops\n",
                 4},
        TripCase{"row_given_twice", "QT,A,1\nQT,B,2\nQT,B,2\nQT,C,3\n", faretool::kExitSuccess,
                 "warning: stop_times.txt repeats 1 rows of trip QT; each is read once\n", 3},
        TripCase{"two_stops_at_one_sequence", "QT,A,1\nQT,B,2\nQT,C,2\n", faretool::kExitBadInput,
                 "FEED: stop_times.txt: trip QT: stop_sequence 2 is given to stop B and to stop C, "
                 "so the order of its stops is unknown\n",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GtfsImport, TheRouteIsFoundByItsShortNameWhereNoIdMatches) {
    FeedFiles files = smallFeed();
    writeFeedFolder(feed(), files);
    // No route has the id 1, but R1 has it as its short name.
    const FareToolResult r = import(feed(), "1", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("route R1 1 汐風線, trip T1\n")) << r.out.constData();

    // R3 has no trips, yet it makes the short name ambiguous. The tool then asks for an id and
    // does not pick the one route it could import.
    files["routes.txt"] += "R3,A,1,汐風支線,3\n";
    writeFeedFolder(feed(), files);
    const FareToolResult two = import(feed(), "1", "8");
    EXPECT_EQ(two.exit, faretool::kExitBadInput);
    EXPECT_EQ(two.err, feed() + ": the short name 1 is routes R1, R3; give one of their ids\n");

    const FareToolResult none = import(feed(), "9", "8");
    EXPECT_EQ(none.err, feed() + ": routes.txt has no route 9, by id or short name\n");
}

// Both names are empty, so neither the report nor the list may end in the blanks that would part
// the id from a name. The list also drops to the singular for one ticket, and to a single price
// where the lowest and highest fare are the same.
TEST_F(GtfsImport, ARouteWithoutANameHasNoStrayBlanks) {
    writeFeedFolder(feed(), routeFeed({"A,東町,Z", "B,中町,Z"}, {"F,Z,Z"}, {"F,200"}));
    const FareToolResult r = import(feed(), "Q", "7");
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("route Q, trip QT\n")) << r.out.constData();
    EXPECT_EQ(runFareTool({"import-gtfs", feed()}).out,
              QByteArray("Q    2 stops  1 ticket  200 yen\n"));
}

TEST_F(GtfsImport, ExistingFilesAreReplacedOnlyWithForce) {
    writeFeedFolder(feed(), smallFeed());
    // Both files are there beforehand, to see that one run names every file in the way and not
    // just the first, and that neither is touched.
    for (const char* name : {"out/7.hy3", "out/7tp.csv"}) {
        QFile old(path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const FareToolResult r = import(feed(), "R1", "7");
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, path("out/7.hy3") + ": it exists already; give --force to replace it\n" +
                         path("out/7tp.csv") + ": it exists already; give --force to replace it\n");
    EXPECT_EQ(read(path("out/7.hy3")), "old");
    EXPECT_EQ(read(path("out/7tp.csv")), "old");

    const FareToolResult forced = import(feed(), "R1", "7", {"--force"});
    ASSERT_EQ(forced.exit, faretool::kExitSuccess) << forced.err.toStdString();
    EXPECT_EQ(readFare(path("out/7.hy3")).size(), 5u);
    EXPECT_EQ(parseBroadcastFile(read(path("out/7tp.csv"))).size(), 5u);
}

// --force replaces what is a file, through its links, and writes into what is not: a link to
// the null device stays that, a FIFO beside the files survives, a folder is refused.
TEST_F(GtfsImport, ForceWritesThroughLinksAndIntoDevicesAndRefusesAFolder) {
    writeFeedFolder(feed(), smallFeed());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("elsewhere"));
    {
        // The block closes the file, so its old content is on the disk before the import runs.
        QFile old(path("elsewhere/7.hy3"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The first argument is the target and the second the link: both names in out/ are links, one
    // to a plain file in another folder and one to a device.
    ASSERT_TRUE(QFile::link(path("elsewhere/7.hy3"), path("out/7.hy3")));
    ASSERT_TRUE(QFile::link("/dev/null", path("out/7tp.csv")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("out/beside")).constData(), 0600), 0);

    const FareToolResult forced = import(feed(), "R1", "7", {"--force"});
    ASSERT_EQ(forced.exit, faretool::kExitSuccess) << forced.err.toStdString();
    // The link must still be a link and the new rows must be in its target. Writing a new file and
    // renaming it over the link would leave the old file in elsewhere/.
    EXPECT_TRUE(QFileInfo(path("out/7.hy3")).isSymLink());
    EXPECT_EQ(readFare(path("elsewhere/7.hy3")).size(), 5u);
    EXPECT_TRUE(QFileInfo(path("out/7tp.csv")).isSymLink());
    struct stat info {};
    // stat follows links and lstat does not. The device must still be a character device, and the
    // FIFO, which the import has no reason to open, still a FIFO.
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(path("out/beside")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // QDir::System is needed for the FIFO to be listed. The full lists, here and in elsewhere/,
    // also show that no temporary file stays behind in either folder.
    EXPECT_EQ(QDir(out()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"7.hy3", "7tp.csv", "beside", "yomi.csv"}));
    EXPECT_EQ(QDir(path("elsewhere")).entryList(QDir::Files), QStringList{"7.hy3"});

    // Removing the link leaves the device alone and frees the name for a folder, which even
    // --force must not replace.
    ASSERT_TRUE(QFile::remove(path("out/7tp.csv")));
    ASSERT_TRUE(QDir(out()).mkdir("7tp.csv"));
    const FareToolResult folder = import(feed(), "R1", "7", {"--force"});
    EXPECT_EQ(folder.exit, faretool::kExitBadInput);
    EXPECT_EQ(folder.err, path("out/7tp.csv") + ": it is a folder; nothing is written\n");
    EXPECT_TRUE(QFileInfo(path("out/7tp.csv")).isDir());
}
