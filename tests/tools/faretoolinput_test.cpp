// What fare-tool does with input that is not what it seems: pipes, devices and link loops in
// place of files, zip bombs and zips that lie about their sizes, files too long to be what
// they claim, CR-only line ends, fields too long to quote whole.
#include "faretool/csvreader.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsfeed.h"
#include "faretool/gtfstable.h"
#include "faretoolrun.h"
#include "gtfsfixtures.h"
#include "guardedmain.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>

namespace {

class FareToolInput : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void makeFifo(const QString& name) const {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
    }

    QTemporaryDir m_dir;
};

struct NotAFileCase {
    const char* name;
    QStringList arguments;  // "DIR/" stands for the test's folder
    const char* err;        // the whole of standard error, DIR/ replaced
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

class NotARegularFile : public FareToolInput, public ::testing::WithParamInterface<NotAFileCase> {};

// Opening a pipe waits for a writer for good: each is refused before it is opened, so the
// test ends at all only when the tool never opens one.
TEST_P(NotARegularFile, IsRefusedWithoutOpeningIt) {
    makeFifo("pipe");
    ASSERT_TRUE(QFile::link(path("loop2"), path("loop1")));
    ASSERT_TRUE(QFile::link(path("loop1"), path("loop2")));
    ASSERT_TRUE(QFile::link(path("pipe"), path("link-to-pipe")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("feed"));
    writeFeedFolder(path("feed"), smallFeed());
    ASSERT_TRUE(QFile::remove(path("feed/stops.txt")));
    makeFifo("feed/stops.txt");
    QStringList arguments;
    for (QString a : GetParam().arguments) arguments << a.replace("DIR/", m_dir.path() + u'/');
    const FareToolResult r = runFareTool(arguments);
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, QString(GetParam().err).replace("DIR/", m_dir.path() + u'/'));
    EXPECT_FALSE(QFile::exists(path("out.hy3")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotARegularFile,
    ::testing::Values(
        NotAFileCase{"check_a_pipe",
                     {"check", "DIR/pipe"},
                     "DIR/pipe: it is not a regular file but a pipe\n"},
        NotAFileCase{"check_a_link_to_a_pipe",
                     {"check", "DIR/link-to-pipe"},
                     "DIR/link-to-pipe: it is not a regular file but a pipe\n"},
        NotAFileCase{"check_a_device",
                     {"check", "/dev/zero"},
                     "/dev/zero: it is not a regular file but a device\n"},
        NotAFileCase{"check_a_folder",
                     {"check", "DIR/feed"},
                     "DIR/feed: it is not a regular file but a folder\n"},
        NotAFileCase{"check_a_link_loop",
                     {"check", "DIR/loop1"},
                     "DIR/loop1: its links lead round in a loop\n"},
        NotAFileCase{
            "check_nothing", {"check", "DIR/none.hy3"}, "DIR/none.hy3: there is no such file\n"},
        NotAFileCase{"pack_a_pipe",
                     {"pack", "DIR/pipe", "DIR/out.hy3"},
                     "DIR/pipe: it is not a regular file but a pipe\n"},
        NotAFileCase{"dump_a_device",
                     {"dump", "/dev/zero"},
                     "/dev/zero: it is not a regular file but a device\n"},
        NotAFileCase{"feed_a_pipe",
                     {"import-gtfs", "DIR/pipe"},
                     "DIR/pipe: it is not a regular file but a pipe\n"},
        NotAFileCase{"feed_member_a_pipe",
                     {"import-gtfs", "DIR/feed", "--route", "R1", "--number", "7", "--out", "DIR/"},
                     "DIR/feed: stops.txt: it is not a regular file but a pipe\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FareToolInput, AFileLongerThanAnyFareFileIsRefusedUnread) {
    QFile big(path("big.hy3"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(41) << 20));  // sparse: no time or disk to speak of
    big.close();
    const FareToolResult r = runFareTool({"check", path("big.hy3")});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, path("big.hy3") +
                         ": it is longer than 41943040 bytes, more than such a file can be\n");
    EXPECT_TRUE(r.out.isEmpty());
}

// A field is quoted 40 characters at most, so a stray 60 000-byte line stays one short line.
TEST_F(FareToolInput, MessagesQuoteAtMost40CharactersOfAField) {
    const QByteArray longField(60000, 'x');
    write("route.csv", "StopName,TicketNo\n汐風駅前," + longField + "\n");
    const FareToolResult r = runFareTool({"pack", path("route.csv"), path("out.hy3")});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_EQ(r.err, path("route.csv") + ":2:2: TicketNo: \"" + QString(40, u'x') +
                         "…\" is not a whole number\n");

    QByteArray fare("\x02\x00", 2);
    const QByteArray name = QByteArray(30000, 'a') + "?";
    fare += char(name.size() & 0xFF);
    fare += char(name.size() >> 8);
    fare += name + QByteArray(2 + 2 * 150, '\0');
    fare += fare.mid(2);  // two rows, so the count is not a finding
    write("long.hy3", fare);
    const FareToolResult check = runFareTool({"check", path("long.hy3")});
    for (const QByteArray& line : check.out.split('\n')) EXPECT_LT(line.size(), 400);
    EXPECT_TRUE(check.out.contains("row 1 (" + QByteArray(40, 'a') + "…): the name holds"))
        << check.out.left(600).constData();
}

TEST_F(FareToolInput, CrOnlyLineEndsEndLines) {
    write("lf.csv", "StopName,TicketNo,Data1\n汐風駅前,1,0\n本町,2,170\n");
    write("cr.csv", "StopName,TicketNo,Data1\r汐風駅前,1,0\r本町,2,170\r");
    ASSERT_EQ(runFareTool({"pack", path("lf.csv"), path("lf.hy3")}).exit, 0);
    const FareToolResult r = runFareTool({"pack", path("cr.csv"), path("cr.hy3")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(read("cr.hy3"), read("lf.hy3"));

    const GtfsTable t =
        GtfsTable::parse("stop_id,stop_name\rS1,\"東\r町\"\rS2,本町\r", "stops.txt");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, 1), QStringLiteral("東\r町"));
    EXPECT_EQ(t.value(1, 0), QStringLiteral("S2"));
    // A lone CR inside quotes counts as a line, as the error's line number shows.
    try {
        GtfsTable::parse("a,b\r\"x\ry\",\"z\r", "t.txt");
        ADD_FAILURE() << "no error";
    } catch (const GtfsError& e) {
        EXPECT_EQ(e.message(), "t.txt:3:2: the quote that opens it is never closed");
    }
}

// The member's declared size, in its local header and in the central directory, set to
// `size` without touching its data, as a zip made to pass a size check would.
void declareSize(QByteArray& zip, const QByteArray& member, quint32 size) {
    int patched = 0;
    for (qsizetype at = 0; (at = zip.indexOf("PK", at)) >= 0; ++at) {
        const uchar* p = reinterpret_cast<const uchar*>(zip.constData() + at);
        if (at + 46 <= zip.size() && p[2] == 1 && p[3] == 2) {
            const quint16 nameLength = qFromLittleEndian<quint16>(p + 28);
            if (zip.mid(at + 46, nameLength) != member) continue;
            qToLittleEndian<quint32>(size, zip.data() + at + 24);
            ++patched;
        } else if (at + 30 <= zip.size() && p[2] == 3 && p[3] == 4) {
            const quint16 nameLength = qFromLittleEndian<quint16>(p + 26);
            if (zip.mid(at + 30, nameLength) != member) continue;
            qToLittleEndian<quint32>(size, zip.data() + at + 22);
            ++patched;
        }
    }
    ASSERT_EQ(patched, 2);
}

// A member read row by row may be a gigabyte, but not one that packs a thousand times smaller
// than that, as zeros and repeated rows do and timetable text never does; and none past the
// bound of a streamed file. Both are judged before a byte is unpacked.
TEST_F(FareToolInput, AZipDeclaringAGibibyteMemberIsRefusedBeforeItIsUnpacked) {
    writeFeedZip(path("feed.zip"), smallFeed());
    QByteArray zip = read("feed.zip");
    declareSize(zip, "stop_times.txt", quint32(1) << 30);
    write("huge.zip", zip);
    const FareToolResult r = runFareTool(
        {"import-gtfs", path("huge.zip"), "--route", "R1", "--number", "7", "--out", m_dir.path()});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(
        r.err.startsWith(path("huge.zip") + ": stop_times.txt: 1073741824 bytes unpacked from "))
        << r.err.toStdString();
    EXPECT_TRUE(
        r.err.endsWith(" packed, more than 100 times as many, which no feed's text packs "
                       "to; nothing is imported\n"))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("7.hy3")));

    declareSize(zip, "stop_times.txt", quint32(7) << 29);  // 3.5 GiB
    write("huger.zip", zip);
    const FareToolResult past = runFareTool({"import-gtfs", path("huger.zip")});
    EXPECT_EQ(past.exit, faretool::kExitBadInput);
    EXPECT_EQ(past.err, path("huger.zip") +
                            ": stop_times.txt: 3758096384 bytes unpacked, more than the "
                            "2147483648 a feed's file may hold; nothing is imported\n");
}

TEST_F(FareToolInput, AZipMemberThatUnpacksBeyondItsDeclaredSizeIsRefused) {
    writeFeedZip(path("feed.zip"), smallFeed());
    QByteArray zip = read("feed.zip");
    declareSize(zip, "stop_times.txt", 40);
    write("short.zip", zip);
    const FareToolResult r = runFareTool({"import-gtfs", path("short.zip"), "--route", "R1",
                                          "--number", "7", "--out", m_dir.path()});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(r.err.startsWith(path("short.zip") + ": stop_times.txt: cannot read it"))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("7.hy3")));
}

