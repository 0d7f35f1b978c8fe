/*
 * Drives SdlMci with command strings (open, play, stop, close) and with its buffer calls, and
 * checks the results in three ways: the returned code, isPlaying with elapsed time, and the
 * recorded output. Tests on the DiskAudio fixture destroy the player first and then examine the
 * recording for tones. The others run in real time, so their limits leave slack around the 0.4 s
 * fixtures. Helpers build WAV and MIDI files in memory for the cases about refused files and about
 * decoded sound that is kept.
 */
#include "platform/sdlmci.h"

#include "platform/mcicommand.h"
#include "platform/pause.h"
#include "support/alsawithoutdevice.h"
#include "support/diskaudio.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <numbers>

namespace {

// The fixtures (tests/data/sound/make-fixtures.sh): 0.4 s tones and one half-second note.
QString fixture(const char* name) {
    // FB24_TEST_DATA must name the test data directory; without it the path would start at
    // /sound/.
    return qEnvironmentVariable("FB24_TEST_DATA") + "/sound/" + name;
}

QString openCommand(const QString& path, const char* type, const char* alias) {
    // The quotes keep a path with blanks in one piece. Passing the three values to one arg call
    // fills them in a single pass, so a %2 inside the path would stay as it is.
    return QStringLiteral("open \"%1\" type %2 alias %3 wait").arg(path, type, alias);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion returns from this helper, not from the test that called it; it also
    // requires the helper to return void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct PlaybackCase {
    const char* file;
    const char* type;
    // Zero makes the test skip the frequency check and rely on loudness alone.
    double hz;  // the tone's frequency; 0 for the piano note
};

void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.file; }

class DiskPlayback : public DiskAudio, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(DiskPlayback, SoundComesOut) {
    const PlaybackCase& c = GetParam();
    {
        // The inner scope ends the player before recording() is called.
        SdlMci mci;
        ASSERT_EQ(mci.sendString(openCommand(fixture(c.file), c.type, "FB24S1")), mci::kOk);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), mci::kOk);
    }
    // A quarter of a second is 44100 / 4 = 11025 frames, well under the 17640 of a 0.4 s tone,
    // which leaves room for quiet edges.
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
        // Started without wait, so the next command begins while this tone still sounds. The check
        // then looks for windows that hold both frequencies.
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
    // 50 ms under the length of the tone, to allow for timer and buffer granularity; a play that
    // ignored wait would return almost at once.
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S1")));
}

TEST(SdlMci, PlayWhilePlayingStartsFromTheBeginning) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S2")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0")), 0);
    // Lets about half of the tone pass, so that a restart and a continuation differ clearly in
    // length.
    pauseWithoutInput(200);
    ASSERT_TRUE(mci.isPlaying(QStringLiteral("FB24S2")));
    QElapsedTimer clock;
    clock.start();
    // Had it gone on, the sound would end some 200 ms from here; from its start it takes 400.
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0 wait")), 0);
    // 330 lies between the 200 ms that were left and the 400 ms of a full run.
    EXPECT_GE(clock.elapsed(), 330);
}

TEST(SdlMci, EventsRunDuringPlayWaitAndClosingTheChannelEndsIt) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
    int closed = -1;
    // Fires only if events are handled while the play command waits. Otherwise closed would still
    // be -1 when that command returns.
    QTimer::singleShot(100, [&] { closed = mci.sendString(QStringLiteral("close FB24S1")); });
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
    EXPECT_EQ(closed, 0);
    // Closed at about 100 ms, the wait must end before the tone would have. The waiting command
    // still returns 0, and afterwards the alias is unknown.
    EXPECT_LT(clock.elapsed(), 350);
    EXPECT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), mci::kInvalidDeviceName);
}

TEST(SdlMci, ChannelsAreIndependentAndAliasesIgnoreCase) {
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "fb24s1")), 0);
    ASSERT_EQ(mci.sendString(openCommand(fixture("note.mid"), "sequencer", "FB24S2")), 0);
    // Differs from the first alias in case alone and must count as the same channel.
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")),
              mci::kDuplicateAlias);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S2 from 0")), 0);
    ASSERT_EQ(mci.sendString(QStringLiteral("stop FB24S2")), 0);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24S1")));
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S2")));
    // A stopped channel is still open, so the first close succeeds; the second finds no such
    // alias.
    EXPECT_EQ(mci.sendString(QStringLiteral("close FB24S2")), 0);
    EXPECT_EQ(mci.sendString(QStringLiteral("close FB24S2")), mci::kInvalidDeviceName);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24S1")));
}

