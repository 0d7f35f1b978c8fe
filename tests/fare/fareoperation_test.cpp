#include "fare/fareoperation.h"

#include "fare/faredatafile.h"
#include "support/soundlog.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <functional>
#include <ostream>
#include <thread>

namespace {

// Records what the operation does to the board and panel, in order.
class FakeHost final : public FareOperationHost, public FareBoard {
public:
    FareSettings settings;
    std::array<DigitValue, 25> cells{};
    QStringList events;  // a log of everything shown, played and asked
    QString stopName;
    bool steppingEnabled = false;
    QStringList messages;
    QStringList tapes;
    QDate day{2026, 4, 1};
    int ticketsDrawn = 0;
    TicketRequest lastTicket;

    FareSettings fareSettings() const override { return settings; }
    void setCellValue(int cell, const DigitValue& value) override { cells[size_t(cell)] = value; }
    void resetCell(int cell, bool lit) override {
        cells[size_t(cell)] = lit ? DigitValue(QStringLiteral("888")) : DigitValue(QString());
        if (cell == 24) events << (lit ? "cells lit" : "cells blank");
    }
    void setStopName(const QString& name) override {
        stopName = name;
        events << "name " + name;
    }
    void showTicket(const TicketRequest* ticket) override {
        events << (ticket ? "ticket" : "preview cleared");
        if (ticket) {
            ++ticketsDrawn;
            lastTicket = *ticket;
        }
    }
    void setSteppingEnabled(bool enabled) override { steppingEnabled = enabled; }
    void loadTape(const QString& folder, const QString& stem) override { tapes << folder + stem; }
    void showMessage(const QString& text) override {
        messages << text;
        events << "message";
    }
    void processPendingMessages() override { events << "repaint"; }
    void pause(int ms) override {
        events << QStringLiteral("pause %1 with cell1=%2").arg(ms).arg(cells[1].text());
        if (duringPause) duringPause();
    }
    void handleHeldInput() override {
        events << "held input";
        if (heldInput) heldInput();
    }
    // What the user does while the pause runs, and what reaches the handlers after it.
    std::function<void()> duringPause, heldInput;
    QDate today() const override { return day; }
    QTime now() const override { return QTime(9, 5, 7); }
    // The rest of the board is not the operation's business.
    void setScroll(int16_t, int32_t) override {}
    void setClockRunning(bool) override {}
    void blankClock() override {}
    void ApplyBacklight(int, const BacklightSettings&) override {}
    void setBoardTitle(const QString&) override {}
    void setBoardEnabled(bool) override {}
    void DeleteRgn() override {}
    void closeBoard() override {}
};

FareRow stop(const QString& name, int16_t ticket, int16_t base) {
    FareRow row;
    row.StopName = name;
    row.TicketNo = ticket;
    for (int k = 1; k <= 24; ++k) row.Data[size_t(k - 1)] = int16_t(base + 10 * k);
    return row;
}

class FareOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        host.settings.fareDataDir = dir.path();
        host.settings.broadcastDataDir = dir.path();
        sounds.onSound = [this](const QString& sound) { host.events << "sound " + sound; };
    }
    void writeRoute(const QString& stem, int rows) {
        std::vector<FareRow> route;
        for (int r = 1; r <= rows; ++r)
            route.push_back(stop(QStringLiteral("停留所%1").arg(r), int16_t(r), int16_t(r * 100)));
        writeFile(stem + ".hy3", encodeFareData(route));
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    FakeHost host;
    SoundLog sounds;
    PanelState state;
    FareTable table;
    FareOperation op{host, host, state, table};
};

TEST_F(FareOperationTest, RouteSettingRunsTheResetDisplayThenShowsTheSection) {
    writeRoute("12", 5);
    host.settings.soundRouteSet = sounds.file("route.wav");
    op.RouteSetting("00012", "2");
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(state.RouteNumber, QStringLiteral("00012"));
    EXPECT_EQ(state.RowCount, 5);
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_TRUE(host.steppingEnabled);
    EXPECT_EQ(state.TicketDate, QStringLiteral("04-01-2026"));
    EXPECT_EQ(host.stopName, QStringLiteral("停留所2"));
    EXPECT_EQ(host.cells[1], DigitValue(int16_t(0)));  // below the section: the zero of reset
    EXPECT_EQ(host.cells[2], DigitValue(int16_t(220)));
    EXPECT_EQ(host.events, (QStringList{"sound route.wav S1 0", "name 系統選別中", "cells lit",
                                        "repaint", "pause 3000 with cell1=888", "preview cleared",
                                        "repaint", "name 停留所2"}));
    EXPECT_EQ(host.tapes, QStringList{withTrailingSeparator(dir.path()) + "12"});
}

