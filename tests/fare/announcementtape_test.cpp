/*
 * Exercises the announcement tape, which loads a route's CSV file of lines, speaks them one by one
 * and steps the fare data along with them. Each line holds a text, a step flag and a pre-sound
 * flag. The tests write real files to a temporary folder, load them, press the next and back
 * buttons, and read what a recording engine, host and sound log received. A line is reached first,
 * and then its own flags decide the sound and the data step. Position 0 means loaded but not yet
 * started; lines count from 1.
 */
#include "fare/announcementtape.h"

#include "platform/cp932.h"
#include "support/faketapehost.h"
#include "support/recordingspeech.h"
#include "support/soundlog.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <vector>

namespace {

// Gives each test a tape with a recording engine, a fake host and an empty folder for its files.
// TapeLoad and the button handlers are called as the program would call them.
class Tape : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tape.TtsCreate([this](QString&) {
            auto made = std::make_unique<RecordingSpeechEngine>(&released);
            // The tape owns the engine; this is only a view of it and must not be used once the
            // tape has let the engine go.
            engine = made.get();
            return made;
        });
        ASSERT_NE(engine, nullptr);
    }

    // Lines in code page 932, each ended by CR LF.
    void write(const QString& route, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines) bytes += cp932::encode(line) + "\r\n";
        writeBytes(route, bytes);
    }
    void writeBytes(const QString& route, const QByteArray& bytes) {
        // The tape looks for the route name followed by tp.csv, so route 12 is the file 12tp.csv.
        QFile f(dir.filePath(route + QStringLiteral("tp.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // TapeLoad joins folder and file name as they are, so the folder has to end with a separator.
    void load(const QString& route) { tape.TapeLoad(dir.path() + QDir::separator(), route); }
    void next(int times = 1) {
        for (int i = 0; i < times; ++i) tape.cmdTapeNext_Click();
    }
    void back(int times = 1) {
        for (int i = 0; i < times; ++i) tape.cmdTapeBack_Click();
    }

    // The pre-announcement settings with each named sound made as a file; "" stays empty.
    TapeSettings preSounds(bool always, int16_t sync, std::array<const char*, 4> names) {
        // An empty name must stay an empty setting and not become a path, since that is how a
        // sound is left unset.
        const auto made = [this](const char* name) {
            return *name ? sounds.file(QString::fromLatin1(name)) : QString();
        };
        return {always, sync, made(names[0]), made(names[1]), made(names[2]), made(names[3])};
    }

    QTemporaryDir dir;
    FakeTapeHost host;
    SoundLog sounds;
    // Takes the host by reference, so the host must be declared before the tape.
    AnnouncementTape tape{host};
    RecordingSpeechEngine* engine = nullptr;
    bool released = false;
};

// Two switches are separate here: an engine enables the group, but the buttons inside it wait for
// the first loaded file.
TEST_F(Tape, WithAnEngineTheGroupIsUsableButItsButtonsWaitForAFile) {
    EXPECT_TRUE(tape.TtsAvailable());
    EXPECT_TRUE(host.groupEnabled);
    EXPECT_EQ(host.caption, QStringLiteral("音合使用可"));
    EXPECT_FALSE(host.buttonsEnabled);
    write("12", {"一,0,0"});
    load("12");
    EXPECT_TRUE(host.buttonsEnabled);
}

// One way of creating the tape: the operating system name, whether a factory is passed and whether
// it succeeds, with the outcome expected.
struct CreateCase {
    const char* name;
    const char* os;
    bool factory;      // a factory is given
    bool makesEngine;  // and it makes one
    bool available;
    int factoryCalls;
};

class Create : public ::testing::TestWithParam<CreateCase> {};

TEST_P(Create, CaptionAndGroupFollowWhetherAnEngineWasMade) {
    const CreateCase& c = GetParam();
    FakeTapeHost host;
    host.os = QString::fromLatin1(c.os);
    // Starting from an enabled group shows that a failed creation actively switches it off.
    host.groupEnabled = true;  // as if left on before
    AnnouncementTape tape(host);
    int calls = 0;
    // Stays empty unless the case supplies a factory; an empty one is the same as passing nullptr.
    AnnouncementTape::EngineFactory factory;
    if (c.factory)
        factory = [&](QString&) -> std::unique_ptr<SpeechEngine> {
            ++calls;
            if (!c.makesEngine) return nullptr;
            return std::make_unique<RecordingSpeechEngine>();
        };
    tape.TtsCreate(factory);
    EXPECT_EQ(tape.TtsAvailable(), c.available);
    EXPECT_EQ(host.groupEnabled, c.available);
    EXPECT_EQ(host.caption,
              c.available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    EXPECT_EQ(calls, c.factoryCalls);
}

// On Windows Vista the factory is not even called, although it would succeed. The longer name with
// SP1 does not count as Vista, so the whole name is compared and not just its beginning.
INSTANTIATE_TEST_SUITE_P(
    Table, Create,
    ::testing::Values(CreateCase{"engine_made", "Linux 6.1", true, true, true, 1},
                      CreateCase{"engine_fails", "Linux 6.1", true, false, false, 1},
                      CreateCase{"no_factory", "Linux 6.1", false, false, false, 0},
                      CreateCase{"vista_makes_none", "Windows Vista", true, true, false, 0},
                      CreateCase{"vista_sp1_is_not_vista", "Windows Vista SP1", true, true, true,
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tape, RightAfterALoadTheFirstNextSpeaksLineOne) {
    write("12", {"一,0,0", "二,0,0", "三,0,0"});
    load("12");
    EXPECT_EQ(tape.TapeLineCount(), 3);
    EXPECT_EQ(tape.TapePosition(), 0);
    // Loading has already called the engine, so the log is cleared to keep only what the button
    // causes.
    engine->calls.clear();
    next();
    EXPECT_EQ(tape.TapePosition(), 1);
    // Stop, speak, read the flag; the flag reads 0, so there is no second stop.
    EXPECT_EQ(engine->calls.mid(0, 3), (QStringList{"stop", "speak 一", "flag"}));
    EXPECT_EQ(engine->calls.filter("stop").size(), 1);
    EXPECT_TRUE(host.steps.empty());
}

TEST_F(Tape, AFlagReadingTrueStopsTheEngineOnceMore) {
    write("12", {"一,0,0"});
    load("12");
    // -1 is the non-zero value that counts as true here.
    engine->flag = -1;
    engine->calls.clear();
    tape.TapeSpeak(1);
    EXPECT_EQ(engine->calls, (QStringList{"stop", "speak 一", "flag", "stop"}));
}

TEST_F(Tape, BackBeforeTheFirstLineSpeaksNothingButStillStepsTheData) {
    write("12", {"一,1,2", "二,0,1", "三,0,0"});
    load("12");
    back();
    EXPECT_TRUE(engine->spoken().isEmpty());
    EXPECT_TRUE(sounds.sounds.isEmpty());
    EXPECT_EQ(tape.TapePosition(), 1);
    EXPECT_EQ(host.steps, std::vector<int>{0});
    next();
    EXPECT_EQ(engine->spoken(), QStringList{"二"});
    EXPECT_EQ(tape.TapePosition(), 2);
}

// At the end the position stays at 2 and nothing is spoken again, but the last line's step flag is
// applied on each press. One step on arrival and two more presses make three.
TEST_F(Tape, NextOnTheLastLineSpeaksNothingMoreButRepeatsTheDataStep) {
    write("12", {"一,0,0", "終点です,1,0"});
    load("12");
    next(2);
    EXPECT_EQ(host.steps, std::vector<int>{1});
    next(2);
    EXPECT_EQ(engine->spoken(), (QStringList{"一", "終点です"}));
    EXPECT_EQ(tape.TapePosition(), 2);
    EXPECT_EQ(host.steps, (std::vector<int>{1, 1, 1}));
}

// The flag looked at belongs to the line arrived at, not the line left. A 1 in the log is a
// forward step and a 0 a backward one.
TEST_F(Tape, StepsFollowTheFlagOfTheLineReachedInBothDirections) {
    write("12", {"一,1,0", "二,0,0", "三,1,0"});
    load("12");
    next(3);  // 1 and 3 step forward
    back(2);  // 2 does not, 1 steps back
    EXPECT_EQ(host.steps, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(engine->spoken(), (QStringList{"一", "二", "三", "二", "一"}));
}

TEST_F(Tape, PreSoundAlwaysPlaysSoundPreOnNextWhileBackGoesByTheFlagOnS2) {
    host.settings = preSounds(true, -1, {"pre.wav", "pre1.wav", "pre2.wav", "pre3.wav"});
    write("12", {"一,0,3", "二,0,2", "三,0,0"});
    load("12");
    next(3);
    EXPECT_EQ(sounds.sounds, (QStringList{"pre.wav S3 -1", "pre.wav S3 -1", "pre.wav S3 -1"}));
    sounds.sounds.clear();
    back(2);
    EXPECT_EQ(sounds.sounds, (QStringList{"pre2.wav S2 -1", "pre3.wav S2 -1"}));
}

TEST_F(Tape, ThePreSoundPlaysBeforeTheSpeech) {
    host.settings = preSounds(true, -1, {"pre.wav", "", "", ""});
    write("12", {"一,0,0"});
    load("12");
    engine->calls.clear();
    // Starts at -1, so a sound that never plays is not mistaken for one that plays before any
    // engine call.
    qsizetype engineCallsAtSound = -1;
    // Notes how many engine calls exist at the moment of the sound. Zero means that it comes even
    // before the stop that precedes speaking.
    sounds.onSound = [&](const QString&) { engineCallsAtSound = engine->calls.size(); };
    next();
    EXPECT_EQ(sounds.sounds, QStringList{"pre.wav S3 -1"});
    EXPECT_EQ(engineCallsAtSound, 0);
    EXPECT_EQ(engine->spoken(), QStringList{"一"});
}

// A flag with the log entry expected in each direction: file name, sound channel and sync value.
struct FlagSoundCase {
    int16_t flag;
    const char* next;  // the sound 送り plays, or ""
    const char* back;  // the sound 戻し plays, or ""
};

// GoogleTest finds this by overload and uses it to name the case in a failure message.
void PrintTo(const FlagSoundCase& c, std::ostream* os) { *os << "flag " << c.flag; }

// Tape is already a test class, so only the parameter interface is added. TestWithParam would
// bring in the Test base a second time.
class FlagSound : public Tape, public ::testing::WithParamInterface<FlagSoundCase> {};

TEST_P(FlagSound, ByFlagEachStepPlaysTheFlagsSound) {
    const FlagSoundCase& c = GetParam();
    host.settings = preSounds(false, 0, {"pre.wav", "pre1.wav", "pre2.wav", "pre3.wav"});
    write("5", {QStringLiteral("一,0,%1").arg(c.flag), "二,0,0"});
    load("5");
    next();
    EXPECT_EQ(sounds.sounds, *c.next ? QStringList{c.next} : QStringList());
    next();
    sounds.sounds.clear();
    back();
    EXPECT_EQ(sounds.sounds, *c.back ? QStringList{c.back} : QStringList());
}

// Flags 1 to 3 choose the sound of the same number; 0, 4 and -1 choose none.
INSTANTIATE_TEST_SUITE_P(Table, FlagSound,
                         ::testing::Values(FlagSoundCase{0, "", ""},
                                           FlagSoundCase{1, "pre1.wav S3 0", "pre1.wav S2 0"},
                                           FlagSoundCase{2, "pre2.wav S3 0", "pre2.wav S2 0"},
                                           FlagSoundCase{3, "pre3.wav S3 0", "pre3.wav S2 0"},
                                           FlagSoundCase{4, "", ""}, FlagSoundCase{-1, "", ""}));

// Loading resets the position and discards the earlier route entirely. Of the three presses after
// it, the third finds no further line.
TEST_F(Tape, ASecondRouteWithFewerLinesLimitsTheTape) {
    write("1", {"一,0,0", "二,0,0", "三,0,0", "四,0,0", "五,1,0"});
    write("2", {"甲,0,0", "乙,0,0"});
    load("1");
    next(4);
    load("2");
    EXPECT_EQ(tape.TapeLineCount(), 2);
    EXPECT_EQ(tape.TapePosition(), 0);
    engine->calls.clear();
    next(3);
    EXPECT_EQ(engine->spoken(), (QStringList{"甲", "乙"}));
    EXPECT_EQ(tape.TapePosition(), 2);
    // Line 5 of the first route, with its step flag, is gone.
    EXPECT_EQ(tape.StepFlag(5), 0);
    EXPECT_TRUE(host.steps.empty());
}

// A name for the report and the kind of obstacle that the test builds in place of a good file.
struct FailedLoadCase {
    const char* name;
    const char* make;  // "empty", "missing", "folder", "directory", "over_cap", "gigabyte"
};

class FailedLoad : public Tape, public ::testing::WithParamInterface<FailedLoadCase> {};

// A route is loaded and playing first, so the test shows what a failure clears: the group is
// switched off and the lines are dropped, while the caption and the buttons' own state remain. The
// kind "missing" needs no preparation, since route 7 simply has no file.
TEST_P(FailedLoad, DisablesTheGroupAndKeepsCaptionAndButtons) {
    write("12", {"一,0,0", "二,0,0"});
    load("12");
    next();
    ASSERT_TRUE(host.groupEnabled && host.buttonsEnabled);
    const QString kind = QString::fromLatin1(GetParam().make);
    if (kind == u"empty") writeBytes("7", QByteArray());
    if (kind == u"directory") {
        ASSERT_TRUE(QDir(dir.path()).mkdir("7tp.csv"));
    }
    if (kind == u"over_cap" || kind == u"gigabyte") {
        // Good lines, then a hole of zeros: sparse, so the test writes almost nothing.
        write("7", {"甲,0,0", "乙,0,0"});
        QFile f(dir.filePath("7tp.csv"));
        // Growing the file leaves the valid lines at its start, so only its size can be the reason
        // for refusing it.
        ASSERT_TRUE(f.resize(kind == u"gigabyte" ? qint64(1) << 30 : kMaxBroadcastFileBytes + 1));
    }
    if (kind == u"folder")
        tape.TapeLoad(dir.filePath("gone") + QDir::separator(), "7");
    else
        load("7");
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_TRUE(host.buttonsEnabled);
    EXPECT_EQ(host.caption, QStringLiteral("音合使用可"));
    EXPECT_EQ(tape.TapeLineCount(), 0);
    EXPECT_EQ(tape.TapePosition(), 0);
    EXPECT_EQ(tape.Text(1), QString());
    // The next good file turns the group on again.
    load("12");
    EXPECT_TRUE(host.groupEnabled);
    EXPECT_EQ(tape.TapeLineCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedLoad,
                         ::testing::Values(FailedLoadCase{"file_without_lines", "empty"},
                                           FailedLoadCase{"missing_file", "missing"},
                                           FailedLoadCase{"missing_folder", "folder"},
                                           FailedLoadCase{"a_folder_of_that_name", "directory"},
                                           FailedLoadCase{"one_byte_over_4_MB", "over_cap"},
                                           FailedLoadCase{"a_gigabyte", "gigabyte"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit itself is still allowed. The first line takes 8 bytes: two for the character, four for
// the two commas and zeros, two for CR LF. The rest becomes the second line, which counts although
// it has no line end and no flags.
TEST_F(Tape, AFileOfExactly4MBLoads) {
    QByteArray bytes = cp932::encode(QStringLiteral("甲,0,0\r\n"));
    bytes += QByteArray(kMaxBroadcastFileBytes - bytes.size(), 'A');  // one long last line
    writeBytes("7", bytes);
    load("7");
    EXPECT_TRUE(host.groupEnabled);
    ASSERT_EQ(tape.TapeLineCount(), 2);
    EXPECT_EQ(tape.Text(1), QStringLiteral("甲"));
    EXPECT_EQ(tape.Text(2).size(), kMaxBroadcastFileBytes - 8);
}

TEST(CreateToolTip, SaysWhyThereIsNoEngineAndNothingWithOne) {
    FakeTapeHost without;
    AnnouncementTape none(without);
    // The factory reports its reason through the reference it is given, and the tape shows it as
    // the second line of the tool tip.
    none.TtsCreate([](QString& whyNone) -> std::unique_ptr<SpeechEngine> {
        whyNone = QStringLiteral("音を出す装置が見つかりません。");
        return nullptr;
    });
    EXPECT_EQ(without.caption, QStringLiteral("音合使用不可"));
    EXPECT_EQ(without.toolTip,
              QStringLiteral("放送は読み上げられません。\n音を出す装置が見つかりません。"));
    // Made later (the program tries once the board is painted), the engine clears it.
    none.TtsCreate([](QString&) { return std::make_unique<RecordingSpeechEngine>(); });
    EXPECT_TRUE(none.TtsAvailable());
    EXPECT_EQ(without.toolTip, QString());
    // Not tried yet: unusable, with nothing to say why.
    FakeTapeHost waiting;
    AnnouncementTape notYet(waiting);
    notYet.TtsCreate(nullptr);
    EXPECT_EQ(waiting.caption, QStringLiteral("音合使用不可"));
    EXPECT_EQ(waiting.toolTip, QString());
}

// The local host and tape hide the fixture's, which have an engine; only the folder and the file
// writer are shared. The lines are loaded even without an engine, because the data steps depend on
// them.
TEST_F(Tape, WithoutAnEngineALoadLeavesTheGroupOff) {
    FakeTapeHost host;
    AnnouncementTape tape(host);
    tape.TtsCreate(nullptr);
    write("12", {"一,1,1"});
    tape.TapeLoad(dir.path() + QDir::separator(), "12");
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_FALSE(host.buttonsEnabled);
    EXPECT_EQ(tape.TapeLineCount(), 1);
    tape.cmdTapeNext_Click();  // no engine: nothing is spoken, the data still steps
    EXPECT_EQ(host.steps, std::vector<int>{1});
}

// Commas inside quotes belong to the text, so the flags after the closing quote are still found in
// their columns.
TEST_F(Tape, QuotedTextsKeepTheirCommas) {
    write("12", {"\"次は、市役所前、終点です。\",1,2", "\"a,b,c\",0,3", "二,0,0"});
    load("12");
    next(2);
    EXPECT_EQ(engine->spoken(), (QStringList{"次は、市役所前、終点です。", "a,b,c"}));
    EXPECT_EQ(tape.StepFlag(1), 1);
    EXPECT_EQ(tape.PreSoundFlag(1), 2);
    EXPECT_EQ(tape.PreSoundFlag(2), 3);
    EXPECT_EQ(tape.Text(3), QStringLiteral("二"));
}

TEST_F(Tape, AnEmptyFolderNamesTheFileInTheCurrentFolder) {
    write("34", {"ここ,0,0"});
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back before the checks, where
    // a failure could not leave it changed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    tape.TapeLoad(QString(), "34");
    QDir::setCurrent(before);
    EXPECT_EQ(tape.TapeLineCount(), 1);
    EXPECT_EQ(tape.Text(1), QStringLiteral("ここ"));
}

// The system name is read again at each load, not only at creation. The load returns before
// touching anything, so route 12's single line remains and not route 13's two.
TEST_F(Tape, OnWindowsVistaLoadReadsNothing) {
    write("12", {"一,0,0"});
    load("12");
    write("13", {"甲,0,0", "乙,0,0"});
    host.os = QStringLiteral("Windows Vista");
    load("13");
    EXPECT_EQ(tape.TapeLineCount(), 1);
    EXPECT_EQ(tape.Text(1), QStringLiteral("一"));
}

TEST_F(Tape, TheEngineIsToldTheCurrentAndNextLines) {
    write("12", {"一,0,0", "二,0,0", "三,0,0"});
    load("12");
    EXPECT_EQ(engine->calls.filter("prepare"), QStringList{"prepare 一"});
    engine->calls.clear();
    next();
    EXPECT_EQ(engine->calls.filter("prepare"), QStringList{"prepare 二|一"});
    engine->calls.clear();
    next(2);
    EXPECT_EQ(engine->calls.filter("prepare"), (QStringList{"prepare 三|二", "prepare 三"}));
    engine->calls.clear();
    back();
    EXPECT_EQ(engine->calls.filter("prepare"), QStringList{"prepare 三|二"});
}

TEST_F(Tape, BackFromBeforeTheFirstLinePreparesWhatNextWillSpeak) {
    write("12", {"一,0,0", "二,0,0"});
    load("12");
    engine->calls.clear();
    back();
    EXPECT_EQ(engine->calls, QStringList{"prepare 二|一"});
}

TEST_F(Tape, StopAndAdjustGoToTheEngine) {
    tape.TapeStop();
    tape.TapeAdjust();
    EXPECT_EQ(engine->calls, (QStringList{"stop", "adjust 音声の調節"}));
    // The adjustment dialog must belong to the window that the host names as owner.
    EXPECT_EQ(engine->adjustOwner, host.dialogOwner());
}

// After the release the engine pointer of the fixture is no longer valid, so the test looks only
// at the flag that the engine set when it was destroyed. Stop and adjust must cope with having no
// engine, and the data steps go on.
TEST_F(Tape, ReleaseLetsTheEngineGoAndTheButtonsStillStepTheData) {
    write("12", {"一,1,0"});
    load("12");
    tape.TtsRelease();
    EXPECT_TRUE(released);
    tape.cmdTapeNext_Click();
    tape.TapeStop();
    tape.TapeAdjust();
    EXPECT_EQ(host.steps, std::vector<int>{1});
    EXPECT_TRUE(tape.TtsAvailable());  // fixed at load
}

// A quote that is not closed ends with its line instead of swallowing the next one. Text between a
// closing quote and the comma is dropped, and the flags behind it are still read.
TEST_F(Tape, AnOpenQuoteLosesNoOtherLine) {
    write("12", {"\"開いたまま,1,2", "次の行,1,3", "\"閉じた\"後ろ,0,1"});
    load("12");
    ASSERT_EQ(tape.TapeLineCount(), 3);
    EXPECT_EQ(tape.Text(2), QStringLiteral("次の行"));
    EXPECT_EQ(tape.StepFlag(2), 1);
    EXPECT_EQ(tape.PreSoundFlag(2), 3);
    EXPECT_EQ(tape.Text(3), QStringLiteral("閉じた"));
    EXPECT_EQ(tape.PreSoundFlag(3), 1);
}

// Files no editor would write: the tape reads them without crashing, and every line the file
// has is one entry the buttons step through.
struct NoiseCase {
    const char* name;
    // A function and not the bytes themselves, so that the large inputs are built only when their
    // test runs.
    QByteArray (*bytes)();
    int lines;  // the number of line ends in the file, or −1 to count them
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

QByteArray randomBytes() {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(2417);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& b : bytes) {
        b = char(random.bounded(256));
        // Random line ends are replaced, which leaves the line count to the loop below.
        if (b == '\r' || b == '\n') b = 'x';
    }
    for (int i = 1; i <= 40; ++i) bytes[i * 1500] = '\n';
    bytes.append("\x82", 1);  // a lead byte with nothing after it
    return bytes;
}

// Two megabytes stay below the size limit, so this is a long line in a file that must load.
QByteArray longLine() { return QByteArray(2 * 1024 * 1024, 'a') + ",1,1\r\n" + "短い,0,0\r\n"; }

// The length of 19 is given because the text starts with NUL characters; without it the array
// would end at the first one and be empty.
QByteArray nulsAndControls() { return QByteArray("\0\0\0,1,2\r\n\x1b[2J,\x07,\x08\r\n", 19); }

QByteArray unrepresentable() {
    // UTF-8 text read as code page 932: bytes that are not what the file meant.
    return QStringLiteral("次は€、😀です,1,0\r\n").toUtf8();
}

class Noise : public Tape, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(Noise, LoadsEveryLineWithoutCrashing) {
    const NoiseCase& c = GetParam();
    const QByteArray bytes = c.bytes();
    writeBytes("9", bytes);
    load("9");
    // The random file does not end with a line feed, so its last piece adds one line to the count.
    const int lines = c.lines >= 0 ? c.lines : int(bytes.count('\n')) + 1;
    ASSERT_EQ(tape.TapeLineCount(), lines);
    EXPECT_TRUE(host.groupEnabled);
    engine->calls.clear();
    // One press more than there are lines, to show that the tape stops at the end without speaking
    // the last line twice.
    next(lines + 1);
    EXPECT_EQ(engine->spoken().size(), lines);
    EXPECT_EQ(tape.TapePosition(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Noise,
    ::testing::Values(NoiseCase{"random_bytes", randomBytes, -1},
                      NoiseCase{"a_line_of_two_megabytes", longLine, 2},
                      NoiseCase{"nuls_and_control_characters", nulsAndControls, 2},
                      NoiseCase{"characters_the_code_page_lacks", unrepresentable, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The readings file lies beside the announcement files and is read anew at each load. Lines it
// cannot use are counted and skipped, and a file that cannot be read at all does not stop the
// announcements from loading.
TEST_F(Tape, EachLoadHandsTheEngineTheFoldersReadingsAndABadDictionaryFailsNothing) {
    write("12", {"次は、汐風台です。,1,1", "次は、岬口です。,1,1"});
    const QString yomi = dir.filePath(ReadingDictionary::kFileName);
    {
        // The inner block closes the file at its end, so that its content is written before the
        // load reads it.
        QFile f(yomi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line is a usable reading. The other two lack a reading and a word, and with
        // the stray lead byte written next they make the three skipped lines.
        f.write(cp932::encode(QStringLiteral("汐風台,しおかぜだい\r\n岬口,\r\n,みさき\r\n")));
        f.write("\x81\r\n");
    }
    load("12");
    EXPECT_EQ(tape.TapeLineCount(), 2);
    EXPECT_EQ(engine->dictionariesGiven, 1);
    EXPECT_EQ(engine->dictionary.skippedLines(), 3);
    EXPECT_EQ(engine->dictionary.apply(tape.Text(1)), QStringLiteral("次は、シオカゼダイです。"));
    EXPECT_EQ(engine->dictionary.apply(QStringLiteral("お降りの方")),
              QStringLiteral("オオリノカタ"));  // the built-in readings stay under the file's
    // The tape speaks the file's line; the engine applies the readings.
    next();
    EXPECT_EQ(engine->spoken(), QStringList{"次は、汐風台です。"});

    // Read afresh with the announcement file: an edited dictionary applies at the next load.
    ASSERT_TRUE(QFile::remove(yomi));
    // A folder with the dictionary's name exists but cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(ReadingDictionary::kFileName));  // not a file at all
    load("12");
    EXPECT_EQ(tape.TapeLineCount(), 2);
    // The engine is handed a dictionary on this load too. That is what removes the old readings:
    // the same text now comes back unchanged.
    EXPECT_EQ(engine->dictionariesGiven, 2);
    EXPECT_EQ(engine->dictionary.skippedLines(), 0);
    EXPECT_EQ(engine->dictionary.apply(tape.Text(1)), tape.Text(1));
}

}  // namespace