// stop_times.txt of a trip of `rows` calls that repeat one row: a few kilobytes zipped.
QByteArray bomb(int rows) {
    QByteArray times = "trip_id,stop_id,stop_sequence,arrival_time,departure_time\n";
    times.reserve(rows * 40);
    for (int r = 0; r < rows; ++r)
        times += "T1,S1," + QByteArray::number(r) + ",08:00:00,08:00:00\n";
    return times;
}

struct BoundCase {
    const char* name;
    bool zip;
    GtfsFeedLimits limits;
    const char* err;  // the message, after "FEED: stop_times.txt: "
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class FeedBounds : public FareToolInput, public ::testing::WithParamInterface<BoundCase> {};

// A small bomb under small bounds shows each bound at work, in a zip and in a folder alike;
// the figures at the tool's own bounds are in docs/robustness.md.
TEST_P(FeedBounds, StopTheReadingAndNameTheBound) {
    FeedFiles files = smallFeed();
    files["stop_times.txt"] = bomb(200000);  // 6 MB of rows
    const QString feed = path(GetParam().zip ? "bomb.zip" : "bomb");
    if (GetParam().zip) {
        writeFeedZip(feed, files);
        EXPECT_LT(QFileInfo(feed).size(), 1 << 20);
    } else {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("bomb"));
        writeFeedFolder(feed, files);
    }
    GtfsFeed f(feed, GetParam().limits);
    try {
        f.table("routes.txt");
        f.table("stop_times.txt");
        ADD_FAILURE() << "no error";
    } catch (const GtfsError& e) {
        EXPECT_EQ(e.message(), feed + ": stop_times.txt: " + GetParam().err);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FeedBounds,
    ::testing::Values(
        BoundCase{"zip_file",
                  true,
                  {1 << 20, 1 << 30, 1 << 24},
                  "6088948 bytes unpacked, more than the 1048576 a feed's file may hold; nothing "
                  "is imported"},
        BoundCase{"folder_file",
                  false,
                  {1 << 20, 1 << 30, 1 << 24},
                  "6088948 bytes unpacked, more than the 1048576 a feed's file may hold; nothing "
                  "is imported"},
        BoundCase{"zip_total",
                  true,
                  {1 << 24, 6000000, 1 << 24},
                  "with it the feed's files come to more than the 6000000 bytes unpacked a feed "
                  "may hold; nothing is imported"},
        BoundCase{"folder_rows",
                  false,
                  {1 << 24, 1 << 30, 1000},
                  "more than 1000 rows after the header, more than a feed's file holds; nothing "
                  "is imported"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuardedMain, AnExceptionEndsTheToolWithALineAndExitCode1) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(guardedMain("fare-tool", []() -> int { throw std::bad_alloc(); }), 1);
    EXPECT_EQ(guardedMain("render-ticket", []() -> int { throw std::runtime_error("no font"); }),
              1);
    EXPECT_EQ(guardedMain("make-board-face", [] { return 0; }), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "fare-tool: stopped, out of memory\nrender-ticket: stopped by a fault: no font\n");
}

}  // namespace
