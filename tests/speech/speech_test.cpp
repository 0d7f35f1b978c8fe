// The two real voices, Open JTalk and eSpeak NG, speaking through the mixer into SDL's disk
// audio driver.
#include "platform/pause.h"
#include "platform/sdlmci.h"
#include "speech/espeaksynthesiser.h"
#include "speech/japanesereading.h"
#include "speech/kana.h"
#include "speech/mixerspeechengine.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "support/diskaudio.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <csignal>

namespace {

// The particle は and the comma matter to the tests that check pronunciation, and the line must
// last over a second for the test that stops it halfway.
const QString kLine = QStringLiteral("次は、市役所前です。");

// Polls until done returns true, and gives false once ms milliseconds have passed. The condition
// is tested before the clock, so one that already holds succeeds without any wait.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        // Events queued for this thread are delivered only while its event loop runs, so sleeping
        // alone would hold up anything that waits for one.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// The length of a PCM WAV file with the plain 44-byte header both synthesisers write.
double wavSeconds(const QByteArray& wav) {
    // An empty result from a failed synthesis counts as 0 seconds, so callers can compare the
    // length without a check of their own.
    if (wav.size() < 44) return 0;
    const auto* header = reinterpret_cast<const uchar*>(wav.constData());
    // Bytes 28 to 31 of the header hold the byte rate, little-endian. At 96000 bytes a second, a
    // file of 96044 bytes has 96000 bytes of sound and lasts 1 second. A rate of 0 gives 0 instead
    // of a division by zero.
    const quint32 bytesPerSecond = qFromLittleEndian<quint32>(header + 28);
    return bytesPerSecond ? double(wav.size() - 44) / bytesPerSecond : 0;
}

// The real sound device, installed as the program's while it lives.
class InstalledMci {
public:
    InstalledMci() { MciDevice::install(&m_mci); }
    // The destructor's body runs before m_mci is destroyed, so the installed pointer is cleared
    // while the device still exists.
    ~InstalledMci() { MciDevice::install(nullptr); }
    SdlMci& mci() { return m_mci; }

private:
    SdlMci m_mci;
};

// Holds a function that makes the voice, not the voice itself: the table is built before any test
// runs, and each test needs a fresh synthesiser that it can hand to an engine.
struct VoiceCase {
    const char* name;
    std::unique_ptr<SpeechSynthesiser> (*make)();
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

// The create functions return a pointer to their own class, which does not fit VoiceCase's
// function pointer. These wrappers convert the result to the base class.
std::unique_ptr<SpeechSynthesiser> openJTalk() { return OpenJTalkSynthesiser::create(); }
std::unique_ptr<SpeechSynthesiser> eSpeak() { return ESpeakSynthesiser::create(); }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the fixture already has through DiskAudio.
class RealVoice : public DiskAudio, public ::testing::WithParamInterface<VoiceCase> {
protected:
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("FB24.voice")); }
};

TEST_P(RealVoice, SpeaksAudibleSamplesOfAPlausibleLength) {
    std::unique_ptr<SpeechSynthesiser> synthesiser = GetParam().make();
    ASSERT_TRUE(synthesiser) << "the voice's packages are missing (scripts/install-deps.sh)";
    {
        // The device comes before the engine so that the engine is destroyed first, with the
        // device still installed. The block ends both before the recording is read.
        InstalledMci device;
        MixerSpeechEngine engine(std::move(synthesiser), settingsFile());
        engine.speak(kLine);
        EXPECT_EQ(engine.stateFlag(), 0);
        // Waiting for the sound to start keeps the next wait from passing on a speech that never
        // reached the mixer.
        ASSERT_TRUE(waitFor([&] { return device.mci().isPlaying(engine.channel()); }));
        ASSERT_TRUE(waitFor([&] { return !engine.isSpeaking(); }));
        EXPECT_EQ(engine.stateFlag(), 0);
    }
    const Recording r = recording();
    // The span is in frames, so dividing by the frame rate gives seconds. The limits are wide
    // enough to hold for either voice.
    const double seconds = double(r.soundingSpan(300)) / Recording::kRate;
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 8.0);
    // Speech, not a click: a good part of it is clearly audible.
    EXPECT_GE(r.loudFrames(1000), std::size_t(Recording::kRate / 10)) << r.frames() << " frames";
}

