// The settings file through the whole program: read as the start-up's last step, written by
// the confirmed quit.
#include "app/program.h"

#include "app/mdliniio.h"

#include "board/boardview.h"
#include "board/form1.h"
#include "fare/panelstate.h"
#include "options/frmoption.h"
#include "options/optionshost.h"
#include "panel/descendingscrollbar.h"
#include "panel/frmctl.h"
#include "panel/storepanelsettings.h"
#include "platform/apperror.h"
#include "platform/regularfile.h"
#include "settings/inicodec.h"
#include "settings/settingsfile.h"
#include "settings/settingsstore.h"
#include "support/boardcontrols.h"
#include "support/failingsyncfile.h"
#include "support/halfwritingfile.h"
#include "support/optionscontrols.h"
#include "support/panelcontrols.h"
#include "support/scripteddialogs.h"
#include "support/settingslayout.h"
#include "support/smallfilesystem.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"
#include "widgets/stopname/fakescrollclock.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

namespace {

const QString kLoadModule = QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");
const QString kKeptLine =
    QStringLiteral("\r\n終了時の保存の前に、今の設定ファイルを FB24.in4.bak として残します。");
const QString kQuitQuestion = QStringLiteral("トゥルミナを終了しますか？");
// The box names the lock, so that the user knows what to remove where no copy runs after all.
QString anotherCopy(const QString& settingsPath) {
    return QStringLiteral(
               "同じ設定ファイルを使う別のトゥルミナが動いています。\r\n"
               "こちらで変えた設定は、終了しても保存されません。\r\n"
               "別のトゥルミナが動いていないときは、%1.lock を削除してください。")
        .arg(settingsPath);
}

QString emptyText(Setting) { return {}; }

// Where the stop-name font mode lies in a file whose texts are all empty: behind blocks 1
// to 3 (4 + 40 + 32 bytes) and the strip's two colours.
constexpr int kEmptyTextsFontModeAt = 84;

class SettingsRun : public ::testing::Test {
protected:
    void SetUp() override { panelState() = PanelState{}; }
    void TearDown() override {
        program.reset();
        panelState() = PanelState{};
    }

