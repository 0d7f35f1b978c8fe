/*
 * Runs fare-tool's commands through runFareTool and judges them by exit code, standard output,
 * standard error and the files left behind. A test writes its input into a folder of its own,
 * passes the paths as arguments and reads back what the tool made. Expected bytes come from the
 * same encoders the other tests use, so the subject here is how the commands behave. A table at
 * the end sorts command lines into success, bad input and wrong usage.
 */
#include "faretool/faretoolcommands.h"

#include "fare/faredatafile.h"
#include "faretool/farecsv.h"
#include "faretoolrun.h"
#include "routefixtures.h"
#include "support/smallfilesystem.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FareToolRun : public ::testing::Test {
protected:
    using Result = FareToolResult;

    Result run(const QStringList& arguments) { return runFareTool(arguments); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // An ASSERT in a helper returns from the helper, not from the test. The file is closed, and
    // its bytes flushed, when it goes out of scope, before the tool opens it.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, so compare with bytes that are not empty or ask
    // QFile::exists.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // GoogleTest makes a new fixture for each test, so each has its own folder, removed with it.
    QTemporaryDir m_dir;
};

TEST_F(FareToolRun, PackThenDumpGivesTheSameCsvByteForByte) {
    const QByteArray csv = writeFareCsv(risingRoute(12));
    write("12.csv", csv);
    const Result packed = run({"pack", path("12.csv"), path("12.hy3")});
    ASSERT_EQ(packed.exit, faretool::kExitSuccess) << packed.err.toStdString();
    EXPECT_TRUE(packed.err.isEmpty());
    EXPECT_EQ(read("12.hy3"), encodeFareData(risingRoute(12)));

    const Result dumped = run({"dump", path("12.hy3")});
    EXPECT_EQ(dumped.exit, faretool::kExitSuccess);
    EXPECT_EQ(dumped.out, csv);
}

TEST_F(FareToolRun, BadCsvNamesFileLineAndColumnAndWritesNothing) {
    write("bad.csv", "StopName,TicketNo,Data1,Data2\n汐風駅前,1,0,0\n本町,2,百七十,0\n");
    const Result r = run({"pack", path("bad.csv"), path("bad.hy3")});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(r.err.startsWith(path("bad.csv") + ":3:3: Data1: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"百七十\" is not a whole number")));
    EXPECT_FALSE(QFile::exists(path("bad.hy3")));
}

// Packing onto a file system that is full: the tool says it cannot write the file, fails, and
// the fare file that was there stays as it was.
TEST_F(FareToolRun, PackOntoAFullFileSystemFailsAndKeepsTheOldFile) {
    write("12.csv", writeFareCsv(risingRoute(12)));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("full")));
    // The small file system has to be in place before the old fare file is written, since a mount
    // hides what its folder held.
    const SmallFileSystem fileSystem(path("full"), 64);
    if (!fileSystem.mounted())
        GTEST_SKIP() << "no small file system here: " << fileSystem.why().toStdString();
    // Three stops against the twelve being packed: the bytes differ, so a replaced or half-written
    // file would show.
    const QByteArray old = encodeFareData(risingRoute(3));
    write("full/12.hy3", old);
    // Filling comes after the old file is in, or there might be no room for it.
    ASSERT_TRUE(fileSystem.fill(QStringLiteral("filler")));

    const Result r = run({"pack", path("12.csv"), path("full/12.hy3")});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(r.err.startsWith(path("full/12.hy3") + ": cannot write it: "))
        << r.err.toStdString();
    EXPECT_EQ(read("full/12.hy3"), old);
}