TEST_P(RealVoice, StopEndsTheSpeechAtOnce) {
    std::unique_ptr<SpeechSynthesiser> synthesiser = GetParam().make();
    ASSERT_TRUE(synthesiser);
    // The full length is measured straight from the synthesiser, which has to happen before it is
    // moved into the engine. The callback is asked whether to give up, and here it always says no.
    const double whole = wavSeconds(
        synthesiser->synthesise(kLine, synthesiser->defaultVoice(), [] { return false; }));
    ASSERT_GT(whole, 1.0);
    {
        InstalledMci device;
        MixerSpeechEngine engine(std::move(synthesiser), settingsFile());
        engine.speak(kLine);
        ASSERT_TRUE(waitFor([&] { return device.mci().isPlaying(engine.channel()); }));
        // Lets some of the line be heard, so that stop meets a sound in progress and not one about
        // to begin.
        pauseWithoutInput(300);
        engine.stop();
        // No event loop runs between stop and these checks, so the sound must have ended by the
        // time stop returns.
        EXPECT_FALSE(device.mci().isPlaying(engine.channel()));
        EXPECT_FALSE(engine.isSpeaking());
        pauseWithoutInput(int(whole * 1000));  // the recording runs on past where it would end
    }
    const double heard = double(recording().soundingSpan(300)) / Recording::kRate;
    // For a line of 2 seconds, stopping after about 0.3 must leave less than 1 second of sound.
    // Had the device closed right after stop, a speech that wrongly went on would have been cut
    // off with it and gone unnoticed.
    EXPECT_LT(heard, whole / 2) << "whole line " << whole << " s";
}

INSTANTIATE_TEST_SUITE_P(Table, RealVoice,
                         ::testing::Values(VoiceCase{"OpenJTalk", openJTalk},
                                           VoiceCase{"eSpeakNG", eSpeak}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ESpeak, SpeaksMeCabsPronunciationSoHaReadsWa) {
    std::unique_ptr<ESpeakSynthesiser> synthesiser = ESpeakSynthesiser::create();
    ASSERT_TRUE(synthesiser);
    // The particle は comes out as ワ, and the closing 。 is kept, whereas Open JTalk's reading of
    // the same line ends in 、.
    EXPECT_EQ(synthesiser->reading(kLine), QStringLiteral("ツギワ、シヤクショマエデス。"));
    // The library is the process's own: a second one waits until the first has gone.
    EXPECT_FALSE(ESpeakSynthesiser::create());
    // While one synthesiser lives, create returns null. A test that holds one must let it go
    // before anything else asks for it.
    synthesiser.reset();
    EXPECT_TRUE(ESpeakSynthesiser::create());
}

struct ReadingCase {
    const char* name;
    const char16_t* text;
    const char16_t* reading;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class Reading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Reading, IsThePronunciationOfEachWord) {
    std::unique_ptr<JapaneseReading> reading = JapaneseReading::create();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->read(QString::fromUtf16(GetParam().text)).toStdString(),
              QString::fromUtf16(GetParam().reading).toStdString());
}