// Each press of リセット queued a three-second setting of its own: 200 presses held the board for
// ten minutes. Presses while a setting runs (in its pause, or held back until its end) are one
// further setting, with the texts as they stand when it begins.
TEST_F(FareOperationTest, PressesOfResetWhileASettingRunsAreOneFurtherSettingAtMost) {
    writeRoute("12", 5);
    writeRoute("3", 4);
    RouteInput typed{"12", "2"};
    const auto frame = [&] { return typed; };
    int pauses = 0;
    bool runningInPause = false;
    host.duringPause = [&] {
        ++pauses;
        runningInPause = op.routeSettingRunning();
        if (pauses > 1) return;
        for (int i = 0; i < 10; ++i) op.pressReset(frame);
        typed = {"3", "1"};  // typed after the presses: the further setting takes it
    };
    host.heldInput = [&] {
        if (pauses == 1)
            for (int i = 0; i < 190; ++i) op.pressReset(frame);
    };
    op.pressReset(frame);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(runningInPause);
    EXPECT_FALSE(op.routeSettingRunning());
    EXPECT_EQ(state.RouteNumber, QStringLiteral("3"));
    EXPECT_EQ(state.RowCount, 4);
    EXPECT_EQ(host.events.filter("held input").size(), 2);
    // Once the settings are over, a press is a setting of its own again.
    op.pressReset(frame);
    EXPECT_EQ(pauses, 3);
}

// A refused setting holds nothing: presses made while its message was up (none can be: the
// box is modal) or after it set the route as usual.
TEST_F(FareOperationTest, APressAfterARefusedSettingSetsTheRoute) {
    writeRoute("12", 5);
    op.pressReset([] { return RouteInput{"99", "1"}; });
    EXPECT_EQ(host.messages, QStringList{"指定した系統のデータがありません..."});
    EXPECT_FALSE(op.routeSettingRunning());
    op.pressReset([] { return RouteInput{"12", "1"}; });
    EXPECT_EQ(state.RowCount, 5);
}

TEST_F(FareOperationTest, ListsAndKeypadLoadTheSameFile) {
    writeRoute("12", 3);
    host.settings.display.routeNumber = {true, 23};
    op.RouteSetting("12", "1");
    EXPECT_EQ(host.cells[24], DigitValue(QStringLiteral("12")));
    op.RouteSetting("00012", "1");
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(host.cells[24], DigitValue(QStringLiteral("00012")));
}

struct Refusal {
    const char* name;
    int rows;          // rows in the file; -1 for none
    QByteArray bytes;  // used instead when not empty
    const char* section;
    const char16_t* message;
};

class RefusedRoutes : public FareOperationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRoutes, KeepThePreviousRouteSteppable) {
    writeRoute("3", 8);
    op.RouteSetting("3", "7");
    ASSERT_TRUE(host.messages.isEmpty());
    const auto cellsBefore = host.cells;
    host.events.clear();

    const Refusal& c = GetParam();
    if (!c.bytes.isEmpty())
        writeFile("9.hy3", c.bytes);
    else if (c.rows >= 0)
        writeRoute("9", c.rows);
    op.RouteSetting("9", c.section);

    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], QString::fromUtf16(c.message));
    EXPECT_EQ(state.RowCount, 8);
    EXPECT_EQ(state.CurrentRow, 6);
    EXPECT_EQ(host.cells, cellsBefore);
    EXPECT_EQ(table.row(8).StopName, QStringLiteral("停留所8"));
    EXPECT_EQ(host.tapes.last(), withTrailingSeparator(dir.path()) + "9");  // reloaded anyway
    op.Step(1);
    EXPECT_EQ(host.stopName, QStringLiteral("停留所8"));
}

QByteArray countOnly(int16_t n) {
    QByteArray b(2, '\0');
    b[0] = char(n & 0xFF);
    b[1] = char((n >> 8) & 0xFF);
    return b;
}

