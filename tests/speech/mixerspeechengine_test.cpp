/*
 * Follows a text from speak or prepare to the mixer: the dictionary is applied, a worker thread
 * has the synthesiser make a wave, and the engine plays it as a buffer on a channel of its own.
 * The Engine fixture supplies doubles for the synthesiser, the mixer and the dialogs; a test calls
 * make first and then uses waitFor, because results arrive from the other thread. stateFlag is 0
 * normally and -1 after a failed speech or while a synthesis is stuck. The remaining tests cover
 * how voice settings are stored, the adjustment dialog and the dictionary.
 */
#include "speech/mixerspeechengine.h"

#include "platform/appidentity.h"
#include "platform/cp932.h"
#include "platform/safewriter.h"
#include "speech/voicesettings.h"
#include "speech/wavebytes.h"
#include "support/recordingmci.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <mutex>

namespace {

// Makes a short file per text at once, or as `behave` says; records what it was asked,
// from the engine's worker thread.
class FakeSynthesiser final : public SpeechSynthesiser {
public:
    using Behaviour = std::function<QByteArray(const QString&, const std::function<bool()>&)>;

    explicit FakeSynthesiser(Behaviour behave = {}) : m_behave(std::move(behave)) {}

    QString name() const override { return QStringLiteral("Fake"); }
    // The three numbers are lowest, highest and normal value, for speed, pitch and volume in that
    // order: speed runs from 50 to 200 and is normally 100.
    VoiceAdjustment defaultVoice() const override {
        return {{50, 200, 100}, {-5, 5, 0}, {0, 9, 4}};
    }
    QByteArray synthesise(const QString& text, const VoiceAdjustment& voice,
                          const std::function<bool()>& abandon) override {
        {
            // Held for the recording only. The behaviour below may block for long, and the test
            // has to be able to call texts() meanwhile.
            std::lock_guard lock(m_mutex);
            m_texts << text;
            m_voices.push_back(voice);
        }
        // The text is recorded before this runs, so a test that sees it in texts() knows that the
        // synthesis has begun, not that it has ended.
        return m_behave ? m_behave(text, abandon)
                        : monoWave(std::vector<int16_t>(100, 1000), 22050);
    }
    // Returns a copy made under the lock, since the worker may add a text at any moment.
    QStringList texts() const {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }
    std::vector<VoiceAdjustment> voices() const {
        std::lock_guard lock(m_mutex);
        return m_voices;
    }

private:
    Behaviour m_behave;
    mutable std::mutex m_mutex;
    QStringList m_texts;
    std::vector<VoiceAdjustment> m_voices;
};

// Runs events until done() holds; false when it still does not after ten seconds.
bool waitFor(const std::function<bool()>& done) {
    // Events are run between looks, so that work posted to this thread gets done while the test
    // waits. The condition is tested first: if it holds already, no events run and nothing is
    // delayed.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

class Engine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The engine, with a synthesiser the test keeps a pointer to.
    MixerSpeechEngine& make(FakeSynthesiser::Behaviour behave = {}, int timeLimitMs = 5000) {
        auto fake = std::make_unique<FakeSynthesiser>(std::move(behave));
        // The engine takes ownership, so this pointer is good only as long as that engine exists;
        // a second make or engine.reset() ends it.
        synthesiser = fake.get();
        // The settings file's path is handed over here, so a test that needs stored values, or
        // something else in the file's place, sets it up before calling make.
        engine = std::make_unique<MixerSpeechEngine>(std::move(fake), settingsFile(), timeLimitMs);
        return *engine;
    }
    QString settingsFile() const { return dir.filePath(QStringLiteral("FB24.voice")); }
    QString play() const { return QStringLiteral("play ") + executableBaseName() + "TTS"; }
    QString stop() const { return QStringLiteral("stop ") + executableBaseName() + "TTS"; }

    RecordingMci mci;
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    FakeSynthesiser* synthesiser = nullptr;
    // Declared last and so destroyed first: the engine sends a stop as it goes away, and the mixer
    // double has to be there to take it.
    std::unique_ptr<MixerSpeechEngine> engine;
};

TEST_F(Engine, SpeakReturnsAtOnceAndPlaysOnItsOwnChannelWhenTheFileIsMade) {
    // Holds the worker inside the synthesiser. This fake does not look at abandon, so the test
    // must set release before it ends, or the worker would go on waiting.
    std::atomic<bool> release{false};
    MixerSpeechEngine& e = make([&](const QString&, const std::function<bool()>&) {
        while (!release) QThread::msleep(1);
        return monoWave(std::vector<int16_t>(100, 1000), 22050);
    });
    e.speak(QStringLiteral("次は、市役所前です。"));
    EXPECT_TRUE(e.isSpeaking());
    // Being made is not a failure: the tape must not stop it.
    EXPECT_EQ(e.stateFlag(), 0);
    // The wave cannot exist before release is set, so a play at this point would be one without
    // sound data.
    EXPECT_FALSE(mci.bufferCalls.contains(play()));
    release = true;
    ASSERT_TRUE(waitFor([&] { return mci.bufferCalls.contains(play()); }));
    EXPECT_EQ(synthesiser->texts(), QStringList{"次は、市役所前です。"});
    EXPECT_EQ(e.stateFlag(), 0);
}

TEST_F(Engine, APreparedLinePlaysWithinSpeak) {
    MixerSpeechEngine& e = make();
    e.prepare({QStringLiteral("二"), QStringLiteral("一")});
    ASSERT_TRUE(waitFor([&] { return e.isSynthesised("二") && e.isSynthesised("一"); }));
    // Leaves only the calls made by the speak that follows.
    mci.bufferCalls.clear();
    e.speak(QStringLiteral("二"));
    // No events are run between speak and this check, so the play was sent inside the call itself.
    // The stop before it ends whatever the channel was playing.
    EXPECT_EQ(mci.bufferCalls, (QStringList{stop(), play()}));
    EXPECT_EQ(e.stateFlag(), 0);
    // Each text was made once, though asked for twice.
    e.prepare({QStringLiteral("二")});
    e.speak(QStringLiteral("一"));
    EXPECT_EQ(synthesiser->texts(), (QStringList{"二", "一"}));
}

TEST_F(Engine, ASpokenLineGoesBeforeTheLinesPrepared) {
    std::atomic<bool> release{false};
    MixerSpeechEngine& e = make([&](const QString&, const std::function<bool()>&) {
        while (!release) QThread::msleep(1);
        return monoWave(std::vector<int16_t>(100, 1000), 22050);
    });
    e.prepare({"一", "二", "三"});
    ASSERT_TRUE(waitFor([&] { return synthesiser->texts().size() == 1; }));  // 一 under way
    e.speak(QStringLiteral("四"));
    release = true;
    ASSERT_TRUE(waitFor([&] { return synthesiser->texts().size() == 4; }));
    // 一 was already with the synthesiser and is not interrupted; 四 overtakes the two still
    // waiting, which keep their order.
    EXPECT_EQ(synthesiser->texts(), (QStringList{"一", "四", "二", "三"}));
}

TEST_F(Engine, StopBeforeTheFileIsMadeKeepsItSilent) {
    std::atomic<bool> release{false};
    MixerSpeechEngine& e = make([&](const QString&, const std::function<bool()>&) {
        while (!release) QThread::msleep(1);
        return monoWave(std::vector<int16_t>(100, 1000), 22050);
    });
    e.speak(QStringLiteral("一"));
    e.stop();
    EXPECT_FALSE(e.isSpeaking());
    release = true;
    // stop cancels the playing, not the making: the wave is still finished and kept, so a later
    // speak could use it.
    ASSERT_TRUE(waitFor([&] { return e.isSynthesised("一"); }));
    EXPECT_FALSE(mci.bufferCalls.contains(play()));
}

TEST_F(Engine, AnEmptyTextSaysNothing) {
    MixerSpeechEngine& e = make();
    // Blanks alone count as empty, and saying nothing is not a failure.
    e.speak(QStringLiteral("  "));
    EXPECT_FALSE(e.isSpeaking());
    EXPECT_EQ(e.stateFlag(), 0);
    e.prepare({QString()});
    QCoreApplication::processEvents();
    EXPECT_TRUE(synthesiser->texts().isEmpty());
}

struct FailureCase {
    const char* name;
    bool fileMade;    // the synthesiser makes a file
    bool mixerPlays;  // the mixer takes it
    bool prepared;    // made ahead, so speak plays it itself
};

// Joins the fixture with the table. The cases cross the two ways a wave gets played, inside speak
// or once it has been made, with the stage that fails.
class Failure : public Engine, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, TheStateFlagReadsTrueOnlyWhenTheSpeechFailed) {
    const FailureCase& c = GetParam();
    MixerSpeechEngine& e = make([&](const QString&, const std::function<bool()>&) {
        // Empty bytes are how the synthesiser reports that it failed.
        return c.fileMade ? monoWave(std::vector<int16_t>(100, 1000), 22050) : QByteArray();
    });
    mci.buffersPlay = c.mixerPlays;
    if (c.prepared) {
        e.prepare({"一"});
        // Waiting here makes sure that speak finds the wave ready; otherwise the case would take
        // the same way as an unprepared one.
        ASSERT_TRUE(waitFor([&] { return e.isSynthesised("一"); }));
    }
    e.speak(QStringLiteral("一"));
    ASSERT_TRUE(waitFor([&] { return !e.isSpeaking(); }));
    // Both stages have to succeed for 0: with a wave made but refused by the mixer, true && false
    // selects -1.
    EXPECT_EQ(e.stateFlag(), c.fileMade && c.mixerPlays ? 0 : -1);
    // The next speech starts afresh.
    mci.buffersPlay = true;
    // Even an empty text counts as a new speech and clears the earlier failure.
    e.speak(QString());
    EXPECT_EQ(e.stateFlag(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Failure,
                         ::testing::Values(FailureCase{"played", true, true, false},
                                           FailureCase{"played_ahead", true, true, true},
                                           FailureCase{"synthesis_failed", false, true, false},
                                           FailureCase{"mixer_refused", true, false, false},
                                           FailureCase{"mixer_refused_ahead", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine, ASynthesisOverItsTimeLimitIsAbandonedAndFails) {
    // This fake gives up when asked to. Nothing in the test sets abandon, so the loop ends only
    // because the engine turns it true after the limit of 100 ms.
    MixerSpeechEngine& e = make(
        [](const QString&, const std::function<bool()>& abandon) {
            while (!abandon()) QThread::msleep(1);
            return QByteArray();
        },
        100);
    e.speak(QStringLiteral("一"));
    ASSERT_TRUE(waitFor([&] { return !e.isSpeaking(); }));
    EXPECT_EQ(e.stateFlag(), -1);
}

TEST_F(Engine, ASynthesisThatWillNotGiveUpCountsAsStuck) {
    std::atomic<bool> release{false};
    // This fake ignores abandon, so after the limit of 10 ms the engine can only report the hang;
    // it cannot end it.
    MixerSpeechEngine& e = make(
        [&](const QString&, const std::function<bool()>&) {
            while (!release) QThread::msleep(1);
            return QByteArray();
        },
        10);
    e.prepare({"一"});
    ASSERT_TRUE(waitFor([&] { return !synthesiser->texts().isEmpty(); }));
    EXPECT_EQ(e.stateFlag(), 0);
    ASSERT_TRUE(waitFor([&] { return e.stateFlag() == -1; }));
    release = true;
    // The flag recovers once the synthesiser returns. The empty result does not keep it at -1,
    // because the line was only prepared and no speech has failed.
    ASSERT_TRUE(waitFor([&] { return e.stateFlag() == 0; }));
}

TEST_F(Engine, GoingAwayAbandonsTheSynthesisUnderWay) {
    std::atomic<bool> abandoned{false};
    make([&](const QString&, const std::function<bool()>& abandon) {
        while (!abandon()) QThread::msleep(1);
        abandoned = true;
        return QByteArray();
    });
    engine->speak(QStringLiteral("一"));
    // The worker has to be inside the synthesiser before the engine goes; a text still waiting
    // would leave nothing to abandon.
    ASSERT_TRUE(waitFor([&] { return !synthesiser->texts().isEmpty(); }));
    engine.reset();
    // Read straight after reset without any waiting: the destructor returns only when the worker
    // has left the synthesiser. The synthesiser pointer must not be used from here on.
    EXPECT_TRUE(abandoned);
    EXPECT_EQ(mci.bufferCalls.last(), stop());
}

TEST_F(Engine, TheVoiceComesFromItsSettingsFileWithinItsRanges) {
    {
        // The block ends before make is called, because QSettings writes its values out at the
        // latest when it is destroyed.
        QSettings ini(settingsFile(), QSettings::IniFormat);
        ini.setValue("Fake/speed", 150);
        ini.setValue("Fake/pitch", 99);  // beyond +5
        ini.setValue("Fake/volume", "loud");
        // Another engine's group, which must not touch this voice: the speed below is 150, not 60.
        ini.setValue("Other/speed", 60);
    }
    MixerSpeechEngine& e = make();
    EXPECT_EQ(e.voice().speed.value, 150);
    EXPECT_EQ(e.voice().pitch.value, 5);
    EXPECT_EQ(e.voice().volume.value, 4);  // unreadable: the normal value
    e.speak(QStringLiteral("一"));
    ASSERT_TRUE(waitFor([&] { return !e.isSpeaking(); }));
    EXPECT_EQ(synthesiser->voices().at(0), e.voice());
}

TEST_F(Engine, TheAdjustmentDialogSpeaksTheSampleAndKeepsAConfirmedVoice) {
    MixerSpeechEngine& e = make();
    e.prepare({"一"});
    ASSERT_TRUE(waitFor([&] { return e.isSynthesised("一"); }));
    VoiceAdjustment chosen = e.voice();
    chosen.speed.value = 120;
    chosen.pitch.value = -3;
    dialogs.dialogs.voiceAnswers.push_back(chosen);
    // Differs from both the current and the chosen voice, so the recorded voices tell which one
    // the sample was spoken with.
    VoiceAdjustment trial = e.voice();
    trial.volume.value = 9;
    // Runs while showAdjustDialog is open, before the chosen voice is handed back.
    dialogs.dialogs.whileOpen = [&] {
        dialogs.dialogs.speakSample(trial);
        ASSERT_TRUE(waitFor([&] { return !e.isSpeaking(); }));
    };
    // Lends its address as an owner that is not null. It is no widget, so the pointer must not be
    // followed.
    int owner = 0;
    e.showAdjustDialog(reinterpret_cast<QWidget*>(&owner), QStringLiteral("音声の調節"));
    EXPECT_EQ(dialogs.dialogs.voiceCaptions, std::vector<QString>{"音声の調節"});
    // At least two, since the prepared line may already be under way again: index 0 is that line
    // in the old voice, index 1 the sample.
    ASSERT_GE(synthesiser->texts().size(), 2);
    // The sample line as the voice is given it, through the built-in readings.
    EXPECT_EQ(synthesiser->texts().at(1),
              ReadingDictionary::builtIn().apply(MixerSpeechEngine::kSampleText));
    EXPECT_EQ(synthesiser->voices().at(1), trial);
    EXPECT_EQ(mci.bufferCalls.last(), stop());  // the sample does not outlast the dialog
    EXPECT_EQ(e.voice(), chosen);
    // Read from the file with the default voice as fallback, so a save that did not happen would
    // give the defaults and fail.
    EXPECT_EQ(voicesettings::load(settingsFile(), "Fake", synthesiser->defaultVoice()), chosen);
    // The prepared line is made again, with the new voice.
    ASSERT_TRUE(waitFor([&] { return e.isSynthesised("一"); }));
    EXPECT_EQ(synthesiser->voices().back(), chosen);
}

TEST_F(Engine, ACancelledAdjustmentChangesNothing) {
    MixerSpeechEngine& e = make();
    const VoiceAdjustment before = e.voice();
    // No answer was queued in voiceAnswers, which the dialog double takes as a cancel.
    e.showAdjustDialog(nullptr, QStringLiteral("音声の調節"));
    EXPECT_EQ(dialogs.dialogs.voicesOffered.at(0), before);
    EXPECT_EQ(e.voice(), before);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// A voice that cannot be kept is said in one box; what stands in the file's place stays.
TEST_F(Engine, AVoiceThatCannotBeSavedIsSaidOnceAndTheFileIsLeftAlone) {
    // A folder under the settings file's name makes the save fail, because no file can be written
    // in its place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FB24.voice")));
    MixerSpeechEngine& e = make();
    // The speed goes from 100 to its maximum of 200, so the voice differs from the one in use and
    // there is something to save.
    VoiceAdjustment chosen = e.voice();
    chosen.speed.value = chosen.speed.maximum;
    dialogs.dialogs.voiceAnswers.push_back(chosen);
    e.showAdjustDialog(nullptr, QStringLiteral("音声の調節"));
    EXPECT_EQ(e.voice(), chosen);  // this run speaks with it all the same
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text,
              QStringLiteral("%1 に音声の調節を保存できませんでした。\r\nエラー Code:75\r\n"
                             "内容:パス/ファイル アクセス エラーです。")
                  .arg(settingsFile()));
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

TEST(VoiceSettings, SaveAndLoadKeepEachEnginesGroup) {
    QTemporaryDir dir;
    const QString file = dir.filePath("sub/FB24.voice");  // the folder is made
    const VoiceAdjustment normal{{0, 10, 5}, {0, 10, 5}, {0, 10, 5}};
    VoiceAdjustment a = normal, b = normal;
    a.speed.value = 1;
    b.volume.value = 9;
    SafeWriter writer;
    voicesettings::save(file, "A", a, writer);
    // Written to the same file after A: the save has to change its own group and carry the other
    // over.
    voicesettings::save(file, "B", b, writer);
    EXPECT_EQ(voicesettings::load(file, "A", normal), a);
    EXPECT_EQ(voicesettings::load(file, "B", normal), b);
    // A group that is absent gives the fallback values, and so does a file that does not exist.
    EXPECT_EQ(voicesettings::load(file, "C", normal), normal);
    EXPECT_EQ(voicesettings::load(dir.filePath("none.voice"), "A", normal), normal);
}

// The file as QSettings wrote it before, with a group of another program's and a comment: the
// values are read, and a save keeps the other groups.
TEST(VoiceSettings, FilesWrittenBeforeAreReadAndOtherGroupsKept) {
    QTemporaryDir dir;
    const QString file = dir.filePath("FB24.voice");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Mixes LF with CR LF and puts blanks around one equals sign; volume = 4 still has to be
        // read as 4.
        f.write(
            "[General]\nfirst=1\n\n; a note\n[OpenJTalk]\npitch=-3\nspeed=120\nvolume = 4\r\n"
            "[eSpeakNG]\nspeed=300\n");
    }
    const VoiceAdjustment normal{{50, 200, 100}, {-10, 10, 0}, {-20, 20, 0}};
    VoiceAdjustment expected = normal;
    expected.speed.value = 120;
    expected.pitch.value = -3;
    expected.volume.value = 4;
    EXPECT_EQ(voicesettings::load(file, "OpenJTalk", normal), expected);
    expected.speed.value = 200;  // brought into its range
    // The eSpeakNG group holds a speed only, so pitch and volume fall back to the normal 0 and do
    // not keep the other group's -3 and 4.
    expected.pitch.value = 0;
    expected.volume.value = 0;
    EXPECT_EQ(voicesettings::load(file, "eSpeakNG", normal), expected);
    SafeWriter writer;
    voicesettings::save(file, "OpenJTalk", normal, writer);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved group keeps its place between the others and its values become the normal 0, 100
    // and 0. The comment, the blank line and the CR do not survive the rewriting.
    EXPECT_EQ(f.readAll(),
              QByteArray("[General]\nfirst=1\n[OpenJTalk]\npitch=0\nspeed=100\nvolume=0\n"
                         "[eSpeakNG]\nspeed=300\n"));
}

}  // namespace

namespace {

TEST_F(Engine, EveryTextIsGivenToTheVoiceWithTheDictionaryApplied) {
    MixerSpeechEngine& e = make();
    // The second line has no comma and is no entry. It is skipped and counted, and the dialog
    // reports that count further down. The hiragana reading reaches the voice as katakana.
    ReadingDictionary d = ReadingDictionary::parse(
        cp932::encode(QStringLiteral("汐風台,しおかぜだい\r\nただの行\r\n")));
    e.setDictionary(d);
    e.prepare({QStringLiteral("次は、汐風台です。")});
    // Asked with the text as it was prepared: callers do not need to know the reading that the
    // synthesiser was given.
    ASSERT_TRUE(waitFor([&] { return e.isSynthesised(QStringLiteral("次は、汐風台です。")); }));
    // The bracketed (北) after the name is gone from what the voice receives, as the second
    // expected text shows.
    e.speak(QStringLiteral("お降りの方は、汐風台(北)へ"));
    ASSERT_TRUE(waitFor([&] { return synthesiser->texts().size() == 2; }));
    // The dictionary given replaces the engine's: this one has no built-in readings, so
    // お降りの方 is left to the voice.
    EXPECT_EQ(synthesiser->texts(),
              (QStringList{"次は、シオカゼダイです。", "お降りの方は、シオカゼダイへ"}));

    // Adds the built-in readings to the test's own entry, which stays in force: お降りの方 now gets a
    // reading and 汐風台 keeps its own.
    d.merge(ReadingDictionary::builtIn());
    e.setDictionary(d);
    dialogs.dialogs.whileOpen = [&] {
        const VoiceTrial& trial = dialogs.dialogs.trial;
        EXPECT_EQ(trial.reading(QStringLiteral("お降りの方は汐風台")),
                  QStringLiteral("オオリノカタはシオカゼダイ"));  // the fake reads what it is given
        EXPECT_EQ(trial.dictionaryProblem, QStringLiteral("yomi.csv：読めない 1 行を飛ばしました"));
        // Text typed in the dialog goes through the dictionary like any other, so 汐風台前 reaches the
        // voice as シオカゼダイ前.
        trial.speak(QStringLiteral("汐風台前"), e.voice());
        ASSERT_TRUE(waitFor([&] { return !e.isSpeaking(); }));
    };
    e.showAdjustDialog(nullptr, QStringLiteral("音声の調節"));
    EXPECT_EQ(synthesiser->texts().last(), QStringLiteral("シオカゼダイ前"));
}

}  // namespace