    QString path() const { return dir.filePath(QStringLiteral("FB24.in4")); }
    void put(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray onDisk(const QString& name = QStringLiteral("FB24.in4")) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    void start(std::unique_ptr<SettingsFile> file = {}) {
        program = std::make_unique<Program>(file ? std::move(file)
                                                 : std::make_unique<SettingsFile>(path()));
        program->start();
    }
    void quit() {
        dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
        program->panel().close();
    }
    // Every message box shown but the quit question.
    std::vector<MessageRequest> errors() const {
        std::vector<MessageRequest> found;
        for (const MessageRequest& m : dialogs.dialogs.messages)
            if (m.text != kQuitQuestion) found.push_back(m);
        return found;
    }
    // The files in the settings file's folder, but the lock the running program holds there.
    QStringList filesBeside() const {
        QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(QStringLiteral("FB24.in4.lock"));
        return files;
    }
    Form1& board() { return program->board(); }
    frmCtl& panel() { return program->panel(); }
    frmOption& options() { return program->options(); }
    SettingsStore& store() { return program->store(); }
    QPoint panelCorner() {
        const QRect screen = panel().screen()->geometry();
        return {screen.right() + 1 - panel().frameGeometry().width(),
                screen.bottom() + 1 - panel().frameGeometry().height()};
    }

    ScopedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
};

TEST_F(SettingsRun, TheFirstRunShowsTheDefaultsAndItsQuitWritesACompleteFile) {
    start();
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(controls(board()).lblSeiriNum[1]->isVisibleTo(&board()));
    EXPECT_EQ(store().read(Setting::SeirikenColorOn2), SettingValue(int32_t(0x0080C0FF)));
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    const QPoint corner = panel().pos();
    EXPECT_EQ(corner, panelCorner());

    quit();
    EXPECT_TRUE(errors().empty());
    const QByteArray file = onDisk();
    const QByteArray today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
    ASSERT_EQ(file.size(), 392);
    const unsigned char block2[40] = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xFF, 0xC0, 0x00,
                                      0xFF, 0xC0, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                      0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
                                      0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(file.left(4), QByteArray(4, '\0'));
    EXPECT_EQ(file.mid(4, 40), QByteArray(reinterpret_cast<const char*>(block2), 40));
    // The preview block ends in the fixed date, today.
    EXPECT_EQ(file.mid(392 - 244 - 12, 12), LaidBytes().i16(10).raw(today).bytes());
    LaidBytes tail;
    tail.i16(0).i32(1).i32(0).i16(0).i16(0).i32(corner.x() * 15).i32(corner.y() * 15);
    tail.i32(0).i32(0);
    for (int i = 0; i < 17; ++i) tail.i32(0);
    tail.i16(24);
    for (int i = 0; i < 24 * 3; ++i) tail.i16(0);
    EXPECT_EQ(file.right(244), tail.bytes());
}

TEST_F(SettingsRun, AFileWithEveryTextEmptyReadsBackAndWritesTheSameBytes) {
    QByteArray laid = laySampleFile(emptyText);
    laid[kEmptyTextsFontModeAt] = '\xFF';  // the stop-name font never chosen
    laid[kEmptyTextsFontModeAt + 1] = '\xFF';
    ASSERT_EQ(laid.size(), 382);
    put(laid);
    start();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(controls(options()).Combo3->currentIndex(), -1);
    quit();
    EXPECT_EQ(onDisk(), laid);
}

TEST_F(SettingsRun, AFileWithEverySettingChangedSurvivesAStartAndAQuitByteForByte) {
    const QByteArray laid = laySampleFile();
    put(laid);
    start();
    EXPECT_TRUE(errors().empty());
    // Applied to every window, each in its own way.
    EXPECT_EQ(board().pos(), QPoint(30, 45));
    EXPECT_EQ(panel().pos(), QPoint(150, 200));
    EXPECT_EQ(panel().size(), QSize(594, 173));
    EXPECT_TRUE(controls(panel()).Check2->isChecked());
    EXPECT_EQ(panelState().InputMode, 1);
    EXPECT_EQ(controls(board()).ChimeiCtl->Speed(), 1234);
    EXPECT_FALSE(controls(board()).lblSeiriNum[1]->isVisibleTo(&board()));
    EXPECT_EQ(controls(board()).ChimeiCtl->BackColor(), 0x00203040);
    for (int i = 1; i <= 24; ++i) {
        const M_Degit& cell = *controls(board()).Degit[size_t(i)];
        EXPECT_EQ(cell.Shift(), sampleFormat(i).Shift) << i;
        EXPECT_EQ(cell.ZeroMode(), sampleFormat(i).ZeroMode) << i;
        EXPECT_EQ(cell.FillZero(), sampleFormat(i).FillZero) << i;
        EXPECT_EQ(cell.BackColor(), 0x00102030) << i;
        EXPECT_EQ(cell.Value(), DigitValue(QStringLiteral(" "))) << i;
    }
    EXPECT_EQ(controls(board()).TimeDegit[1]->DegitForeColor(), 0x00708090);
    EXPECT_EQ(store().read(Setting::SoundPre3), SettingValue(samplePath(Setting::SoundPre3)));
    EXPECT_EQ(store().customColors()[16], sampleCustomColor(16));

    quit();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(onDisk(), laid);
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".bak")));
}

// How a long name scrolls after a start: its pause before it rises into view, and how far it
// rises in the second after, timed by a clock the test moves. A first start and a file whose
// sliders were never moved keep the strip's own pace; moved sliders set theirs.
struct StartPace {
    const char* what;
    bool file;  // a settings file with these slider values, else none
    int32_t scrollSpeed, scrollInterval;
    int pauseMs;
    int pixelsPerSecond;
};
void PrintTo(const StartPace& c, std::ostream* os) { *os << c.what; }

class StartPaces : public SettingsRun, public ::testing::WithParamInterface<StartPace> {};