QByteArray truncatedRoute() {
    std::vector<FareRow> rows{stop("A", 1, 0), stop("B", 2, 0)};
    QByteArray b = encodeFareData(rows);
    b.chop(10);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRoutes,
    ::testing::Values(
        Refusal{"missing", -1, {}, "1", u"指定した系統のデータがありません..."},
        Refusal{"no_rows", -1, countOnly(0), "1",
                u"指定した系統はデータの数が0(未登録)の可能性があります..."},
        Refusal{
            "section_equals_rows",
            5,
            {},
            "5",
            u"指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."},
        Refusal{
            "negative_count", -1, countOnly(-3), "1",
            u"指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."},
        Refusal{"above_301", -1, countOnly(302), "1", u"インデックスが有効範囲にありません。"},
        Refusal{"truncated", -1, truncatedRoute(), "1",
                u"ファイルの終わりを超えて入力しようとしました。"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a refused route (a typo in the route or the section) a step shows the next row of the
// route that is loaded, exactly as if the refused setting had never been tried: its section's
// cells, its route number in the information cell.
TEST_F(FareOperationTest, ARefusedRouteThenAStepShowsTheLoadedRoutesNextRow) {
    writeRoute("3", 8);
    writeRoute("4", 6);
    host.settings.display.routeNumber = {true, 23};
    host.settings.display.stopOrder = {true, 0};

    FakeHost untouchedHost;
    untouchedHost.settings = host.settings;
    PanelState untouchedState;
    FareTable untouchedTable;
    FareOperation untouched{untouchedHost, untouchedHost, untouchedState, untouchedTable};
    untouched.RouteSetting("3", "2");
    untouched.Step(1);
    ASSERT_TRUE(untouchedHost.messages.isEmpty());

    struct Typo {
        const char* route;
        const char* section;
    };
    for (const Typo t : {Typo{"9", "5"}, Typo{"4", "6"}, Typo{"00009", "1"}}) {
        SCOPED_TRACE(std::string(t.route) + "-" + t.section);
        host.cells = {};
        op.RouteSetting("3", "2");
        op.RouteSetting(t.route, t.section);
        ASSERT_EQ(host.messages.size(), 1);
        host.messages.clear();
        EXPECT_EQ(state.RouteNumber, QStringLiteral("3"));
        EXPECT_EQ(state.SectionNumber, 2);
        op.Step(1);
        EXPECT_EQ(host.stopName, QStringLiteral("停留所3"));
        EXPECT_EQ(host.cells, untouchedHost.cells);
    }
}

TEST_F(FareOperationTest, MissingFolderReportsThePath) {
    host.settings.fareDataDir = dir.filePath("nowhere");
    op.RouteSetting("1", "1");
    EXPECT_EQ(host.messages, QStringList{"パスが見つかりません。"});
}

TEST_F(FareOperationTest, FiveRowsSectionFourShowsRowFourAndStepsToFive) {
    writeRoute("5", 5);
    op.RouteSetting("5", "4");
    EXPECT_EQ(host.stopName, QStringLiteral("停留所4"));
    op.Step(1);
    EXPECT_EQ(host.stopName, QStringLiteral("停留所5"));
    host.events.clear();
    op.Step(1);  // the last row: nothing at all
    EXPECT_TRUE(host.events.isEmpty());
}

TEST_F(FareOperationTest, SectionFiveKeepsTheFirstFourCellsWhileStepping) {
    writeRoute("1", 10);
    op.RouteSetting("1", "5");
    for (int i = 0; i < 3; ++i) op.Step(1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(host.cells[size_t(c)], DigitValue(int16_t(0)));
    EXPECT_EQ(host.cells[5], DigitValue(int16_t(850)));  // row 8: 800 + 50
}

TEST_F(FareOperationTest, StepsBeforeAnyRouteDoNothing) {
    op.Step(1);
    op.Step(0);
    EXPECT_TRUE(host.events.isEmpty());
}

TEST_F(FareOperationTest, StepSoundAlwaysAndSync) {
    writeRoute("1", 3);
    op.RouteSetting("1", "1");
    host.settings.soundStep = sounds.file("step.wav");
    host.settings.stepSoundSync = true;
    host.events.clear();
    op.Step(1);
    EXPECT_EQ(host.events.first(), QStringLiteral("sound step.wav S2 -1"));
    host.events.clear();
    op.Step(0);
    op.Step(0);  // the first row: silent
    EXPECT_EQ(host.events.count(QStringLiteral("sound step.wav S2 -1")), 1);
}

TEST_F(FareOperationTest, StepSoundByTheColumnOfTheRowReached) {
    std::vector<FareRow> route(4);
    const int16_t column30[] = {1, 3, 0, 4};
    for (int r = 0; r < 4; ++r) {
        route[size_t(r)].StopName = QStringLiteral("S%1").arg(r + 1);
        route[size_t(r)].Data[29] = column30[r];
    }
    writeFile("2.hy3", encodeFareData(route));
    host.settings.stepSoundMode = StepSoundMode::ByColumn;
    host.settings.stepSoundColumn = 29;
    host.settings.soundStep1 = sounds.file("one.wav");
    host.settings.soundStep3 = sounds.file("three.wav");
    op.RouteSetting("2", "1");
    QStringList played;
    for (int i = 0; i < 3; ++i) {
        host.events.clear();
        op.Step(1);
        played << host.events.filter(QStringLiteral("sound")).join(u'|');
    }
    EXPECT_EQ(played, (QStringList{"sound three.wav S2 0", "", ""}));
}

TEST_F(FareOperationTest, DisplayClearAndReleaseShowTheSameRow) {
    writeRoute("1", 10);
    host.settings.display.stopOrder = {true, 0};
    op.RouteSetting("1", "7");
    op.DisplayClear(true);
    EXPECT_EQ(host.stopName, QString());
    EXPECT_EQ(host.cells[10], DigitValue(QString()));
    op.DisplayClear(false);
    EXPECT_EQ(host.stopName, QStringLiteral("停留所7"));
    EXPECT_EQ(host.cells[1], DigitValue(int16_t(7)));
}

TEST_F(FareOperationTest, TicketPreviewFollowsTheDateMode) {
    writeRoute("12", 3);
    host.settings.useSeirikenPreview = true;
    host.settings.seirikenPluginPath = "/p/a.4SP";
    host.settings.dateMode = DateMode::Hold;
    op.RouteSetting("00012", "1");
    EXPECT_EQ(host.lastTicket.dateText, QStringLiteral("04-01-2026"));
    EXPECT_EQ(host.lastTicket.routeNumber, 12);
    EXPECT_EQ(host.lastTicket.timeText, QStringLiteral("09:05:07"));
    host.day = QDate(2026, 4, 2);  // past midnight
    op.Step(1);
    EXPECT_EQ(host.lastTicket.dateText, QStringLiteral("04-01-2026"));
    EXPECT_EQ(host.lastTicket.row, 2);
    EXPECT_EQ(host.lastTicket.stopName, QStringLiteral("停留所2"));
    host.settings.dateMode = DateMode::Update;
    op.Step(1);
    EXPECT_EQ(host.lastTicket.dateText, QStringLiteral("04-02-2026"));
    host.settings.dateMode = DateMode::Fixed;
    host.settings.fixedDate = "2027/01/05";
    op.Step(0);
    EXPECT_EQ(host.lastTicket.dateText, QStringLiteral("2027/01/05"));
}

// The options dialog's OK draws the ticket again with the plug-in now chosen: only the
// preview, for the row on show, and nothing before a route is set.
TEST_F(FareOperationTest, RedrawTicketDrawsTheRowOnShowAndNothingElse) {
    writeRoute("12", 5);
    host.settings.useSeirikenPreview = true;
    op.RedrawTicket();
    EXPECT_TRUE(host.events.isEmpty());

    op.RouteSetting("12", "3");
    op.Step(1);
    host.events.clear();
    host.settings.seirikenPluginPath = "/p/new.4SP";
    op.RedrawTicket();
    EXPECT_EQ(host.events, QStringList{"ticket"});
    EXPECT_EQ(host.lastTicket.pluginPath, QStringLiteral("/p/new.4SP"));
    EXPECT_EQ(host.lastTicket.row, 4);
    EXPECT_EQ(host.lastTicket.stopName, QStringLiteral("停留所4"));
    EXPECT_EQ(state.CurrentRow, 3);

    host.settings.useSeirikenPreview = false;
    op.RedrawTicket();
    EXPECT_EQ(host.events.last(), QStringLiteral("preview cleared"));
}

// Fare files that exist but cannot be read. Each is refused with the description of its
// error, and the route loaded before stays on the board and can still be stepped.
struct UnreadableFile {
    const char* name;
    std::function<void(const QString& path)> make;
    bool asAnotherUser;  // only an ordinary user is stopped by the file's permissions
    const char16_t* message;
};
void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

class UnreadableRoutes : public FareOperationTest,
                         public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(UnreadableRoutes, AreRefusedWithTheirErrorAndKeepThePreviousRoute) {
    writeRoute("3", 8);
    op.RouteSetting("3", "7");
    ASSERT_TRUE(host.messages.isEmpty());
    const QString path = dir.filePath("9.hy3");
    GetParam().make(path);

    // The outcome as text, so that it can come back from a child process.
    const auto attempt = [&] {
        const auto cellsBefore = host.cells;
        op.RouteSetting("9", "1");
        QStringList outcome{host.messages.join(u'|'), QString::number(state.RowCount),
                            QString::number(state.CurrentRow), table.row(8).StopName,
                            host.cells == cellsBefore ? "cells kept" : "cells changed"};
        op.Step(1);
        outcome << host.stopName;
        return outcome.join(u'|').toUtf8();
    };
    std::optional<QByteArray> outcome;
    if (GetParam().asAnotherUser) {
        // The other user must be able to reach the file to be refused by its permissions.
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        outcome = runUnprivileged(attempt);
    } else {
        outcome = attempt();
    }
    ASSERT_TRUE(outcome.has_value());
    const QStringList expected{
        QString::fromUtf16(GetParam().message), "8", "6", "停留所8", "cells kept", "停留所8"};
    EXPECT_EQ(outcome->toStdString(), expected.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableRoutes,
    ::testing::Values(
        UnreadableFile{"folder_in_its_place",
                       [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, false,
                       u"パス/ファイル アクセス エラーです。"},
        UnreadableFile{"no_read_permission",
                       [](const QString& p) {
                           QFile f(p);
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           f.write(encodeFareData({stop("A", 1, 0), stop("B", 2, 0)}));
                           ASSERT_TRUE(f.setPermissions({}));
                       },
                       true, u"パス/ファイル アクセス エラーです。"},
        // Opens, and then every read fails with EIO: the process's own memory read at
        // address 0, which is never mapped.
        UnreadableFile{"read_fails",
                       [](const QString& p) { ASSERT_TRUE(QFile::link("/proc/self/mem", p)); },
                       false, u"デバイス I/O エラーです。"},
        // Opening a pipe waits for a writer: the route setting would hang for good.
        UnreadableFile{
            "pipe_in_its_place",
            [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
            false, u"パス/ファイル アクセス エラーです。"},
        UnreadableFile{"link_to_a_device",
                       [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, false,
                       u"パス/ファイル アクセス エラーです。"},
        // Not a missing route: the file is there, its links lead nowhere but round.
        UnreadableFile{"link_loop",
                       [](const QString& p) {
                           ASSERT_TRUE(QFile::link(p + ".b", p));
                           ASSERT_TRUE(QFile::link(p, p + ".b"));
                       },
                       false, u"パス/ファイル アクセス エラーです。（リンクが循環しています）"}),
    [](const auto& info) { return std::string(info.param.name); });

// The route setting opens the file once, and what it has opened it reads whole, whatever
// happens to the name meanwhile. A permission watch (fanotify) on the file holds the route
// setting's open until the test answers it: the test takes the name away first, then lets the
// open go on. Where such a watch is not permitted the test is skipped.
TEST_F(FareOperationTest, AFileThatVanishesOnceOpenIsStillReadWhole) {
    writeRoute("3", 8);
    op.RouteSetting("3", "7");
    const QString path = dir.filePath("9.hy3");
    const QByteArray name = QFile::encodeName(path);
    writeFile("9.hy3", encodeFareData({stop("甲", 1, 500), stop("乙", 2, 600)}));
    const int watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (watch < 0) GTEST_SKIP() << "no permission watch here: " << strerror(errno);
    if (fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, name.constData()) != 0) {
        close(watch);
        GTEST_SKIP() << "no permission watch here: " << strerror(errno);
    }
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    bool vanished = false;
    std::thread answerer([&] {
        pollfd wait[2] = {{watch, POLLIN, 0}, {done[0], POLLIN, 0}};
        if (poll(wait, 2, -1) <= 0 || !(wait[0].revents & POLLIN)) return;
        fanotify_event_metadata event{};
        if (read(watch, &event, sizeof event) < ssize_t(sizeof event)) return;
        if (event.mask & FAN_OPEN_PERM) vanished = unlink(name.constData()) == 0;
        const fanotify_response answer{event.fd, FAN_ALLOW};
        if (write(watch, &answer, sizeof answer) != sizeof answer) vanished = false;
        if (event.fd >= 0) close(event.fd);
    });
    op.RouteSetting("9", "1");
    // Had the route setting not opened the file, this lets the answerer go.
    EXPECT_EQ(write(done[1], "x", 1), 1);
    answerer.join();
    close(done[0]);
    close(done[1]);
    close(watch);
    ASSERT_TRUE(vanished);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(state.RowCount, 2);
    EXPECT_EQ(host.stopName, QStringLiteral("甲"));
    EXPECT_EQ(table.row(2).StopName, QStringLiteral("乙"));
    EXPECT_EQ(table.row(3).StopName, QString());  // the old route's rows are gone
    op.Step(1);
    EXPECT_EQ(host.cells[1], DigitValue(int16_t(610)));
}

}  // namespace