TEST(SdlMci, BlanksInTheQuotedPathAreOneFileName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my sounds/チャイム 1.wav"));
    // QFile::copy does not create directories, so the one with the blank in its name has to exist
    // first.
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

// GoogleTest calls this to describe the parameter; without it the failure text would hold a raw
// dump of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name << " as " << c.type; }

class BadSoundFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadSoundFile, OpenFailsAndTheChannelStaysClosed) {
    const BadFileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    writeFile(path, c.mp3 ? readAll(fixture("tone660.mp3")) : c.bytes);
    SdlMci mci;
    // Which error comes back is left open here; what counts is that the open fails and the alias
    // stays free.
    EXPECT_NE(mci.sendString(openCommand(path, c.type, "FB24S1")), 0);
    EXPECT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), mci::kInvalidDeviceName);
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24S1")));
    // Nothing was left half open under the alias.
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
}

// The cut files stop inside their headers: the WAV after the fmt tag, the MIDI one byte into a
// header declared as six. QByteArrayLiteral keeps their zero bytes, where a plain C string would
// end at the first. The last row is a real MP3 opened as waveaudio, so sound content of the wrong
// kind must fail too.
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

void putLittleEndian(QByteArray& b, quint32 v, int size) {
    // Lowest byte first: 0x1234 with size 2 gives 34 12. Bytes of v above the size are dropped.
    for (int i = 0; i < size; ++i) b += char((v >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV header declaring `dataBytes` of samples, followed by `present` bytes of them.
QByteArray waveFile(quint32 rate, int channels, quint32 dataBytes, qsizetype present) {
    QByteArray b("RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    putLittleEndian(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    putLittleEndian(b, 16, 4);
    putLittleEndian(b, 1, 2);  // PCM
    putLittleEndian(b, channels, 2);
    putLittleEndian(b, rate, 4);
    // Bytes a second, at two bytes a sample: 44100 Hz in stereo gives 176400.
    putLittleEndian(b, rate * channels * 2, 4);
    putLittleEndian(b, channels * 2, 2);
    putLittleEndian(b, 16, 2);
    b += "data";
    putLittleEndian(b, dataBytes, 4);
    // Independent of dataBytes, so a header can promise more than the file holds, or the caller
    // can append its own samples.
    b += QByteArray(present, '\x10');
    return b;
}

// A mono 44100 Hz tone of the given frequency and length.
QByteArray toneWave(double hz, double seconds) {
    const int frames = int(seconds * Recording::kRate);
    // The header declares two bytes a frame and no samples are filled in; the loop adds them.
    // Tones of equal length therefore have equal file sizes, whatever their frequency, which the
    // tests on rewritten files need.
    QByteArray b = waveFile(Recording::kRate, 1, quint32(frames * 2), 0);
    for (int i = 0; i < frames; ++i)
        putLittleEndian(
            b, quint16(int16_t(12000 * std::sin(2 * std::numbers::pi * hz * i / Recording::kRate))),
            2);
    return b;
}

// One note held for `quarters` quarter notes at the slowest tempo a file can set (16.8 s each).
QByteArray slowMidi(int quarters) {
    // The length is given because the data begins with a zero byte; 7 bytes of tempo event and 4
    // of note on make 11.
    QByteArray track(
        "\x00\xFF\x51\x03\xFF\xFF\xFF"  // tempo 16 777 215 µs a quarter note
        "\x00\x90\x3C\x64",             // note on
        11);
    // A MIDI delta below 128 takes a single byte; a larger one would need the multi-byte form.
    track += char(quarters);  // delta in ticks, one tick a quarter note (below 128)
    track += QByteArray("\x80\x3C\x00\x00\xFF\x2F\x00", 7);  // note off, end of track
    QByteArray b("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x01MTrk", 18);
    // The track length is big-endian. 11 + 1 + 7 = 19 bytes fit in the last of its four bytes.
    b += char(0), b += char(0), b += char(0), b += char(track.size());
    return b + track;
}

struct TooMuchCase {
    const char* name;
    const char* type;
    QByteArray bytes;
    qint64 sparseSize = 0;  // made this long with a hole of zeros after the bytes
};

void PrintTo(const TooMuchCase& c, std::ostream* os) { *os << c.name; }

class TooMuchSound : public ::testing::TestWithParam<TooMuchCase> {};

TEST_P(TooMuchSound, IsRefusedAsMissing) {
    const TooMuchCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(c.name));
    writeFile(path, c.bytes);
    if (c.sparseSize > 0) {
        // Growing the file leaves the bytes already written in front, so the header stays readable
        // while the size passes the limit.
        ASSERT_TRUE(QFile(path).resize(c.sparseSize));
    }
    SdlMci mci;
    EXPECT_EQ(mci.sendString(openCommand(path, c.type, "FB24S1")), mci::kFileNotFound);
    EXPECT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0")), mci::kInvalidDeviceName);
    // Refused again, from what was kept of the first refusal.
    EXPECT_EQ(mci.sendString(openCommand(path, c.type, "FB24S1")), mci::kFileNotFound);
    // The alias must still be free after two refusals.
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
}

// The rows reach a limit by different ways: sound that is too long although the file is small, a
// length that is merely declared, and a file that is too big. 0x7FFFF000 bytes at 176400 a second
// are about 12174 s. In the oversized MIDI row the note lasts 16.8 s, far less than the 34 s that
// open in the next test, so its length is not what refuses it.
INSTANTIATE_TEST_SUITE_P(
    Table, TooMuchSound,
    ::testing::Values(
        // 1 000 s at 1 Hz; the mixer would make 44 million frames of it.
        TooMuchCase{"one-hertz.wav", "waveaudio", waveFile(1, 1, 2000, 2000)},
        TooMuchCase{"one-hertz-as-mp3.mp3", "mpegvideo", waveFile(1, 1, 2000, 2000)},
        // A header declaring 3 hours of CD sound over 4 000 bytes of it.
        TooMuchCase{"declares-hours.wav", "waveaudio", waveFile(44100, 2, 0x7FFFF000, 4000)},
        TooMuchCase{"just-over-64-MB.wav", "waveaudio", waveFile(8000, 1, 64 << 20, 0),
                    kMaxSoundFileBytes + 1},
        TooMuchCase{"300-MB.wav", "waveaudio", waveFile(44100, 2, 300 << 20, 0), qint64(300) << 20},
        TooMuchCase{"just-over-64-MB.mp3", "mpegvideo", QByteArray(), kMaxSoundFileBytes + 1},
        TooMuchCase{"just-over-64-MB.mid", "sequencer", slowMidi(1), kMaxSoundFileBytes + 1},
        // 40 quarter notes of 16.8 s: 11 minutes.
        TooMuchCase{"slow.mid", "sequencer", slowMidi(40)}));

// Counterpart of the 40-quarter row above: the file differs only in the length of its note, so a
// slow tempo alone must not refuse it.
TEST(SdlMci, ASlowMidiFileWithinTenMinutesOpens) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slow.mid"));
    writeFile(path, slowMidi(2));  // 34 s
    SdlMci mci;
    EXPECT_EQ(mci.sendString(openCommand(path, "sequencer", "FB24S1")), 0);
}

TEST_F(DiskAudio, ASoundIsDecodedOncePerStateOfItsFile) {
    const QString path = m_dir.filePath(QStringLiteral("chime.wav"));
    writeFile(path, toneWave(440, 0.3));
    // Keeps both times at full resolution, so that they can be put back exactly after the rewrite.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // Closes the channel after playing, so the second call opens the file anew and must decide
    // again whether to decode it.
    const auto playOnce = [&](SdlMci& mci) {
        ASSERT_EQ(mci.sendString(openCommand(path, "waveaudio", "FB24S1")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("close FB24S1")), 0);
    };
    {
        SdlMci mci;
        playOnce(mci);
        // Rewritten in place with a sound of the same size and given back its time: what was
        // decoded plays on.
        {
            // ReadWrite does not truncate, so the same file is overwritten from its start and
            // keeps its size. The block closes it before the times are put back; a later flush
            // would change them again.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(toneWave(660, 0.3));
        }
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        playOnce(mci);
    }
    Recording kept = recording();
    // Both plays must be the 440 Hz tone. Any 660 Hz window would mean that the second open had
    // decoded the new content.
    EXPECT_GE(kept.windowsWithAll({440}, 3000), 4);
    EXPECT_EQ(kept.windowsWithAll({660}, 3000), 0);
}

TEST_F(DiskAudio, ASoundIsDecodedAgainOnceItsFileHasChanged) {
    const QString path = m_dir.filePath(QStringLiteral("chime.wav"));
    writeFile(path, toneWave(440, 0.3));
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        SdlMci mci;
        // Opened and closed without playing, so the old tone cannot reach the recording except
        // through the later play.
        ASSERT_EQ(mci.sendString(openCommand(path, "waveaudio", "FB24S1")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("close FB24S1")), 0);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(toneWave(660, 0.3));
            // The new tone has the same size as the old one. A time set a full second later makes
            // the change visible however coarse the file system's clock is.
            ASSERT_TRUE(f.setFileTime(modified.addSecs(1), QFileDevice::FileModificationTime));
        }
        ASSERT_EQ(mci.sendString(openCommand(path, "waveaudio", "FB24S1")), 0);
        ASSERT_EQ(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
    }
    Recording changed = recording();
    EXPECT_GE(changed.windowsWithAll({660}, 3000), 4);
    EXPECT_EQ(changed.windowsWithAll({440}, 3000), 0);
}

TEST(SdlMci, WithoutTheSoundfontMidiOpensFailButOtherSoundsPlay) {
    QTemporaryDir dir;
    // The missing soundfont does not stop the player from being built; it shows when a sequencer
    // file is opened. The failed open leaves the alias free for the wave file.
    SdlMci mci(dir.filePath(QStringLiteral("none.sf2")));
    EXPECT_EQ(mci.sendString(openCommand(fixture("note.mid"), "sequencer", "FB24S1")),
              mci::kCannotLoadDriver);
    EXPECT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
}

TEST(SdlMci, WithoutAnAudioDeviceEveryCommandFailsAndOneLineSaysWhy) {
    // Declared before the player, so it outlives it and holds for the whole test.
    AlsaWithoutDevice noDevice;
    testing::internal::CaptureStderr();
    QString problem;
    {
        SdlMci mci;
        EXPECT_TRUE(mci.outputProblem().isEmpty());  // nothing tried yet
        EXPECT_NE(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("play FB24S1 from 0 wait")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("stop FB24S1")), 0);
        EXPECT_NE(mci.sendString(QStringLiteral("close FB24S1")), 0);
        EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24TTS"), readAll(fixture("tone440.wav"))));
        EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24TTS")));
        EXPECT_NE(mci.sendString(openCommand(fixture("tone660.mp3"), "mpegvideo", "FB24S2")), 0);
        // Copied out because the player is destroyed at the end of this block, before the captured
        // text is fetched; anything written during destruction is counted too.
        problem = mci.outputProblem();
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    // ALSA's library would have written its own lines for each try; one line of the
    // program's stands for all of them.
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("FB24: 音を出す装置が見つかりません")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("ALSA lib"))) << said.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("音を出す装置が見つかりません")));
    // The text from outputProblem must also mention PulseAudio; the line on stderr is not checked
    // for that.
    EXPECT_TRUE(problem.contains(QStringLiteral("PulseAudio")));
}