// Words with no known pronunciation pass through as written, so the 2 stays a digit in 2チョーメ.
// Letters are different: JR has a reading of its own, and the unknown JXTG is spelled letter by
// letter. A blank between words survives, and half-width kana are widened.
INSTANTIATE_TEST_SUITE_P(
    Table, Reading,
    ::testing::Values(ReadingCase{"particle_ha", u"次は終点です", u"ツギワシューテンデス"},
                      ReadingCase{"particle_he", u"駅へ", u"エキエ"},
                      ReadingCase{"unknown_digits_kept", u"2丁目", u"2チョーメ"},
                      ReadingCase{"blank_between_words", u"市役所 前", u"シヤクショ マエ"},
                      ReadingCase{"known_letters", u"JR前", u"ジェイアールマエ"},
                      ReadingCase{"unknown_letters_spelled", u"JXTGエネルギー前",
                                  u"ジェイエックスティージーエネルギーマエ"},
                      ReadingCase{"half_width_kana", u"ﾊﾞｽ", u"バス"},
                      ReadingCase{"empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JapaneseReading, WithoutItsDictionaryThereIsNone) {
    // A missing dictionary gives null at creation, so a JapaneseReading that exists can be used
    // without a further check.
    EXPECT_FALSE(JapaneseReading::create(QStringLiteral("/nonexistent/dic")));
}

TEST(OpenJTalk, WithoutProgramDictionaryOrVoiceThereIsNone) {
    const OpenJTalkSynthesiser::Paths real = OpenJTalkSynthesiser::debianPaths();
    // The real paths must work first; otherwise the failures below could come from a missing
    // package and not from the part taken away.
    ASSERT_TRUE(OpenJTalkSynthesiser::create(real));
    for (int missing = 0; missing < 3; ++missing) {
        // Each round starts from a fresh copy, so exactly one of the three parts is missing at a
        // time.
        OpenJTalkSynthesiser::Paths paths = real;
        QString* part[3] = {&paths.program, &paths.dictionary, &paths.voice};
        *part[missing] = QStringLiteral("/nonexistent/part");
        EXPECT_FALSE(OpenJTalkSynthesiser::create(paths)) << missing;
    }
}

TEST(OpenJTalk, TheTextGoesOnStandardInputNeverOnTheCommandLine) {
    const OpenJTalkSynthesiser::Paths paths = OpenJTalkSynthesiser::debianPaths();
    // Built directly and not through create, so that its argument list can be examined.
    OpenJTalkSynthesiser synthesiser(paths);
    VoiceAdjustment voice = synthesiser.defaultVoice();
    voice.speed.value = 125;
    voice.pitch.value = -2;
    voice.volume.value = 3;
    // The speed is a percentage and goes out as a factor, 125 becoming 1.25, while pitch and
    // volume pass unchanged. The arguments are separate list entries and the function is not given
    // the text at all, so the text cannot turn up among them.
    EXPECT_EQ(synthesiser.arguments(voice, "/t/line.wav"),
              (QStringList{"-x", paths.dictionary, "-m", paths.voice, "-r", "1.25", "-fm", "-2",
                           "-g", "3", "-ow", "/t/line.wav"}));
    // A text that a shell would take for commands is only read aloud.
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    // arg replaces every %1 with the marker's path. The line tries a semicolon, backticks and $(
    // ), each of which would create the marker in a shell, and ends with an option that would send
    // the sound there.
    const QString text = QStringLiteral("次は; touch %1 `touch %1` $(touch %1) -ow %1").arg(marker);
    // Sound must come out, or the missing marker would prove only that the text was never handled.
    EXPECT_FALSE(synthesiser.synthesise(text, voice, [] { return false; }).isEmpty());
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(OpenJTalk, ARunThatIsAbandonedIsKilledByItsOwnId) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    const QString program = dir.filePath("slow_jtalk");
    {
        // The block closes the script before it is run, since Linux will not execute a file that
        // is still open for writing.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The shell records its own id, and exec then turns that same process into sleep. Without
        // exec, sleep would be a child with another id, and the file would name the wrong process.
        script.write(
            QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 30\n").arg(pidFile).toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    OpenJTalkSynthesiser::Paths paths = OpenJTalkSynthesiser::debianPaths();
    paths.program = program;
    OpenJTalkSynthesiser synthesiser(paths);
    QElapsedTimer clock;
    clock.start();
    // The callback starts to answer yes after 300 ms. The script would sleep for 30 seconds, so
    // returning in under 10 shows that the run was killed and not waited out.
    const QByteArray wav = synthesiser.synthesise(kLine, synthesiser.defaultVoice(),
                                                  [&] { return clock.elapsed() > 300; });
    EXPECT_TRUE(wav.isEmpty());
    EXPECT_LT(clock.elapsed(), 10000);
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const int id = pid.readAll().trimmed().toInt();
    // Text that is not a number converts to 0, and kill with id 0 addresses the test's own process
    // group, which would make the next check meaningless.
    ASSERT_GT(id, 0);
    // Signal 0 delivers nothing and only reports whether the process exists. A dead child that
    // nobody has waited for still exists in this sense, so failure here proves both death and
    // reaping.
    EXPECT_NE(::kill(id, 0), 0);  // gone, and reaped
}

// A reading taken from a run of the program writes its sound to the null device and gives up
// after its time limit. Giving up removes only the files the synthesiser made in its own
// folder: as root, removing the path the sound went to would remove /dev/null itself. Here
// that path is a file that must survive, and the program a slow fake open_jtalk found on PATH,
// as the real one is.
TEST(OpenJTalk, AReadingThatGivesUpRemovesNothingOutsideItsOwnFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    const QString program = dir.filePath(QStringLiteral("bin/open_jtalk"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 30\n");
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The fake's folder goes in front of the search path just long enough for debianPaths to look
    // the program up. The old value is put back at once so that nothing later finds the fake.
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))) + ':' + path);
    OpenJTalkSynthesiser::Paths paths = OpenJTalkSynthesiser::debianPaths();
    qputenv("PATH", path);
    ASSERT_EQ(paths.program, program);
    EXPECT_EQ(paths.discard, QStringLiteral("/dev/null"));
    // An ordinary file takes the place of the null device, so its removal or a change to its
    // content can be seen.
    paths.discard = dir.filePath(QStringLiteral("must-survive"));
    {
        QFile survivor(paths.discard);
        ASSERT_TRUE(survivor.open(QIODevice::WriteOnly));
        survivor.write("kept");
    }
    QString folder;
    {
        // The second argument is the time limit, far shorter than the fake's 30 seconds. The block
        // ends the synthesiser's life, so its folder's path is copied out first for the last
        // check.
        OpenJTalkSynthesiser synthesiser(paths, 300);
        ASSERT_TRUE(synthesiser.folder().isValid());
        folder = synthesiser.folder().path();
        EXPECT_TRUE(synthesiser.synthesisedReading(kLine).isEmpty());
        QFile survivor(paths.discard);
        ASSERT_TRUE(survivor.open(QIODevice::ReadOnly));
        EXPECT_EQ(survivor.readAll(), QByteArray("kept"));
        // The trace the run was to write is gone with it; the lock is all that is left.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QLatin1String(ScratchFolder::kLockName)});
    }
    // And the folder goes with the synthesiser.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(OpenJTalk, TextsItCannotSayFailWithoutAFile) {
    OpenJTalkSynthesiser synthesiser(OpenJTalkSynthesiser::debianPaths());
    // Symbols alone contain nothing to pronounce. The failure is an empty array, just as for an
    // abandoned run, so callers need only one test.
    EXPECT_TRUE(
        synthesiser
            .synthesise(QStringLiteral("?!#"), synthesiser.defaultVoice(), [] { return false; })
            .isEmpty());
}

}  // namespace

namespace {

// Each built-in reading is there because Open JTalk misreads the phrase, and with it reads it
// as the entry says.
TEST(BuiltInReadings, EachMendsAMisreadingOfTheEngine) {
    std::unique_ptr<OpenJTalkSynthesiser> voice = OpenJTalkSynthesiser::create();
    ASSERT_TRUE(voice) << "Open JTalk's packages are missing (scripts/install-deps.sh)";
    const ReadingDictionary builtIn = ReadingDictionary::builtIn();
    // With no entries the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(builtIn.entries().empty());
    // Each entry is checked twice: without it the engine must read the phrase differently, and
    // with it as intended. An entry the engine no longer needs therefore fails too. Sound keys are
    // compared because the engine may write オー where the entry has オオ.
    for (const auto& [written, reading] : builtIn.entries()) {
        const QString intended = kana::soundKey(reading);
        EXPECT_NE(kana::soundKey(voice->reading(written)), intended)
            << written.toStdString() << " is read right without the entry";
        EXPECT_EQ(kana::soundKey(voice->reading(builtIn.apply(written))).toStdString(),
                  intended.toStdString())
            << written.toStdString();
    }
}

struct HeCase {
    const char* name;
    const char16_t* text;
    const char16_t* reading;
};

void PrintTo(const HeCase& c, std::ostream* os) { *os << c.name; }

class KatakanaHe : public ::testing::TestWithParam<HeCase> {};

// A katakana ヘ is a sound of a name; the particle is written へ.
TEST_P(KatakanaHe, IsSpokenHeByBothVoices) {
    const QString text = QString::fromUtf16(GetParam().text);
    // Only the engine's side goes through soundKey, so the table must already be written in that
    // form. This is why the line with 、 and 。 has neither in its expected reading, and why one
    // table serves two voices that punctuate differently.
    const std::string expected = QString::fromUtf16(GetParam().reading).toStdString();
    std::unique_ptr<OpenJTalkSynthesiser> openJTalk = OpenJTalkSynthesiser::create();
    ASSERT_TRUE(openJTalk);
    EXPECT_EQ(kana::soundKey(openJTalk->reading(text)).toStdString(), expected);
    std::unique_ptr<ESpeakSynthesiser> eSpeak = ESpeakSynthesiser::create();
    ASSERT_TRUE(eSpeak);
    EXPECT_EQ(kana::soundKey(eSpeak->reading(text)).toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KatakanaHe,
    ::testing::Values(HeCase{"leading", u"ヘバ", u"ヘバ"},
                      HeCase{"inside_a_name", u"カミヘバ", u"カミヘバ"},
                      HeCase{"in_a_line", u"次は、ヘバです。", u"ツギワヘバデス"},
                      HeCase{"twice", u"ヘバヘバ", u"ヘバヘバ"},
                      HeCase{"loanword_kept_whole", u"ヘリポート", u"ヘリポート"},
                      HeCase{"hiragana_particle_stays", u"駅へ", u"エキエ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KatakanaHe, TheLineRunAgainIsStillSpoken) {
    std::unique_ptr<OpenJTalkSynthesiser> voice = OpenJTalkSynthesiser::create();
    ASSERT_TRUE(voice);
    // The cases above compare readings only; this one makes sure that a line with ヘ in it still
    // yields sound. An empty result would measure 0 seconds.
    EXPECT_GT(wavSeconds(voice->synthesise(QStringLiteral("次は、カミヘバです。"),
                                           voice->defaultVoice(), [] { return false; })),
              0.5);
}

TEST(OpenJTalk, TheReadingIsItsPronunciationWithoutAccentMarks) {
    std::unique_ptr<OpenJTalkSynthesiser> voice = OpenJTalkSynthesiser::create();
    ASSERT_TRUE(voice);
    // Both the 、 and the 。 of the line come back as 、, since the engine's reading shows each of
    // them as a pause.
    EXPECT_EQ(voice->reading(kLine), QStringLiteral("ツギワ、シヤクショマエデス、"));
}

}  // namespace
