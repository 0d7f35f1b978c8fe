// The tape with the real Open JTalk voice on the mixer (SDL's dummy driver): what the
// look-ahead buys at 送り.
#include "fare/announcementtape.h"
#include "platform/cp932.h"
#include "platform/sdlmci.h"
#include "speech/mixerspeechengine.h"
#include "speech/openjtalksynthesiser.h"
#include "support/faketapehost.h"
#include "support/withoutlookahead.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Runs the event loop until done() holds, and gives up after 20 seconds. Processing events here
// lets work that reports back through the loop finish; a plain sleep would hold it up.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

// A tape of two lines spoken by Open JTalk, told of the lines to come or not.
class TapeVoice : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        MciDevice::install(&mci);
        owned = std::make_unique<MixerSpeechEngine>(OpenJTalkSynthesiser::create(),
                                                    dir.filePath("FB24.voice"));
        engine = owned.get();
        // With look-ahead the tape takes ownership of the engine itself. Without it the tape gets
        // a wrapper that refers to the engine, which stays in owned. Either way the raw pointer
        // engine serves the test's queries.
        tape.TtsCreate([this](QString&) -> std::unique_ptr<SpeechEngine> {
            if (lookAhead()) return std::move(owned);
            return std::make_unique<WithoutLookAhead>(*engine);
        });
        QFile f(dir.filePath("12tp.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            cp932::encode(QStringLiteral("次は、市役所前です。,0,0\r\n"
                                         "次は、終点の室蘭駅前です。,0,0\r\n")));
    }
    void TearDown() override {
        // The tape lets go of its engine or wrapper first, because the wrapper refers to the
        // engine that owned then destroys. The device is uninstalled last, after both.
        tape.TtsRelease();
        owned.reset();
        MciDevice::install(nullptr);
    }
    bool lookAhead() const { return GetParam(); }
    bool sounding() { return mci.isPlaying(engine->channel()); }

    QTemporaryDir dir;
    SdlMci mci;
    std::unique_ptr<MixerSpeechEngine> owned;  // unless the tape holds it
    MixerSpeechEngine* engine = nullptr;
    FakeTapeHost host;
    AnnouncementTape tape{host};
};

TEST_P(TapeVoice, NextSpeaksAtOnceExactlyWhenTheLineWasMadeAhead) {
    tape.TapeLoad(dir.path() + QDir::separator(), "12");
    if (lookAhead()) {
        ASSERT_TRUE(waitFor([&] { return engine->isSynthesised(tape.Text(1)); }));
    }
    QElapsedTimer clock;
    clock.start();
    tape.cmdTapeNext_Click();
    // Taken before any event is processed, so it is true just when the click itself started the
    // sound.
    const bool soundingOnReturn = sounding();
    ASSERT_TRUE(waitFor([&] { return sounding(); }));
    RecordProperty("ms_to_first_sample", QString::number(clock.nsecsElapsed() / 1e6).toStdString());
    EXPECT_EQ(soundingOnReturn, lookAhead());
    EXPECT_EQ(engine->stateFlag(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TapeVoice, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "with_look_ahead" : "without_look_ahead");
});

}  // namespace