TEST(SdlMci, BufferChannelPlaysStopsAndIsOutOfTheCommandsReach) {
    const QByteArray wav = readAll(fixture("tone440.wav"));
    SdlMci mci;
    ASSERT_EQ(mci.sendString(openCommand(fixture("tone440.wav"), "waveaudio", "FB24S1")), 0);
    // A buffer must not take over a channel that was opened by a command.
    EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24S1"), wav));  // an alias of the commands
    EXPECT_FALSE(mci.playBuffer(QStringLiteral("FB24TTS"), "not a wave"));

    ASSERT_TRUE(mci.playBuffer(QStringLiteral("FB24TTS"), wav));
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
    // The reverse holds as well: commands do not find a buffer channel, and the refused stop
    // leaves it playing.
    EXPECT_EQ(mci.sendString(QStringLiteral("stop FB24TTS")), mci::kInvalidDeviceName);
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
    mci.stopBuffer(QStringLiteral("FB24TTS"));
    EXPECT_FALSE(mci.isPlaying(QStringLiteral("FB24TTS")));
    // Played again, it starts over.
    ASSERT_TRUE(mci.playBuffer(QStringLiteral("FB24TTS"), wav));
    EXPECT_TRUE(mci.isPlaying(QStringLiteral("FB24TTS")));
}

}  // namespace