TEST_P(StartPaces, ALongNameWaitsAndRisesAtThePaceTheStartLeft) {
    const StartPace& c = GetParam();
    if (c.file) {
        SettingsRecords stored = sampleRecords();
        stored.CtrlDataInfo.ScrollSpeed = c.scrollSpeed;
        stored.CtrlDataInfo.ScrollInterval = c.scrollInterval;
        put(inicodec::encode(stored));
    }
    start();
    ASSERT_TRUE(errors().empty());
    EXPECT_EQ(controls(panel()).Label1[0]->text(), QString::number(c.scrollSpeed));
    EXPECT_EQ(controls(panel()).Label1[1]->text(), QString::number(c.scrollInterval));
    auto owned = std::make_unique<FakeScrollClock>();
    FakeScrollClock& clock = *owned;
    controls(board()).ChimeiCtl->setClock(std::move(owned));
    board().setStopName(QStringLiteral("汐風市立美術館前通り"));  // ten cells: it scrolls
    const auto top = [&] { return controls(board()).ChimeiCtl->stripGeometry().top(); };
    const int below = controls(board()).ChimeiCtl->windowSize().height();
    ASSERT_EQ(top(), below);
    clock.advanceMs(c.pauseMs - 1);
    EXPECT_EQ(top(), below) << "still in its pause";
    clock.advanceMs(1);
    EXPECT_EQ(top(), below);
    clock.advanceAndWake(1'000'000'000);  // a frame that comes a second later
    EXPECT_EQ(below - top(), c.pixelsPerSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartPaces,
    ::testing::Values(StartPace{"TheFirstStart", false, 1, 0, 1500, 50},
                      StartPace{"AFileWhoseSlidersWereNeverMoved", true, 1, 0, 1500, 50},
                      StartPace{"AFileWithMovedSliders", true, 20, 700, 700, 200}));

TEST_F(SettingsRun, ASecondSaveOfShorterPathsEndsRightAfterTheLastBlock) {
    put(laySampleFile());
    start();
    const auto shortText = [](Setting s) {
        return s == Setting::FixedDate ? samplePath(s) : QStringLiteral("短/") + settingName(s);
    };
    for (int i = 0; i < kSettingCount; ++i)
        if (kindOf(Setting(i)) == SettingKind::Text && Setting(i) != Setting::FixedDate)
            store().write(Setting(i), shortText(Setting(i)));
    quit();
    const QByteArray expected = laySampleFile(shortText);
    ASSERT_LT(expected.size(), laySampleFile().size());
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(SettingsRun, TheCellCountIsIgnoredAndWrittenAs24) {
    put(laySampleFile(samplePath, 3));
    start();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(controls(board()).Degit[24]->ZeroMode(), sampleFormat(24).ZeroMode);
    EXPECT_EQ(controls(board()).Degit[23]->Shift(), sampleFormat(23).Shift);
    quit();
    EXPECT_EQ(onDisk(), laySampleFile());
}

struct ApplyFailure {
    const char* label;
    std::function<void(SettingsRecords&)> spoil;
    QString message;
    bool panelMoved;  // whether the panel's own restore had begun
};
void PrintTo(const ApplyFailure& c, std::ostream* os) { *os << c.label; }

class ApplyFailures : public SettingsRun, public ::testing::WithParamInterface<ApplyFailure> {};

TEST_P(ApplyFailures, ShowTheLoadErrorAndSkipTheStepsAfterThem) {
    SettingsRecords stored = sampleRecords();
    GetParam().spoil(stored);
    // The codec is checked on its own; here it only makes the input.
    put(inicodec::encode(stored));
    start();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, GetParam().message + kLoadModule + kKeptLine);
    EXPECT_EQ(shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(shown[0].icon, MsgIcon::None);
    EXPECT_EQ(shown[0].caption, kApplicationTitle);
    // The cells were coloured before the failure and stay so.
    EXPECT_EQ(controls(board()).Degit[5]->BackColor(), 0x00102030);
    EXPECT_EQ(panel().pos(), GetParam().panelMoved ? QPoint(150, 200) : panelCorner());
    EXPECT_EQ(board().pos(), QPoint(0, 0));  // SetFormInfo skipped
    // SetProp skipped: the stored AutoSeirikenNum 0 is in the dialog, the labels still show.
    EXPECT_EQ(store().read(Setting::AutoSeirikenNum), SettingValue(int16_t(0)));
    EXPECT_TRUE(controls(board()).lblSeiriNum[1]->isVisibleTo(&board()));
}

const QString kRefused = QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。");

INSTANTIATE_TEST_SUITE_P(
    Table, ApplyFailures,
    ::testing::Values(
        ApplyFailure{"NumberingModeBeyondItsList",
                     [](SettingsRecords& r) { r.OptionInfo.PanelInfo.SeirikenNumMode = 12; },
                     kRefused, false},
        ApplyFailure{"CellBeyondItsList",
                     [](SettingsRecords& r) { r.OptionInfo.DegitInfo.InfoStopOrderCell = 24; },
                     kRefused, false},
        ApplyFailure{"FontModeBeyondItsList",
                     [](SettingsRecords& r) { r.OptionInfo.ChimeiInfo.ChimeiFontMode = 5; },
                     kRefused, false},
        ApplyFailure{"CheckStateTwo",
                     [](SettingsRecords& r) { r.OptionInfo.PreviewInfo.UseSeirikenPreview = 2; },
                     kRefused, false},
        ApplyFailure{"SpeedBeyondItsSlider",
                     [](SettingsRecords& r) { r.CtrlDataInfo.ScrollSpeed = 2001; }, kRefused, true},
        ApplyFailure{"NoSuchInputFrame", [](SettingsRecords& r) { r.CtrlDataInfo.InputMode = 2; },
                     QStringLiteral("エラー Code:9\r\n内容:インデックスが有効範囲にありません。"),
                     true}),
    [](const auto& info) { return std::string(info.param.label); });

struct DamagedFile {
    const char* label;
    std::function<QByteArray()> bytes;
};
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.label; }

QByteArray randomBytes(unsigned seed, int size) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = char(byte(random));
    return bytes;
}

class DamagedFiles : public SettingsRun, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFiles, ShowTheLoadErrorLeaveTheStartUpStateAndStillQuitCleanly) {
    put(GetParam().bytes());
    start();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("エラー Code:62\r\n内容:ファイルの終わりを超えて入力しよう"
                             "としました。") +
                  kLoadModule + kKeptLine);
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    EXPECT_EQ(panel().pos(), panelCorner());
    EXPECT_EQ(controls(board()).Degit[1]->BackColor(), 0x00808080);
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(onDisk().size(), 392);
    EXPECT_EQ(onDisk(QStringLiteral("FB24.in4.bak")), GetParam().bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(DamagedFile{"Empty", [] { return QByteArray(); }},
                      DamagedFile{"OneByte", [] { return QByteArray(1, '\x01'); }},
                      DamagedFile{"CutInTheTexts", [] { return laySampleFile().left(1000); }},
                      DamagedFile{"CutInTheTail", [] { return laySampleFile().chopped(100); }},
                      DamagedFile{"OneByteShort",
                                  [] { return laySampleFile(emptyText).chopped(1); }},
                      DamagedFile{"Random300", [] { return randomBytes(1, 300); }},
                      DamagedFile{"Random4096", [] { return randomBytes(2, 4096); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Opening a pipe waits for a writer that never comes: the start-up would hang for good.
TEST_F(SettingsRun, APipeInPlaceOfTheFileGivesTheLoadErrorInsteadOfHanging) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    start();
    const QString refused =
        QStringLiteral("エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。");
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, refused + kLoadModule);
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    quit();
    shown = errors();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, refused);
    EXPECT_FALSE(QFileInfo(path()).isFile());  // the pipe stays
}

// One bad value in an otherwise full file: the load stops there, and the quit would write the
// defaults over every setting after it. The file as it stood is kept beside it first.
TEST_F(SettingsRun, AFileNotLoadedWholeIsKeptBesideBeforeTheQuitReplacesIt) {
    SettingsRecords stored = sampleRecords();
    stored.OptionInfo.PanelInfo.AutoSeirikenNum = 12345;
    const QByteArray old = inicodec::encode(stored);
    put(old);
    {
        QFile older(path() + QStringLiteral(".bak"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older backup, longer than nothing");
    }
    start();
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kRefused + kLoadModule + kKeptLine);
    EXPECT_EQ(onDisk(), old);  // nothing is written at the start
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(onDisk(QStringLiteral("FB24.in4.bak")), old);
    EXPECT_NE(onDisk(), old);
    EXPECT_EQ(filesBeside(),
              (QStringList{QStringLiteral("FB24.in4"), QStringLiteral("FB24.in4.bak")}));
}

// Where the old file cannot be kept, it is not replaced either.
TEST_F(SettingsRun, AFileThatCannotBeKeptBesideIsNotReplaced) {
    const QByteArray old = laySampleFile().left(1000);
    put(old);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FB24.in4.bak")));
    start();
    quit();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text,
              QStringLiteral("エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。"));
    EXPECT_EQ(onDisk(), old);
    EXPECT_TRUE(QFileInfo(path() + QStringLiteral(".bak")).isDir());
}

TEST_F(SettingsRun, ASaveThatFailsShowsItsMessageAndKeepsTheOldFile) {
    const QByteArray old = laySampleFile();
    put(old);
    start(std::make_unique<HalfWritingFile>(path()));
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("エラー Code:57\r\n内容:デバイス I/O エラーです。"));
    EXPECT_EQ(shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(onDisk(), old);
    EXPECT_EQ(filesBeside(), QStringList{QStringLiteral("FB24.in4")});
}

TEST_F(SettingsRun, ASaveTheDiskDoesNotTakeShowsItsMessageAndKeepsTheOldFile) {
    const QByteArray old = laySampleFile();
    put(old);
    start(std::make_unique<FailingSyncFile>(path()));
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("エラー Code:57\r\n内容:デバイス I/O エラーです。"));
    EXPECT_EQ(onDisk(), old);
}

