#include "platform/sdlmci.h"

#include "platform/mcicommand.h"
#include "platform/pause.h"
#include "support/diskaudio.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The fixtures (tests/data/sound/make-fixtures.sh): 0.4 s tones and one half-second note.
QString fixture(const char* name) {
    return qEnvironmentVariable("FB24_TEST_DATA") + "/sound/" + name;
}

QString openCommand(const QString& path, const char* type, const char* alias) {
    return QStringLiteral("open \"%1\" type %2 alias %3 wait").arg(path, type, alias);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct PlaybackCase {
    const char* file;
    const char* type;
    double hz;  // the tone's frequency; 0 for the piano note
};

void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.file; }

class DiskPlayback : public DiskAudio, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(DiskPlayback, SoundComesOut) {
    const PlaybackCase& c = GetParam();
    {
        SdlMci mci;
        ASSERT_EQ(mci.sendString(openCommand(fixture(c.file), c.type, "FB24S1")), mci::kOk);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), mci::kOk);
    }
    const Recording r = recording();
    // A quarter of a second or more of clearly audible samples.
    EXPECT_GE(r.loudFrames(400), std::size_t(Recording::kRate / 4)) << r.frames() << " frames";
    if (c.hz > 0) {
        EXPECT_GE(r.windowsWithAll({c.hz}, 4000), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DiskPlayback,
                         ::testing::Values(PlaybackCase{"tone440.wav", "waveaudio", 440},
                                           PlaybackCase{"tone660.mp3", "mpegvideo", 660},
                                           PlaybackCase{"note.mid", "sequencer", 0}));

TEST_F(DiskAudio, TwoChannelsSoundTogether) {
    {
        SdlMci mci;
        ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
        ASSERT_EQ(mci.sendString(openCommand(fixture("tone660.mp3"), "mpegvideo", "FB24S3")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S3 from 0 wait")), 0);
    }
    EXPECT_GE(recording().windowsWithAll({440, 660}, 4000), 3);
}

// The remaining tests run on the dummy driver, which plays silently in real time.

TEST(SdlMci, PlayWaitReturnsWhenTheSoundHasEnded) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S1")));
}

TEST(SdlMci, PlayWhilePlayingStartsFromTheBeginning) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S2")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0")), 0);
    pauseWithoutInput(200);
    ASSERT_TRUE(mci.isPlaying(QStringLiteral("FB24S2")));
    QElapsedTimer clock;
    clock.start();
    // Had it gone on, the sound would end some 200 ms from here; from its start it takes 400.
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0 wait")), 0);
    EXPECT_GE(clock.elapsed(), 330);
}

TEST(SdlMci, EventsRunDuringPlayWaitAndClosingTheChannelEndsIt) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
    int closed = -1;
    QTimer::singleShot(100, [&] { closed = mci.sendString(QStringLiteral("close FB24S1")); });
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
    EXPECT_EQ(closed, 0);
    EXPECT_LT(clock.elapsed(), 350);
    EXPECT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), mci::kInvalidDeviceName);
}

TEST(SdlMci, ChannelsAreIndependentAndAliasesIgnoreCase) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "fb24s1")), 0);
    ASSERT_EQ(mci.sendString(openCommand(fixture("note.mid"), "sequencer", "FB24S2")), 0);
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")),
              mci::kDuplicateAlias);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("stop FB24S2")), 0);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24S1")));
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S2")));
    EXPECT_EQ(mci.sendString(QStringLiteral("close FB24S2")), 0);
    EXPECT_EQ(mci.sendString(QStringLiteral("close FB24S2")), mci::kInvalidDeviceName);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24S1")));
}

TEST(SdlMci, BlanksInTheQuotedPathAreOneFileName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my sounds/チャイム 1.wav"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(QFile::copy(fixture("tone440.wav"), path));
    SdlMci mci;
    EXPECT_EQ(mci.sendString(openCommand(path, "waveaudio", "FB24S1")), 0);
    EXPECT_EQ(mci.sendString(openCommand(dir.filePath("gone.wav"), "waveaudio", "FB24S2")),
              mci::kFileNotFound);
}

struct BadFileCase {
    const char* name;
    const char* type;
    QByteArray bytes;
    bool mp3 = false;  // a copy of the MP3 fixture instead of the bytes
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name << " as " << c.type; }

class BadSoundFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadSoundFile, OpenFailsAndTheChannelStaysClosed) {
    const BadFileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    writeFile(path, c.mp3 ? readAll(fixture("tone660.mp3")) : c.bytes);
    SdlMci mci;
    EXPECT_NE(mci.sendString(openCommand(path, c.type, "FB24S1")), 0);
    EXPECT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), mci::kInvalidDeviceName);
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S1")));
    // Nothing was left half open under the alias.
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSoundFile,
    ::testing::Values(BadFileCase{"text.wav", "waveaudio", "not a sound at all\r\n", false},
                      BadFileCase{"text.mp3", "mpegvideo", "not a sound at all\r\n", false},
                      BadFileCase{"text.mid", "sequencer", "not a sound at all\r\n", false},
                      BadFileCase{"empty.wav", "waveaudio", QByteArray(), false},
                      BadFileCase{"empty.mp3", "mpegvideo", QByteArray(), false},
                      BadFileCase{"cut.wav", "waveaudio",
                                  QByteArrayLiteral("RIFF\x24\x00\x00\x00WAVEfmt "), false},
                      BadFileCase{"cut.mid", "sequencer",
                                  QByteArrayLiteral("MThd\x00\x00\x00\x06\x00"), false},
                      BadFileCase{"mp3-named.wav", "waveaudio", QByteArray(), true}));

TEST(SdlMci, WithoutTheSoundfontMidiOpensFailButOtherSoundsPlay) {
    QTemporaryDir dir;
    SdlMci mci(dir.filePath(QStringLiteral("none.sf2")));
    EXPECT_EQ(mci.sendString(openCommand(fixture("note.mid"), "sequencer", "FB24S1")),
              mci::kCannotLoadDriver);
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
}

TEST(SdlMci, WithoutAnAudioDeviceEveryCommandFailsQuietly) {
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        SdlMci mci;
        EXPECT_NE(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("stop FB24S1")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("close FB24S1")), 0);
        EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24TTS"), readAll(fixture("tone440.wav"))));
        EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24TTS")));
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
}

TEST(SdlMci, BufferChannelPlaysStopsAndIsOutOfTheCommandsReach) {
    const QByteArray wav = readAll(fixture("tone440.wav"));
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
    EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24S1"), wav));  // an alias of the commands
    EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24TTS"), "not a wave"));

    ASSERT_TRUE(mci.playBuffer(QStringLiteral("FB24TTS"), wav));
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
    EXPECT_EQ(mci.sendString(QStringLiteral("stop FB24TTS")), mci::kInvalidDeviceName);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
    mci.stopBuffer(QStringLiteral("FB24TTS"));
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24TTS")));
    // Played again, it starts over.
    ASSERT_TRUE(mci.playBuffer(QStringLiteral("FB24TTS"), wav));
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
}

}  // namespace
