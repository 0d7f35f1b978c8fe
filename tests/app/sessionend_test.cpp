// The ends of a session that leave no time to ask, sent to the running program: SIGTERM,
// SIGHUP and SIGINT (logout, shutdown, Ctrl+C), the session manager's end. Each is the
// confirmed quit without its question. The real FB24 runs here on the offscreen platform,
// copied into a folder of the test's own, where it keeps its settings beside itself.
#include "app/guardedrun.h"
#include "app/program.h"
#include "settings/inicodec.h"
#include "settings/settingsfile.h"
#include "support/childprogram.h"
#include "support/scripteddialogs.h"
#include "support/settingslayout.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString kQuitQuestion = QStringLiteral("トゥルミナを終了しますか？");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The real FB24 in `folder` (bytes, any encoding): linked there where it can be, copied where
// not, so that the folder it finds itself in is that one.
QByteArray placeProgram(const QByteArray& folder) {
    const QByteArray exe = folder + "/FB24";
    if (link(FB24_EXECUTABLE, exe.constData()) == 0) return exe;
    QFile original(QStringLiteral(FB24_EXECUTABLE));
    if (!original.open(QIODevice::ReadOnly)) return {};
    const int fd = open(exe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0755);
    if (fd < 0) return {};
    const QByteArray bytes = original.readAll();
    const bool whole = write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    close(fd);
    return whole ? exe : QByteArray();
}

bool speechFolderLeft(const QTemporaryDir& dir) {
    return !QDir(dir.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

// Unpacked from a Windows archive, a folder keeps its name's Shift_JIS bytes (運賃). Before, the
// program there lost its name and its folder: it never read the settings beside it, and root
// wrote /.in4 and /.in4.lock. Now it reads them and its end writes them back.
TEST(SessionEnd, AFolderNamedInShiftJisKeepsTheSettingsBesideTheProgram) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/sj-\x89\x5e\x92\xc0";
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    const QByteArray exe = placeProgram(folder);
    ASSERT_FALSE(exe.isEmpty());
    const QByteArray settings = folder + "/FB24.in4";
    const QByteArray laid = laySampleFile();
    {
        const int fd = open(settings.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, laid.constData(), size_t(laid.size())), laid.size());
        close(fd);
    }
    struct stat before {};
    ASSERT_EQ(stat(settings.constData(), &before), 0);
    const bool rootHadOne = QFileInfo::exists("/.in4") || QFileInfo::exists("/.in4.lock");

    ChildProgram child(dir, exe, {});
    ASSERT_TRUE(child.started());
    const QByteArray lock = settings + ".lock";
    struct stat info {};
    ASSERT_TRUE(waitUntil([&] { return stat(lock.constData(), &info) == 0; }))
        << child.err().constData();
    child.signal(SIGTERM);
    const std::optional<int> status = child.ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit 143") << child.err().constData();

    // Read, and written back: the same bytes in a file of its own.
    struct stat after {};
    ASSERT_EQ(stat(settings.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    QFile saved;
    const int fd = open(settings.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(saved.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(saved.readAll(), laid);
    EXPECT_NE(stat(lock.constData(), &info), 0);
    if (!rootHadOne) {
        EXPECT_FALSE(QFileInfo::exists("/.in4"));
        EXPECT_FALSE(QFileInfo::exists("/.in4.lock"));
    }
    EXPECT_TRUE(
        QDir(dir.filePath("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

class EndSignal : public ::testing::TestWithParam<int> {};

// Each signal is the quit without the question: the settings saved, the lock given back, the
// speech engine's folder gone, and the process ends by the signal's exit code.
TEST_P(EndSignal, SavesReleasesAndEnds) {
    QTemporaryDir dir;
    const QByteArray exe = placeProgram(QFile::encodeName(dir.path()));
    ASSERT_FALSE(exe.isEmpty());
    const QString settings = dir.filePath("FB24.in4");
    ChildProgram child(dir, exe, {});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(settings + ".lock"); }));
    // Where Open JTalk is installed its engine keeps a folder of its own, made after the
    // board's first paint: the signal comes once it is there.
    if (QFileInfo::exists("/usr/bin/open_jtalk")) {
        ASSERT_TRUE(waitUntil([&] { return speechFolderLeft(dir); }));
    }
    child.signal(GetParam());
    const std::optional<int> status = child.ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit " + std::to_string(128 + GetParam()))
        << child.err().constData();
    EXPECT_EQ(QFileInfo(settings).size(), 392);  // a first run writes a whole file
    EXPECT_FALSE(QFileInfo::exists(settings + ".lock"));
    EXPECT_FALSE(speechFolderLeft(dir));
}

INSTANTIATE_TEST_SUITE_P(Table, EndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

class ChildRun : public ::testing::Test {
protected:
    void SetUp() override { putFile(settings(), old); }
    QString settings() const { return dir.filePath("FB24.in4"); }
    QString ready() const { return dir.filePath("ready"); }
    std::unique_ptr<ChildProgram> start(const std::vector<QByteArray>& options) {
        std::vector<QByteArray> args{QFile::encodeName(settings()), QFile::encodeName(ready())};
        args.insert(args.end(), options.begin(), options.end());
        auto child = std::make_unique<ChildProgram>(dir, FB24_PROGRAM_CHILD, args);
        return child;
    }
    int16_t storedSpeed() const {
        return int16_t(inicodec::decode(readAll(settings())).CtrlDataInfo.ScrollSpeed);
    }

    QTemporaryDir dir;
    const QByteArray old = laySampleFile();
    const int16_t oldSpeed = int16_t(inicodec::decode(old).CtrlDataInfo.ScrollSpeed);
};

// A change made in the run was lost to a logout; now the end saves it.
TEST_F(ChildRun, AChangeOfTheRunIsKeptWhenASignalEndsIt) {
    auto child = start({"--change"});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(ready()); }));
    child->signal(SIGTERM);
    const std::optional<int> status = child->ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit 143") << child->err().constData();
    EXPECT_EQ(storedSpeed(), oldSpeed + 1);
    EXPECT_EQ(child->out(), QByteArray());  // no box, no question
}

// A session manager ends the session with the application's quit event, which closes the
// windows: the panel asked its question of nobody and the program never ended.
TEST_F(ChildRun, TheSessionManagersEndQuitsWithoutTheQuestion) {
    auto child = start({"--change", "--quit-event"});
    const std::optional<int> status = child->ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit 0") << child->err().constData();
    EXPECT_FALSE(child->out().contains(kQuitQuestion.toUtf8()));
    EXPECT_EQ(storedSpeed(), oldSpeed + 1);
    EXPECT_FALSE(QFileInfo::exists(settings() + ".lock"));
}

// Qt sends the same quit event itself once the last window a user can close is closed (the
// board, by its window manager): that one still asks the question.
TEST_F(ChildRun, ClosingTheBoardStillAsksTheQuestion) {
    auto child = start({"--change", "--close-board"});
    const std::optional<int> status = child->ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit 0") << child->err().constData();
    EXPECT_EQ(child->out(), "box: " + kQuitQuestion.toUtf8() + "\n");
    EXPECT_EQ(storedSpeed(), oldSpeed + 1);
}

// A second signal while the first one's quit runs ends the process at once, as it stands:
// the old file stays whole, and the next start takes the lock over.
TEST_F(ChildRun, ASecondSignalEndsTheProgramAtOnce) {
    auto child = start({"--change", "--stop-in-save"});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(ready()); }));
    child->signal(SIGTERM);
    ASSERT_TRUE(child->stopped());  // inside the save, the new content not yet in place
    child->signal(SIGTERM);
    child->signal(SIGCONT);
    const std::optional<int> status = child->ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "signal 15");
    EXPECT_EQ(readAll(settings()), old);
    EXPECT_EQ(SettingsFile(settings()).lock(), SettingsFile::Lock::Held);
}