// The same save onto a file system that is full, where the test may mount a small one (as
// root, with mounting permitted); elsewhere the save fails the same way through the file
// layer's seam.
TEST_F(SettingsRun, ASaveOntoAFullFileSystemShowsItsMessageAndKeepsTheOldFile) {
    const SmallFileSystem fileSystem(dir.path(), 64);
    const QByteArray old = laySampleFile();
    put(old);
    std::unique_ptr<SettingsFile> file;
    if (fileSystem.mounted()) {
        ASSERT_TRUE(fileSystem.fill(QStringLiteral("filler")));
        file = std::make_unique<SettingsFile>(path());
    } else {
        std::cout << "[   NOTE   ] no small file system here (" << fileSystem.why().toStdString()
                  << "): the save fails through the file layer's seam\n";
        file = std::make_unique<HalfWritingFile>(path());
    }
    start(std::move(file));
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    const std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("エラー Code:57\r\n内容:デバイス I/O エラーです。"));
    EXPECT_EQ(shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(onDisk(), old);
    QStringList left = filesBeside();
    left.removeOne(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("FB24.in4")});
}

// The text a process holds open in `folder`: the save's temporary file.
std::optional<QByteArray> openFileContent(pid_t process, const QString& folder) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process);
    for (const QString& fd :
         QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString link = fds + u'/' + fd;
        char target[4096];
        const ssize_t n = readlink(QFile::encodeName(link).constData(), target, sizeof target);
        const QString name = n > 0 ? QFile::decodeName(QByteArray(target, n)) : QString();
        // The lock beside the settings file is held open too; it is not the save's.
        if (!name.startsWith(folder + u'/') || name.endsWith(QStringLiteral(".lock"))) continue;
        QFile file(link);
        if (file.open(QIODevice::ReadOnly)) return file.readAll();
    }
    return std::nullopt;
}

