/*
 * Checks the command strings that SndPlay and SndCloseAll send to the media device. A RecordingMci
 * in scope takes the commands in place of the real device, without being passed in, and its answer
 * function decides what the caller gets back. The tables cover which files are turned away, which
 * commands follow and how a path's ending selects the device type; the single tests cover
 * channels, the size limit, waiting and pausing. The last test has no double and plays a real
 * tone.
 */
#include "sound/mdlsound.h"

#include "platform/appidentity.h"
#include "platform/mcidevice.h"
#include "platform/pause.h"
#include "support/recordingmci.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

struct PlayCase {
    const char* name;
    const char* made;  // made in a fresh folder first: a file, or a folder when it ends in "/"
    const char* path;  // passed, inside that folder; an empty one stays empty
    int16_t sync;
    // 0 lets the call go on to the play; with 296 nothing is sent after the open.
    int openAnswer;  // what the device answers to the open
    // %D stands for the device alias of channel "S2", %P for the full path.
    std::vector<const char*> sent;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SndPlayCommands : public ::testing::TestWithParam<PlayCase> {};

TEST_P(SndPlayCommands, SendsExactlyTheseCommands) {
    const PlayCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString made = QString::fromUtf8(c.made);
    // A folder that bears a sound's name shows that it is not enough for the path to exist: it has
    // to be a file.
    if (made.endsWith('/')) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(made));
    } else if (!made.isEmpty()) {
        const QString file = dir.filePath(made);
        // The name may hold a folder of its own, as "my sounds/chime 1.wav" does, and opening a
        // file does not create one.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not played: the device is a double");
    }
    // filePath("") would give a path to the temporary folder, so the empty path has to be passed
    // by itself.
    const QString path = *c.path ? dir.filePath(QString::fromUtf8(c.path)) : QString();

    RecordingMci mci;
    // Only the open can fail here; the close before it gets 0 even though nothing was open.
    mci.answer = [&](const QString& command) {
        return command.startsWith("open ") ? c.openAnswer : 0;
    };
    SndPlay(path, QStringLiteral("S2"), c.sync, 0);

    QStringList expected;
    for (const char* line : c.sent)
        expected << QString::fromUtf8(line)
                        .replace("%D", executableBaseName() + "S2")
                        .replace("%P", path);
    // Whole lists are compared, so a command too many, one missing or a changed order fails as
    // well as a wrong text.
    EXPECT_EQ(mci.commands, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SndPlayCommands,
    ::testing::Values(
        // Nothing at all is sent: what the channel plays goes on.
        PlayCase{"EmptyPath", "", "", 0, 0, {}}, PlayCase{"MissingFile", "", "gone.wav", 0, 0, {}},
        PlayCase{"FolderIsNoFile", "sounds.wav/", "sounds.wav", 0, 0, {}},
        PlayCase{"QuoteInName", "say \"hi\".wav", "say \"hi\".wav", 0, 0, {}},
        // An existing file of no sound kind only closes the channel: its sound stops.
        PlayCase{"OggStopsTheChannel", "a.ogg", "a.ogg", 0, 0, {"close %D"}},
        PlayCase{"MidiLongEndingStopsTheChannel", "a.midi", "a.midi", -1, 0, {"close %D"}},
        PlayCase{
            "AsyncWavInAnyCase",
            "a.Wav",
            "a.Wav",
            0,
            0,
            {"close %D", "open \"%P\" type waveaudio alias %D wait", "stop %D", "play %D from 0"}},
        PlayCase{"SyncMp3",
                 "b.mp3",
                 "b.mp3",
                 -1,
                 0,
                 {"close %D", "open \"%P\" type mpegvideo alias %D wait", "play %D from 0 wait"}},
        PlayCase{"AnyNonZeroSyncIsSync",
                 "c.MID",
                 "c.MID",
                 1,
                 0,
                 {"close %D", "open \"%P\" type sequencer alias %D wait", "play %D from 0 wait"}},
        PlayCase{
            "BlanksInThePathStayInsideTheQuotes",
            "my sounds/chime 1.wav",
            "my sounds/chime 1.wav",
            0,
            0,
            {"close %D", "open \"%P\" type waveaudio alias %D wait", "stop %D", "play %D from 0"}},
        PlayCase{"FailedOpenEndsTheCall",
                 "bad.wav",
                 "bad.wav",
                 0,
                 296,
                 {"close %D", "open \"%P\" type waveaudio alias %D wait"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SndPlay, AFileOverTheSizeCapIsMissingAndTheChannelPlaysOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.wav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxSoundFileBytes + 1));  // sparse: nothing is written
    f.close();
    RecordingMci mci;
    // One byte over the cap: not even the close is sent, so a sound already on the channel would
    // not be cut off.
    SndPlay(path, QStringLiteral("S2"), 0, 0);
    EXPECT_TRUE(mci.commands.isEmpty()) << mci.commands.join(u'|').toStdString();
    // One byte less is a file like any other.
    ASSERT_TRUE(QFile(path).resize(kMaxSoundFileBytes));
    SndPlay(path, QStringLiteral("S2"), 0, 0);
    // The four are the close, open, stop and play of a start that is not waited for.
    EXPECT_EQ(mci.commands.size(), 4);
}

struct KindCase {
    const char* path;
    const char* typeText;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class SoundKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(SoundKind, ComesFromTheLastThreeCharacters) {
    // The text brings its own blanks and the word alias, so that it fits between the quoted path
    // and the device name in the open command.
    EXPECT_EQ(SoundDeviceTypeText(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().typeText));
}

// The ending is compared without regard to case. "/s/c.midi" ends in "idi" and "/s/a.wav " in "av
// ", so neither has a kind and both give an empty text.
INSTANTIATE_TEST_SUITE_P(Table, SoundKind,
                         ::testing::Values(KindCase{"/s/a.wav", " type waveaudio alias "},
                                           KindCase{"/s/a.Wav", " type waveaudio alias "},
                                           KindCase{"/s/B.MP3", " type mpegvideo alias "},
                                           KindCase{"/s/c.MiD", " type sequencer alias "},
                                           // No dot is needed, only the three letters.
                                           KindCase{"/s/wav", " type waveaudio alias "},
                                           KindCase{"/s/c.midi", ""}, KindCase{"/s/a.ogg", ""},
                                           // The blank is one of the three characters.
                                           KindCase{"/s/a.wav ", ""}, KindCase{"", ""}));

// Makes a one-byte file and returns its full path, which the expected open commands repeat. The
// content does not matter, as the double plays nothing; the file is closed when f goes out of
// scope.
QString makeFile(const QTemporaryDir& dir, const QString& name) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return f.fileName();
}

TEST(SndPlay, SecondPlayOnAChannelClosesItAndStartsAgain) {
    QTemporaryDir dir;
    const QString first = makeFile(dir, QStringLiteral("first.wav"));
    const QString second = makeFile(dir, QStringLiteral("second.mp3"));
    RecordingMci mci;
    SndPlay(first, QStringLiteral("S2"), 0, 0);
    // Forgets the first play, so that the list below holds the commands of the second alone.
    mci.commands.clear();
    SndPlay(second, QStringLiteral("S2"), 0, 0);
    const QString device = executableBaseName() + "S2";
    // Both sounds use the same alias, and an alias can name one open device at a time, so the
    // close has to come before the open, even when the device type changes.
    EXPECT_EQ(mci.commands,
              QStringList({"close " + device,
                           "open \"" + second + "\" type mpegvideo alias " + device + " wait",
                           "stop " + device, "play " + device + " from 0"}));
}

TEST(SndPlay, ChannelsAreDevicesOfTheirOwn) {
    QTemporaryDir dir;
    const QString file = makeFile(dir, QStringLiteral("a.wav"));
    RecordingMci mci;
    SndPlay(file, QStringLiteral("S1"), 0, 0);
    SndPlay(file, QStringLiteral("S3"), 0, 0);
    // Four commands for either call: index 3 is the play that ends the first, index 4 the close
    // that begins the second. That close names S3, so S1 is left playing.
    ASSERT_EQ(mci.commands.size(), 8);
    EXPECT_EQ(mci.commands[3], "play " + executableBaseName() + "S1 from 0");
    EXPECT_EQ(mci.commands[4], "close " + executableBaseName() + "S3");
}

TEST(SndPlay, SyncReturnsAfterTheSoundAndThenThePause) {
    QTemporaryDir dir;
    const QString file = makeFile(dir, QStringLiteral("a.wav"));
    RecordingMci mci;
    QElapsedTimer clock;
    // Stays -1 if the waited-for play is never sent, and the ASSERT_GE below then fails instead of
    // measuring from a wrong start.
    qint64 playEnded = -1;
    // The double's waited-for play lasts 80 ms, as a sound of that length would.
    mci.answer = [&](const QString& command) {
        if (command.endsWith("from 0 wait")) {
            pauseWithoutInput(80);
            playEnded = clock.elapsed();
        }
        return 0;
    };
    clock.start();
    SndPlay(file, QStringLiteral("S2"), -1, 60);
    const qint64 returned = clock.elapsed();
    ASSERT_GE(playEnded, 80);
    // The fourth argument is a pause in milliseconds that counts from the end of the sound, not
    // from the call: with 80 for the play, the call takes at least 140.
    EXPECT_GE(returned - playEnded, 60);
    EXPECT_EQ(mci.commands.last(), "play " + executableBaseName() + "S2 from 0 wait");
}

TEST(SndCloseAll, ClosesTheFourChannelsInOrderWhateverTheyAnswer) {
    RecordingMci mci;
    mci.answer = [](const QString&) { return 263; };  // none of them is open
    SndCloseAll();
    const QString base = executableBaseName();
    // No sound was started in this test, so the four names come from a fixed list and not from
    // what has been played.
    EXPECT_EQ(mci.commands, QStringList({"close " + base + "S1", "close " + base + "S2",
                                         "close " + base + "S3", "close " + base + "S4"}));
}

// Through the real device (the tests' dummy audio driver plays in real time, silently).
TEST(SndPlay, SyncPlayOnTheRealDeviceLastsAsLongAsTheSound) {
    // The test run has to set FB24_TEST_DATA; without it the path starts at "/sound" and the check
    // below reports the missing tone.
    const QString tone = qEnvironmentVariable("FB24_TEST_DATA") + "/sound/tone440.wav";  // 0.4 s
    ASSERT_TRUE(QFileInfo::exists(tone));
    QElapsedTimer clock;
    clock.start();
    SndPlay(tone, QStringLiteral("S1"), -1, 0);
    // 50 ms less than the tone's 400 leaves room for inexact timing, yet a call that did not wait
    // would still fail.
    EXPECT_GE(clock.elapsed(), 350);
    const QString device = executableBaseName() + "S1";
    EXPECT_FALSE(MciDevice::current().isPlaying(device));
    // The channel stays open after its sound has ended, until it is closed.
    EXPECT_EQ(MciDevice::current().sendString("close " + device), 0);
    SndCloseAll();
}

}  // namespace