// An end that cannot finish (here a save that never returns) does not keep the process: once
// its grace is over it ends by the signal, the old file whole.
TEST_F(ChildRun, AnEndThatDoesNotFinishEndsByTheSignalOnceItsGraceIsOver) {
    auto child = start({"--change", "--hang-in-save"});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(ready()); }));
    child->signal(SIGINT);
    const std::optional<int> status = child->ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "signal 2");
    EXPECT_EQ(readAll(settings()), old);
}

struct Fault {
    const char* label;
    std::function<void()> fault;
    QString box;
};
void PrintTo(const Fault& c, std::ostream* os) { *os << c.label; }

class Faults : public ::testing::TestWithParam<Fault> {};

// What no handler caught ends the program with a box, exit code 1 and the lock given back;
// before, a std::bad_alloc aborted it and left the lock behind.
TEST_P(Faults, EndTheProgramWithABoxAndTheLockGivenBack) {
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    const QString settings = dir.filePath("FB24.in4");
    const int rc = guardedRun([&] {
        Program program(std::make_unique<SettingsFile>(settings));
        program.start();
        EXPECT_TRUE(QFileInfo::exists(settings + ".lock"));
        GetParam().fault();
        return 0;
    });
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, GetParam().box);
    EXPECT_EQ(dialogs.dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFileInfo::exists(settings + ".lock"));
    EXPECT_EQ(SettingsFile(settings).lock(), SettingsFile::Lock::Held);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Faults,
    ::testing::Values(
        Fault{"out_of_memory", [] { throw std::bad_alloc(); },
              QStringLiteral("メモリが足りなくなったため、トゥルミナを終了します。")},
        Fault{"another_exception", [] { throw std::runtime_error("vector::_M_range_check"); },
              QStringLiteral(
                  "思わぬ障害のため、トゥルミナを終了します。\r\n（vector::_M_range_check）")}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