// The program killed in its save, between writing the new content and renaming it into place:
// the settings file is the old one to the byte, and what the kill left behind is not taken
// for it at the next start.
TEST_F(SettingsRun, ASaveKilledBeforeItsRenameLeavesTheOldFileAsItWas) {
    const QByteArray old = laySampleFile();
    put(old);
    QTemporaryDir elsewhere;
    QByteArray settingsPath = QFile::encodeName(path());
    QByteArray copyPath = QFile::encodeName(elsewhere.filePath(QStringLiteral("new.in4")));
    char* const argv[] = {const_cast<char*>(FB24_STOPPING_SAVE), settingsPath.data(),
                          copyPath.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, FB24_STOPPING_SAVE, nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (!WIFSTOPPED(status)) {
        FAIL() << "the program did not stop in its save; exit status "
               << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }

    QFile copy(QFile::decodeName(copyPath));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray fresh = copy.readAll();
    EXPECT_EQ(fresh.size(), old.size());
    EXPECT_NE(fresh, old);  // the speed went from 1234 to 1235
    EXPECT_EQ(openFileContent(child, dir.path()), std::optional<QByteArray>(fresh));
    EXPECT_EQ(onDisk(), old);

    // A second copy started meanwhile finds the first still holding the file.
    start();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].text, anotherCopy(path()));
    quit();
    EXPECT_EQ(onDisk(), old);
    program.reset();
    dialogs.dialogs.messages.clear();

    ASSERT_EQ(kill(child, SIGKILL), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(onDisk(), old);
    // A kill between the save's naming of its file and the rename leaves the new content under
    // a name of its own; the next start removes it.
    {
        QFile named(dir.filePath(QStringLiteral("FB24.in4.saving-ZnNrzj")));
        ASSERT_TRUE(named.open(QIODevice::WriteOnly));
        named.write(fresh);
    }

    start();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(controls(panel()).HScroll1[0]->value(), 1234);
    EXPECT_EQ(filesBeside(), QStringList{QStringLiteral("FB24.in4")});
    quit();
    EXPECT_EQ(onDisk(), old);
}

