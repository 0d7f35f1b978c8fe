// Every tool and FB24 as a user runs them from a shell: --help and --version answer on
// standard output with exit 0, an option none of them takes is named with exit 2, messages
// start with the program's name and place a fault by file and line, and an output that cannot
// be written fails the run.
#include "platform/programversion.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <ostream>

namespace {

struct ToolRun {
    int exit = -1;
    QString out;
    QString err;
};

// The programs of the build, by the names the table uses.
QString programPath(const QString& name) {
    if (name == u"fare-tool") return QStringLiteral(FB24_FARE_TOOL);
    if (name == u"render-ticket") return QStringLiteral(FB24_RENDER_TICKET);
    if (name == u"speak-to-wav") return QStringLiteral(FB24_SPEAK_TO_WAV);
    if (name == u"make-board-face") return QStringLiteral(FB24_MAKE_BOARD_FACE);
    return QStringLiteral(FB24_PROGRAM);
}

// FB24 with no display it could open: were it to make its application object, let alone a
// window, it would end in Qt's fatal "could not connect to display".
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// As on a desktop: a runtime folder of the user's own, so Qt has nothing to warn about on
// standard error, which the tests read.
QProcessEnvironment offscreen() {
    static const QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return environment;
}

// stdoutFile: where standard output goes instead of being caught.
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                const QString& stdoutFile = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

struct ToolCase {
    const char* name;
    const char* program;
    QStringList command;  // the subcommand, if any
    const char* usage;    // how its usage lines start
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class EveryTool : public ::testing::TestWithParam<ToolCase> {
protected:
    ToolRun run(const QStringList& arguments) const {
        const QString name = QString::fromLatin1(GetParam().program);
        return runTool(programPath(name), GetParam().command + arguments,
                       name == u"FB24" ? withoutDisplay() : offscreen());
    }
};

TEST_P(EveryTool, AnswersHelpOnStandardOutput) {
    const ToolRun r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(GetParam().usage))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("--version")));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_P(EveryTool, AnswersVersionOnStandardOutput) {
    const ToolRun r = run({QStringLiteral("--version")});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QLatin1String(GetParam().program) + u' ' + QLatin1String(kProgramVersion) + u'\n');
}

TEST_P(EveryTool, NamesAnOptionItDoesNotTakeAndExits2) {
    const QString name = QString::fromLatin1(GetParam().program);
    const ToolRun r =
        runTool(programPath(name), GetParam().command + QStringList{QStringLiteral("--colour")},
                offscreen());
    EXPECT_EQ(r.exit, 2);
    const QString first = r.err.section(u'\n', 0, 0);
    EXPECT_TRUE(first.startsWith(name)) << r.err.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("--colour"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryTool,
    ::testing::Values(
        ToolCase{"fare_tool", "fare-tool", {}, "usage: fare-tool "},
        ToolCase{"fare_tool_pack", "fare-tool", {"pack"}, "usage: fare-tool pack "},
        ToolCase{"fare_tool_dump", "fare-tool", {"dump"}, "usage: fare-tool dump "},
        ToolCase{"fare_tool_check", "fare-tool", {"check"}, "usage: fare-tool check "},
        ToolCase{
            "fare_tool_import_gtfs", "fare-tool", {"import-gtfs"}, "usage: fare-tool import-gtfs "},
        ToolCase{"fare_tool_readings", "fare-tool", {"readings"}, "usage: fare-tool readings "},
        ToolCase{"fare_tool_help", "fare-tool", {"help"}, "usage: fare-tool help"},
        ToolCase{"render_ticket", "render-ticket", {}, "使い方: render-ticket "},
        ToolCase{"speak_to_wav", "speak-to-wav", {}, "usage: speak-to-wav "},
        ToolCase{"make_board_face", "make-board-face", {}, "usage: make-board-face "},
        ToolCase{"fb24", "FB24", {}, "使い方: FB24 "}),
    [](const auto& info) { return std::string(info.param.name); });

// --help and --version make nothing: run from a copy of the program in a folder of its own, no
// settings file, lock, view or speech folder appears, and no display was needed.
TEST(FB24CommandLine, HelpAndVersionMakeNoFileAndNeedNoDisplay) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("FB24"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FB24_PROGRAM), copy));
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        const ToolRun r = runTool(copy, {option}, environment);
        EXPECT_EQ(r.exit, 0) << option.toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("FB24"), QStringLiteral("tmp")}));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).isEmpty());
}

// Each value render-ticket is given is one the board could pass, or it is refused, named, and
// no picture is written.
struct RefusedValue {
    const char* name;
    QStringList arguments;
    const char* err;
};
void PrintTo(const RefusedValue& c, std::ostream* os) { *os << c.name; }

