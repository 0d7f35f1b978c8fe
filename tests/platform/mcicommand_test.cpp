/*
 * Checks MciCommand::parse from both sides with two table-driven suites. ParseCase rows go through
 * MciParse, which expects mci::kOk and then compares the command that was filled in, while
 * RefusedCase rows go through MciRefuse, which expects an exact error code and an alias left as it
 * was. Each test builds its own MciCommand, so rows share no state, and a new command form needs a
 * row rather than a new test body.
 */
#include "platform/mcicommand.h"

#include <gtest/gtest.h>

namespace {

// The rows for play, stop and close carry kWave in type just to complete the row; the test
// compares the type for open alone.
struct ParseCase {
    const char* text;
    MciVerb verb;
    const char* alias;
    const char* element;
    MciDeviceType type;
    bool wait;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing row is shown as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class MciParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MciParse, TakesTheCommandApart) {
    const ParseCase& c = GetParam();
    MciCommand command;
    // Stops at a refusal, as the fields below mean something only after a successful parse.
    ASSERT_EQ(MciCommand::parse(QString::fromUtf8(c.text), command), mci::kOk);
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.alias, QString::fromUtf8(c.alias));
    // QString compares null and empty as equal, so a command without a file name may leave either.
    EXPECT_EQ(command.element, QString::fromUtf8(c.element));
    if (c.verb == MciVerb::Open) {
        EXPECT_EQ(command.type, c.type);
    }
    EXPECT_EQ(command.wait, c.wait);
}

constexpr auto kWave = MciDeviceType::WaveAudio;

INSTANTIATE_TEST_SUITE_P(
    PlayerForms, MciParse,
    ::testing::Values(
        ParseCase{"open \"/s/a.wav\" type waveaudio alias FB24S1 wait", MciVerb::Open, "FB24S1",
                  "/s/a.wav", kWave, true},
        ParseCase{"open \"/s/b.mp3\" type mpegvideo alias FB24S2 wait", MciVerb::Open, "FB24S2",
                  "/s/b.mp3", MciDeviceType::MpegVideo, true},
        ParseCase{"open \"/s/c.mid\" type sequencer alias FB24S3 wait", MciVerb::Open, "FB24S3",
                  "/s/c.mid", MciDeviceType::Sequencer, true},
        // Blanks, and Japanese, inside the quotes belong to the file name.
        ParseCase{"open \"/my sounds/チャイム 1.wav\" type waveaudio alias FB24S1 wait",
                  MciVerb::Open, "FB24S1", "/my sounds/チャイム 1.wav", kWave, true},
        ParseCase{"play FB24S1 from 0 wait", MciVerb::Play, "FB24S1", "", kWave, true},
        ParseCase{"play FB24S1 from 0", MciVerb::Play, "FB24S1", "", kWave, false},
        ParseCase{"stop FB24S1", MciVerb::Stop, "FB24S1", "", kWave, false},
        ParseCase{"close FB24S4", MciVerb::Close, "FB24S4", "", kWave, false}));

// Keywords and the device type are matched in any case, type and alias may swap places, the file
// name may go unquoted, and extra blanks are skipped.
INSTANTIATE_TEST_SUITE_P(Variants, MciParse,
                         ::testing::Values(ParseCase{"OPEN /s/a.wav ALIAS x TYPE WaveAudio",
                                                     MciVerb::Open, "x", "/s/a.wav", kWave, false},
                                           ParseCase{"  Close   FB24S1  ", MciVerb::Close, "FB24S1",
                                                     "", kWave, false}));

struct RefusedCase {
    const char* text;
    int error;
};

// The quotes keep the empty text and the one made of blanks visible in a failure message.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class MciRefuse : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(MciRefuse, AnswersWithTheErrorAndLeavesTheCommandAlone) {
    MciCommand command;
    // A marker set before the call. In the row ending in "notify" the alias FB24S1 comes before
    // the bad word, so a parser that wrote straight into its output would have replaced the marker
    // by then.
    command.alias = QStringLiteral("untouched");
    EXPECT_EQ(MciCommand::parse(QString::fromUtf8(GetParam().text), command), GetParam().error);
    EXPECT_EQ(command.alias, QStringLiteral("untouched"));
}

// The place of a word decides its error: an unknown first word is kUnrecognizedCommand, a surplus
// later one kUnrecognizedKeyword. After "from", nothing at all is kMissingParameter, while 500 and
// "start" are both kOutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Table, MciRefuse,
    ::testing::Values(
        RefusedCase{"", mci::kMissingCommandString}, RefusedCase{"   ", mci::kMissingCommandString},
        RefusedCase{"status FB24S1 mode", mci::kUnrecognizedCommand},
        RefusedCase{"open \"/s/a.wav type waveaudio alias FB24S1", mci::kNoClosingQuote},
        RefusedCase{"open \"/s/a.ogg\" type vorbis alias FB24S1 wait", mci::kCannotLoadDriver},
        RefusedCase{"open \"/s/a.wav\" alias FB24S1 wait", mci::kMissingParameter},
        RefusedCase{"open \"/s/a.wav\" type waveaudio wait", mci::kMissingParameter},
        RefusedCase{"open \"/s/a.wav\" type waveaudio alias", mci::kMissingParameter},
        RefusedCase{"open \"/s/a.wav\" type waveaudio alias FB24S1 notify",
                    mci::kUnrecognizedKeyword},
        RefusedCase{"play", mci::kMissingParameter},
        RefusedCase{"play FB24S1 from", mci::kMissingParameter},
        RefusedCase{"play FB24S1 from 500", mci::kOutOfRange},
        RefusedCase{"play FB24S1 from start", mci::kOutOfRange},
        RefusedCase{"stop FB24S1 from 0", mci::kUnrecognizedKeyword},
        RefusedCase{"close FB24S1 FB24S2", mci::kUnrecognizedKeyword}));

}  // namespace