// Two copies on one settings file: the second says so, still shows the stored settings, and
// leaves the file to the first. Once the first has gone, the next start saves again.
TEST_F(SettingsRun, ASecondCopyOnTheSameFileSaysSoAndLeavesTheFileAlone) {
    const QByteArray old = laySampleFile();
    put(old);
    auto first = std::make_unique<SettingsFile>(path());
    ASSERT_EQ(first->lock(), SettingsFile::Lock::Held);
    start();
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, anotherCopy(path()));
    EXPECT_EQ(shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(shown[0].caption, kApplicationTitle);
    EXPECT_EQ(board().pos(), QPoint(30, 45));  // the settings are read all the same
    controls(panel()).HScroll1[0]->setValue(77);
    board().zoomIn();  // nor is the board's view kept beside the file
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(onDisk(), old);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("FB24.view"))));

    first.reset();
    dialogs.dialogs.messages.clear();
    start();
    EXPECT_TRUE(errors().empty());
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    EXPECT_TRUE(errors().empty());
    EXPECT_NE(onDisk(), old);
}

// The plug-in layer reports a missing companion library as a file not found.
class NoCompanionLibrary final : public OptionsHost {
public:
    int32_t SetPlgin(const QString&) override { throw AppError(ErrorNumber::FileNotFound); }
};

TEST(LoadIni, AFileNotFoundInALaterStepEndsLoadingSilently) {
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("FB24.in4")));
    file.write(laySampleFile());
    SettingsStore store;
    Form1 board;
    StorePanelSettings panelSettings(store);
    frmCtl panel(board, panelSettings);
    NoCompanionLibrary host;
    panel.move(10, 20);
    mdlIniIo(store, file, board, panel, host).LoadIni();
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
    // The store took the settings up to the plug-in; the panel's restore never ran.
    EXPECT_EQ(store.read(Setting::FixedDate), SettingValue(samplePath(Setting::FixedDate)));
    EXPECT_EQ(panel.pos(), QPoint(10, 20));
    EXPECT_FALSE(controls(panel).Check2->isChecked());
}