class RenderTicketValues : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(RenderTicketValues, AreRefusedWithExit2) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("t.png"));
    const ToolRun r =
        runTool(programPath(QStringLiteral("render-ticket")),
                QStringList{QStringLiteral(FB24_SAMPLES_DIR "/plugins/seiriken-simple.4SP"), out} +
                    GetParam().arguments,
                offscreen());
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err.section(u'\n', 0, 0), QString::fromUtf8(GetParam().err));
    EXPECT_FALSE(QFile::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderTicketValues,
    ::testing::Values(
        RefusedValue{"ticket_not_a_number",
                     {"--ticket", "abc"},
                     "render-ticket: --ticket: 「abc」は整数ではありません"},
        RefusedValue{"ticket_past_16_bits",
                     {"--ticket", "99999"},
                     "render-ticket: --ticket: 99999 は -32768 ～ 32767 の範囲にありません"},
        RefusedValue{"row_past_the_table",
                     {"--row", "40000"},
                     "render-ticket: --row: 40000 は 1 ～ 301 の範囲にありません"},
        RefusedValue{"scale_zero",
                     {"--scale", "0"},
                     "render-ticket: --scale: 0 は 1 ～ 8 の範囲にありません"},
        RefusedValue{"route_past_the_keypad",
                     {"--route=100000"},
                     "render-ticket: --route: 100000 は 0 ～ 99999 の範囲にありません"},
        RefusedValue{"three_files", {"extra"}, "render-ticket: 「extra」は余分な引数です"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTicketCommandLine, AFaultIsNamedByTheFileItIsIn) {
    QTemporaryDir dir;
    const QString plugin = dir.filePath(QStringLiteral("bad.4SP"));
    {
        QFile file(plugin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\n  \"format\": \"fb24-ticket-plugin\",\n  oops\n}\n");
    }
    const ToolRun r = runTool(programPath(QStringLiteral("render-ticket")),
                              {plugin, dir.filePath(QStringLiteral("t.png"))}, offscreen());
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("render-ticket: ") + plugin +
                                 QStringLiteral(": JSON として読めません（3 行 ")))
        << r.err.toStdString();
}

// A fault in a CSV is placed as FILE:LINE:COLUMN after the program's name, as compilers do,
// so an editor can jump to it.
TEST(FareToolCommandLine, AFaultInACsvIsPlacedByFileLineAndColumn) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("bad.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("StopName,TicketNo,Data1\n汐風駅前,1,百七十\n");
    }
    const ToolRun r = runTool(
        programPath(QStringLiteral("fare-tool")),
        {QStringLiteral("pack"), csv, dir.filePath(QStringLiteral("bad.hy3"))}, offscreen());
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err, QStringLiteral("fare-tool: ") + csv +
                         QStringLiteral(":2:3: Data1: \"百七十\" is not a whole number\n"));
}