TEST_F(FareToolRun, CheckReportsEachFindingUnderTheFileName) {
    std::vector<FareRow> rows = risingRoute(4);
    rows[3].Data[2] = 175;
    write("odd.hy3", encodeFareData(rows));
    write("good.hy3", encodeFareData(risingRoute(4)));

    const Result good = run({"check", path("good.hy3")});
    EXPECT_EQ(good.exit, faretool::kExitSuccess);
    EXPECT_TRUE(good.out.endsWith(path("good.hy3").toUtf8() + ": no findings\n"))
        << good.out.constData();

    // One file with findings decides the exit code, even when another has none.
    const Result both = run({"check", path("good.hy3"), path("odd.hy3")});
    EXPECT_EQ(both.exit, faretool::kExitBadInput);
    EXPECT_TRUE(both.out.contains(path("odd.hy3").toUtf8() +
                                  ": row 4 (停留所4), Data3: 175 is not a multiple of 10\n"))
        << both.out.constData();
    EXPECT_TRUE(both.out.endsWith(path("odd.hy3").toUtf8() + ": 1 finding\n"));
}

TEST_F(FareToolRun, DumpRefusesATruncatedFile) {
    // One byte short, so the last record is incomplete. Standard output has to stay empty, as a
    // partial CSV could be taken for a whole route.
    write("short.hy3", encodeFareData(risingRoute(3)).chopped(1));
    const Result r = run({"dump", path("short.hy3")});
    EXPECT_EQ(r.exit, faretool::kExitBadInput);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(path("short.hy3") + ": ")) << r.err.toStdString();
}

TEST_F(FareToolRun, HelpListsEveryCommandOfTheTable) {
    const Result r = run({"help"});
    EXPECT_EQ(r.exit, faretool::kExitSuccess);
    // The names come from the tool's own table, so a command added there without a line in the
    // help fails here.
    for (const faretool::Command& c : faretool::commands())
        EXPECT_TRUE(r.out.contains(QByteArray("fare-tool ") + c.name)) << c.name;
}

struct ExitCase {
    const char* name;
    QStringList arguments;  // "DIR/" stands for the test's folder
    int exit;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside FareToolRun's.
class Exits : public FareToolRun, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, TellUsageFromBadInputFromSuccess) {
    write("ok.csv", writeFareCsv(risingRoute(3)));
    write("ok.hy3", encodeFareData(risingRoute(3)));
    QStringList arguments;
    for (QString a : GetParam().arguments) arguments << a.replace("DIR/", m_dir.path() + u'/');
    const Result r = run(arguments);
    EXPECT_EQ(r.exit, GetParam().exit) << r.err.toStdString();
    if (r.exit != faretool::kExitSuccess) {
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// Usage errors are no command, an unknown one or a wrong number of arguments, whatever the files
// are: dump with ok.hy3 given twice is one. A proper command line whose file is absent, cannot be
// written or holds no fare data is bad input.
INSTANTIATE_TEST_SUITE_P(
    Table, Exits,
    ::testing::Values(
        ExitCase{"pack", {"pack", "DIR/ok.csv", "DIR/new.hy3"}, faretool::kExitSuccess},
        ExitCase{"dump", {"dump", "DIR/ok.hy3"}, faretool::kExitSuccess},
        ExitCase{"check", {"check", "DIR/ok.hy3"}, faretool::kExitSuccess},
        ExitCase{"long_help", {"--help"}, faretool::kExitSuccess},
        ExitCase{
            "pack_missing_input", {"pack", "DIR/none.csv", "DIR/new.hy3"}, faretool::kExitBadInput},
        ExitCase{"pack_into_missing_folder",
                 {"pack", "DIR/ok.csv", "DIR/none/new.hy3"},
                 faretool::kExitBadInput},
        ExitCase{"dump_a_csv", {"dump", "DIR/ok.csv"}, faretool::kExitBadInput},
        ExitCase{"check_missing_file", {"check", "DIR/none.hy3"}, faretool::kExitBadInput},
        ExitCase{"nothing", {}, faretool::kExitUsage},
        ExitCase{"unknown_command", {"unpack", "DIR/ok.hy3"}, faretool::kExitUsage},
        ExitCase{"pack_one_argument", {"pack", "DIR/ok.csv"}, faretool::kExitUsage},
        ExitCase{"dump_two_files", {"dump", "DIR/ok.hy3", "DIR/ok.hy3"}, faretool::kExitUsage},
        ExitCase{"check_no_file", {"check"}, faretool::kExitUsage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