TEST_F(SettingsRun, HowTheBoardIsShownIsKeptInTheViewFileNotInTheSettings) {
    start();
    quit();
    const QByteArray plain = onDisk();
    const QString view = dir.filePath(QStringLiteral("FB24.view"));
    EXPECT_FALSE(QFileInfo::exists(view));  // nothing changed, nothing written

    start();
    board().setScalePercent(200);
    board().setFourDigitFares(true);
    quit();
    EXPECT_EQ(onDisk(), plain);
    EXPECT_EQ(boardview::load(view), (BoardView{200, false, {}, true}));

    start();
    EXPECT_EQ(board().scalePercent(), 200);
    EXPECT_EQ(board().size(), QSize(1036, 480));
    EXPECT_TRUE(board().fourDigitFares());
    EXPECT_EQ(controls(board()).Degit[1]->shownKeta(), 4);
    quit();

    QFile damaged(view);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("scale=200\nfullscreen=0\nmonitor=\nfourdigits=7\n");
    damaged.close();
    start();
    EXPECT_EQ(board().scalePercent(), 100);
    EXPECT_EQ(board().size(), QSize(518, 240));
    EXPECT_FALSE(board().fourDigitFares());
    EXPECT_EQ(controls(board()).Degit[1]->shownKeta(), 3);
}

// A power cut soon after a start leaves the lock empty. It names no holder and is taken over:
// before, every later start said another copy was running and saved nothing, for good.
TEST_F(SettingsRun, AnEmptyLockLeftByAPowerCutIsTakenOver) {
    const QByteArray old = laySampleFile();
    put(old);
    { QFile(path() + QStringLiteral(".lock")).open(QIODevice::WriteOnly); }
    start();
    EXPECT_TRUE(errors().empty());
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    EXPECT_TRUE(errors().empty());
    EXPECT_NE(onDisk(), old);
    program.reset();
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".lock")));
}

struct OddLock {
    const char* label;
    std::function<void(const QString& lock)> make;
    QString kind;
};
void PrintTo(const OddLock& c, std::ostream* os) { *os << c.label; }

class OddLocks : public SettingsRun, public ::testing::WithParamInterface<OddLock> {};

// A pipe hung the start in its open; a link to /dev/zero read for ever. What is not a regular
// file is named in a box and left alone, and this copy saves nothing, as a second copy would.
TEST_P(OddLocks, AreNamedInABoxAndLeftAsTheyStand) {
    const QByteArray old = laySampleFile();
    put(old);
    const QString lock = path() + QStringLiteral(".lock");
    GetParam().make(lock);
    start();
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("設定ファイルのロック %1 がファイルではありません（%2）。\r\n"
                             "こちらで変えた設定は、終了しても保存されません。")
                  .arg(lock, GetParam().kind));
    EXPECT_EQ(shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(board().pos(), QPoint(30, 45));  // the settings are read all the same
    controls(panel()).HScroll1[0]->setValue(77);
    board().zoomIn();
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(onDisk(), old);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("FB24.view"))));
    EXPECT_EQ(entryKind(lock), GetParam().kind);
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    if (QFileInfo::exists(pipe)) {
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        EXPECT_EQ(writer, -1) << "the pipe was opened";
        if (writer >= 0) ::close(writer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddLocks,
    ::testing::Values(OddLock{"a_pipe",
                              [](const QString& lock) {
                                  ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
                              },
                              QStringLiteral("名前付きパイプ")},
                      OddLock{"a_link_to_a_pipe",
                              [](const QString& lock) {
                                  const QString pipe =
                                      QFileInfo(lock).absolutePath() + QStringLiteral("/pipe");
                                  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                                  ASSERT_TRUE(QFile::link(pipe, lock));
                              },
                              QStringLiteral("シンボリックリンク")},
                      OddLock{"a_folder",
                              [](const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); },
                              QStringLiteral("フォルダー")}),
    [](const auto& info) { return std::string(info.param.label); });