// "-" is standard input for a file read and standard output for a file written: a pack and a
// dump through pipes give the samples' own files byte for byte.
TEST(FareToolCommandLine, DashIsStandardInputAndOutput) {
    const auto piped = [](const QStringList& arguments, const QString& input) {
        QProcess process;
        process.setProcessEnvironment(offscreen());
        process.setStandardInputFile(input);
        process.start(programPath(QStringLiteral("fare-tool")), arguments);
        process.waitForFinished(120000);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    const auto sample = [](const char* name) {
        QFile file(QStringLiteral(FB24_SAMPLES_DIR "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(piped({"pack", "-", "-"}, QStringLiteral(FB24_SAMPLES_DIR "/0.csv")),
              sample("0.hy3"));
    EXPECT_EQ(piped({"dump", "-"}, QStringLiteral(FB24_SAMPLES_DIR "/0.hy3")), sample("0.csv"));
}

// Standard output on a full device: every tool that prints finds out and fails, naming it.
struct FullOutputCase {
    const char* name;
    const char* program;
    QStringList arguments;  // "SAMPLES/" stands for the samples' folder
    const char* err;        // standard error's last line
};
void PrintTo(const FullOutputCase& c, std::ostream* os) { *os << c.name; }

class FullStandardOutput : public ::testing::TestWithParam<FullOutputCase> {};

TEST_P(FullStandardOutput, FailsTheRunNamingIt) {
    QStringList arguments;
    for (QString a : GetParam().arguments)
        arguments << a.replace(QStringLiteral("SAMPLES/"), QStringLiteral(FB24_SAMPLES_DIR "/"));
    const ToolRun r = runTool(programPath(QString::fromLatin1(GetParam().program)), arguments,
                              offscreen(), QStringLiteral("/dev/full"));
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.trimmed().section(u'\n', -1), QString::fromUtf8(GetParam().err))
        << r.err.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullStandardOutput,
    ::testing::Values(
        FullOutputCase{"fare_tool_dump",
                       "fare-tool",
                       {"dump", "SAMPLES/0.hy3"},
                       "fare-tool: standard output: cannot write it: No space left on device"},
        FullOutputCase{"fare_tool_check",
                       "fare-tool",
                       {"check", "SAMPLES/0.hy3"},
                       "fare-tool: standard output: cannot write it: No space left on device"},
        FullOutputCase{"fare_tool_help",
                       "fare-tool",
                       {"--help"},
                       "fare-tool: standard output: cannot write it: No space left on device"},
        FullOutputCase{"render_ticket_png",
                       "render-ticket",
                       {"SAMPLES/plugins/seiriken-simple.4SP", "-"},
                       "render-ticket: 標準出力: 書き込めません（No space left on device）"},
        FullOutputCase{"make_board_face",
                       "make-board-face",
                       {"-"},
                       "make-board-face: standard output: cannot write it: No space left on "
                       "device"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each tool that writes a file writes it through a link onto the link's target, leaves the
// link a link and a FIFO beside it as it was, and leaves no temporary file in either folder.
struct WriterCase {
    const char* name;
    const char* program;
    QStringList arguments;  // "SAMPLES/" the samples' folder, "OUT" the output
    const char* magic;      // how the written file starts
};
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class EveryWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(EveryWriter, WritesThroughALinkAndLeavesAFifoBeside) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/target"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString out = dir.filePath(QStringLiteral("out/file"));
    ASSERT_TRUE(QFile::link(target, out));
    for (const char* fifo : {"out/beside", "elsewhere/beside"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QLatin1String(fifo))).constData(), 0600),
                  0);
    QStringList arguments;
    for (QString a : GetParam().arguments)
        arguments << (a == u"OUT" ? out
                                  : a.replace(QStringLiteral("SAMPLES/"),
                                              QStringLiteral(FB24_SAMPLES_DIR "/")));
    const ToolRun r =
        runTool(programPath(QString::fromLatin1(GetParam().program)), arguments, offscreen());
    if (r.err.contains(QStringLiteral("is not installed"))) GTEST_SKIP() << r.err.toStdString();
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(out).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_NE(content, QByteArray("old"));
    EXPECT_TRUE(content.startsWith(GetParam().magic));
    for (const char* folder : {"out", "elsewhere"}) {
        const QDir d(dir.filePath(QLatin1String(folder)));
        EXPECT_EQ(d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("beside"),
                               QLatin1String(qstrcmp(folder, "out") == 0 ? "file" : "target")}));
        struct stat info {};
        ASSERT_EQ(
            ::lstat(QFile::encodeName(d.filePath(QStringLiteral("beside"))).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryWriter,
    ::testing::Values(
        WriterCase{"fare_tool_pack", "fare-tool", {"pack", "SAMPLES/0.csv", "OUT"}, ""},
        WriterCase{"render_ticket",
                   "render-ticket",
                   {"SAMPLES/plugins/seiriken-simple.4SP", "OUT"},
                   "\x89PNG"},
        WriterCase{"make_board_face", "make-board-face", {"OUT"}, "\x89PNG"},
        WriterCase{"speak_to_wav", "speak-to-wav", {"次は、市役所前です。", "OUT"}, "RIFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// speak-to-wav says why it wrote nothing, and leaves no file behind.
TEST(SpeakToWavCommandLine, SaysWhyItWroteNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("line.wav"));
    const QString program = programPath(QStringLiteral("speak-to-wav"));
    const ToolRun blank = runTool(program, {QStringLiteral("  "), out}, offscreen());
    EXPECT_EQ(blank.exit, 1);
    EXPECT_EQ(blank.err, QStringLiteral("speak-to-wav: the text has nothing to say; ") + out +
                             QStringLiteral(" was not written\n"));
    const ToolRun full =
        runTool(program, {QStringLiteral("次は、市役所前です。"), QStringLiteral("/dev/full")},
                offscreen());
    if (full.err.contains(QStringLiteral("is not installed")))
        GTEST_SKIP() << full.err.toStdString();
    EXPECT_EQ(full.exit, 1);
    EXPECT_EQ(full.err, QStringLiteral(
                            "speak-to-wav: /dev/full: cannot write it: No space left on device\n"));
    const ToolRun missing = runTool(program, {QStringLiteral("次は")}, offscreen());
    EXPECT_EQ(missing.exit, 2);
    EXPECT_TRUE(
        missing.err.startsWith(QStringLiteral("speak-to-wav: TEXT and OUT.wav are needed\n")))
        << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