// A settings file kept elsewhere through a link stays a link at the quit, and the file it
// leads to takes the new settings; before, the link became a regular file and the file
// elsewhere kept the old settings.
TEST_F(SettingsRun, ASettingsFileKeptThroughALinkStaysALink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/mine.in4"));
    const QByteArray old = laySampleFile();
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QString pipe = dir.filePath(QStringLiteral("elsewhere/pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("elsewhere/mine.in4"), path()));
    start();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(board().pos(), QPoint(30, 45));
    controls(panel()).HScroll1[0]->setValue(77);
    quit();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), target);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray saved = kept.readAll();
    EXPECT_NE(saved, old);
    EXPECT_EQ(inicodec::decode(saved).CtrlDataInfo.ScrollSpeed, 77);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("elsewhere")))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("mine.in4"), QStringLiteral("pipe")}));
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1);
    if (writer >= 0) ::close(writer);
}

// A 4 GiB settings file ended the start in an uncaught std::bad_alloc, the lock left behind.
// Now it is refused by its size as a damaged file, kept beside as FB24.in4.bak (a second name,
// nothing copied), and the quit writes a whole new file.
TEST_F(SettingsRun, AHugeSparseSettingsFileIsRefusedAsDamagedAndKept) {
    put({});
    constexpr qint64 kHuge = qint64(4) << 30;
    ASSERT_EQ(truncate(QFile::encodeName(path()).constData(), off_t(kHuge)), 0);
    start();
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("エラー Code:75\r\n内容:設定ファイルとしては長すぎます（4294967296 "
                             "バイト。設定ファイルは 1114477 バイトまでです）。") +
                  kLoadModule + kKeptLine);
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(onDisk().size(), 392);
    EXPECT_EQ(QFileInfo(path() + QStringLiteral(".bak")).size(), kHuge);
    program.reset();
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".lock")));
}

// A zoom change on a full disk emptied the view file (QSaveFile renamed the empty file it
// could not fill), and the next start forgot scale, full screen and four-digit fares. Now the
// old file stays, and a disk that stays full is said once, not at every zoom step.
TEST_F(SettingsRun, AViewThatCannotBeSavedIsSaidOnceAndTheOldViewStays) {
    const SmallFileSystem fileSystem(dir.path(), 64);
    const QString view = dir.filePath(QStringLiteral("FB24.view"));
    {
        QFile f(view);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(boardview::encode({100, false, {}, true}));
    }
    const QByteArray oldView = onDisk(QStringLiteral("FB24.view"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::unique_ptr<SettingsFile> file;
    if (fileSystem.mounted()) {
        ASSERT_TRUE(fileSystem.fill(QStringLiteral("filler")));
        file = std::make_unique<SettingsFile>(path());
    } else {
        std::cout << "[   NOTE   ] no small file system here (" << fileSystem.why().toStdString()
                  << "): the save fails through the file layer's seam\n";
        file = std::make_unique<HalfWritingFile>(path());
    }
    start(std::move(file));
    EXPECT_EQ(board().scalePercent(), 100);
    // Two changes of the view, each a save that fails; steps that fit the test's screen.
    board().zoomIn();
    ASSERT_EQ(board().scalePercent(), 150);
    board().zoomOut();
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("%1 に表示の大きさを保存できませんでした。\r\n"
                                            "エラー Code:57\r\n内容:デバイス I/O エラーです。")
                                 .arg(view));
    EXPECT_EQ(onDisk(QStringLiteral("FB24.view")), oldView);
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    QStringList left = filesBeside();
    left.removeOne(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{QStringLiteral("FB24.view")});
}

// Where the executable's own place cannot be had, no settings file is read or written
// anywhere: before, root wrote /.in4 and /.in4.lock.
TEST_F(SettingsRun, WithoutAPlaceForTheSettingsNothingIsReadOrWritten) {
    const QStringList rootBefore =
        QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList hereBefore = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
    start(std::make_unique<SettingsFile>(QString()));
    std::vector<MessageRequest> shown = errors();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("トゥルミナの実行ファイルの場所が分からないため、設定ファイルを読み書き"
                       "できません。\r\n既定の設定で始めます。こちらで変えた設定は、終了しても"
                       "保存されません。"));
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    board().zoomIn();
    quit();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), hereBefore);
    EXPECT_TRUE(filesBeside().isEmpty());
}

}  // namespace
