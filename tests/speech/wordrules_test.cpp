// Open JTalk's reading without a synthesis, the rules on its words and the doubts found in
// them, over the program's own dictionary (skipped where it is not installed). Where the
// program is installed too, the reading equals the one it gives after a synthesis.
#include "speech/wordrules.h"
#include "speech/kana.h"
#include "speech/kanjireadings.h"
#include "speech/openjtalkfrontend.h"
#include "speech/openjtalksynthesiser.h"
#include "speech/readingdictionary.h"
#include "speech/readingdoubts.h"

#include "sound/broadcastfile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The dictionary is opened on the first call and shared by the tests that follow. A failure is
// remembered as well, so the pointer is either null throughout or good until the program ends.
// Callers do not own it.
OpenJTalkFrontEnd* frontEnd() {
    static const std::unique_ptr<OpenJTalkFrontEnd> made = OpenJTalkFrontEnd::create();
    return made.get();
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper, and the test would go on to use a null pointer.
#define REQUIRE_FRONT_END() \
    if (!frontEnd()) GTEST_SKIP() << "Open JTalk's dictionary is not installed"

// A voice that has only the analysis: the rules need nothing more.
class AnalysisOnly final : public SpeechSynthesiser {
public:
    QString name() const override { return QStringLiteral("analysis"); }
    VoiceAdjustment defaultVoice() const override { return {}; }
    QByteArray synthesise(const QString&, const VoiceAdjustment&,
                          const std::function<bool()>&) override {
        return {};
    }
    // Uses the shared front end unchecked, so a test has to pass REQUIRE_FRONT_END before it asks
    // this voice for anything.
    QString reading(const QString& text) override { return frontEnd()->reading(text); }
    std::vector<AnalysedWord> analyse(const QString& text) override {
        return frontEnd()->analyse(text);
    }
};

// Failures then print readable text where a QString might not.
std::string utf8(const QString& s) { return s.toStdString(); }

struct Case {
    const char* name;
    const char16_t* text;
    const char16_t* reading;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WithoutSynthesis : public ::testing::TestWithParam<Case> {};

// What the program says, as its trace gives it after a synthesis (checked against it below).
TEST_P(WithoutSynthesis, ReadsAsTheProgramSpeaks) {
    REQUIRE_FRONT_END();
    EXPECT_EQ(utf8(frontEnd()->reading(QString::fromUtf16(GetParam().text))),
              utf8(QString::fromUtf16(GetParam().reading)));
}

// Used twice, as parameters and again in the comparison with the program itself, so a new row is
// checked both ways. A comma joins digits only before groups of three: 1,000 is one number, but
// 1,2345 is イチ, a pause and then 2345. A leading zero makes the reading go digit by digit, as in
// 05分, unless a decimal point follows it, as in 0.5. The counter shapes the number before it: 4 is
// ヨ before 円 and 人 but シ before 月.
const Case kProgramReadings[] = {
    {"particle_and_symbols", u"次は、市役所前です。", u"ツギワ、シヤクショマエデス、"},
    {"thousands_comma", u"1,000円札", u"センエンサツ"},
    {"comma_not_between_groups_of_three", u"1,2345", u"イチ、ニセンサンビャクヨンジューゴ"},
    {"four_before_yen", u"1,234円", u"センニヒャクサンジューヨエン"},
    {"large_number", u"12,345,678",
     u"センニヒャクサンジューヨンマンゴセンロッピャクナナジューハチ"},
    {"decimal_point", u"1.5キロ", u"イッテンゴキロ"},
    {"zero_before_point", u"0.5", u"レーテンゴ"},
    {"leading_zero_digit_by_digit", u"05分", u"ゼロゴーフン"},
    {"code_with_hyphen", u"0120-123", u"ゼロイチニーゼロ、イチニーサン"},
    {"people", u"4人", u"ヨニン"},
    {"one_person", u"1人", u"ヒトリ"},
    {"hours", u"9時", u"クジ"},
    {"month", u"4月", u"シガツ"},
    {"first_of_month", u"5月1日", u"ゴガツツイタチ"},
    {"twentieth", u"20日", u"ハツカ"},
    {"twenty_fourth", u"24日", u"ニジューヨッカ"},
    {"hon_voiced", u"3本", u"サンボン"},
    {"hon_semi_voiced", u"6本", u"ロッポン"},
    {"minutes", u"10分", u"ジュップン"},
    {"hundreds", u"800円", u"ハッピャクエン"},
    {"thousands", u"3000円", u"サンゼンエン"},
    {"floors", u"3階", u"サンガイ"},
    {"chome", u"10丁目", u"ジュッチョーメ"},
    {"ten_thousand", u"10000", u"イチマン"},
    {"number_before_go", u"国道12号", u"コクドージューニゴー"},
    {"letters_of_the_dictionary", u"JR", u"ジェイアール"},
    {"letters_spelled", u"JXTG", u"ジェーエックスティージー"},
    {"half_width_kana", u"ｶﾞｽ", u"ガス"},
    {"unknown_ke_is_a_pause", u"みどりヶ丘", u"ミドリ、オカ"},
    {"question_mark_kept", u"です？", u"デス？"},
    {"auxiliary_u_lengthens", u"行こう", u"イコー"},
    {"katakana_he_is_he", u"カミヘバ", u"カミヘバ"},
    {"control_characters_left_out", u"あ\tい", u"アイ"},
};

INSTANTIATE_TEST_SUITE_P(Table, WithoutSynthesis, ::testing::ValuesIn(kProgramReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// The table above and every sample line read as the program itself says after a synthesis.
TEST(WithoutSynthesis, EqualsTheSynthesisedReadingOnTheTableAndTheSampleTapes) {
    REQUIRE_FRONT_END();
    std::unique_ptr<OpenJTalkSynthesiser> voice = OpenJTalkSynthesiser::create();
    // Without the program the table has still been checked by the test above; only the comparison
    // is lost.
    if (!voice) GTEST_SKIP() << "Open JTalk is not installed";
    QStringList texts;
    for (const Case& c : kProgramReadings) texts << QString::fromUtf16(c.text);
    const QDir samples(QStringLiteral(FB24_SAMPLES_DIR));
    // The built-in entries come first and those of the samples' own file are merged over them, so
    // the latter win.
    ReadingDictionary dictionary = ReadingDictionary::builtIn();
    dictionary.merge(ReadingDictionary::load(samples.filePath(ReadingDictionary::kFileName)));
    const QStringList tapes = samples.entryList({QStringLiteral("*tp.csv")}, QDir::Files);
    // A wrong folder must fail here, not quietly reduce the test to the table.
    ASSERT_FALSE(tapes.isEmpty());
    for (const QString& tape : tapes) {
        QFile file(samples.filePath(tape));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each line goes through the dictionary and the word rules first, so what is compared is
        // the text a voice would really be given.
        for (const BroadcastEntry& e : parseBroadcastFile(file.readAll()))
            texts << WordRules::spoken(e.Text, dictionary, *voice);
    }
    // Repeated lines are dropped because each text costs a full synthesis.
    texts.removeDuplicates();
    // The table has only 33 rows, so more than 80 texts means that at least 48 came from the
    // tapes.
    ASSERT_GT(texts.size(), 80);
    // One reading comes from the analysis alone, the other from the trace of an actual run. They
    // must be equal to the character, pauses included.
    for (const QString& text : texts)
        EXPECT_EQ(utf8(voice->reading(text)), utf8(voice->synthesisedReading(text))) << utf8(text);
}

TEST(WithoutSynthesis, EachWordKnowsTheCharactersItWasMadeFrom) {
    REQUIRE_FRONT_END();
    // Chosen so that positions shift during analysis: ｶﾞｽ is three characters here but ガス is two,
    // and the tab is left out. begin and end must still count in the original text, with end one
    // past the last character, because the word rules replace parts of the line as it was written.
    const QString text = QStringLiteral("ｶﾞｽ\t1,000円");
    const std::vector<AnalysedWord> words = frontEnd()->analyse(text);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(utf8(text.mid(words.front().begin, words.front().end - words.front().begin)), "ｶﾞｽ");
    EXPECT_EQ(utf8(text.mid(words.back().begin, words.back().end - words.back().begin)), "円");
}

// The dictionary is opened through a folder of links of ours, which is gone once it is open;
// the dictionary's own files stay.
TEST(WithoutSynthesis, LeavesNothingInTheTemporaryFolder) {
    if (!QFileInfo(OpenJTalkFrontEnd::debianDictionary() + QStringLiteral("/sys.dic")).isFile())
        GTEST_SKIP() << "Open JTalk's dictionary is not installed";
    QTemporaryDir temp;
    const QByteArray before = qgetenv("TMPDIR");
    // TMPDIR is changed only around create. A front end of the test's own is opened because the
    // shared one may already have been opened under the old setting.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const std::unique_ptr<OpenJTalkFrontEnd> opened = OpenJTalkFrontEnd::create();
    qputenv("TMPDIR", before);
    ASSERT_TRUE(opened);
    // The dictionary must go on working after its links have been removed.
    EXPECT_EQ(opened->reading(QStringLiteral("駅")), QStringLiteral("エキ"));
    // The System filter also lists links whose target is missing, which would otherwise be left
    // out and go unnoticed.
    EXPECT_TRUE(QDir(temp.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .isEmpty());
    EXPECT_TRUE(
        QFileInfo(OpenJTalkFrontEnd::debianDictionary() + QStringLiteral("/sys.dic")).isFile());
    EXPECT_FALSE(OpenJTalkFrontEnd::create(QStringLiteral("/nonexistent/dic")));
}

// ---- The rules: for each, lines it changes and lines it must leave as the engine reads them.

struct RuleCase {
    const char* name;
    // The one rule the row is about; the test also runs with it switched off. The rules are bits
    // of a mask, so they can be combined and removed singly.
    WordRules::Rule rule;
    const char16_t* text;
    const char16_t* reading;  // with every rule; the engine's own where the rule must not act
    bool changes;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, ChangesOnlyTheWordsItIsFor) {
    REQUIRE_FRONT_END();
    AnalysisOnly voice;
    const RuleCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    // Three readings are compared: with no rules, with every rule but this one, and with all of
    // them. Where the rule should act, the last two must differ, which proves that no other rule
    // did its work. Where it should not, the full set must leave the engine's own reading.
    const QString alone = voice.reading(text);
    const QString without =
        voice.reading(WordRules::forVoice(text, voice, WordRules::kAll & ~unsigned(c.rule)));
    std::vector<WordRules::Change> made;
    const QString with = voice.reading(WordRules::forVoice(text, voice, WordRules::kAll, &made));
    EXPECT_EQ(utf8(with), utf8(QString::fromUtf16(c.reading)));
    // The list of changes is checked as well as the sound, since a rule might touch a word it
    // should leave and still produce the same reading.
    const bool ruleActed = std::any_of(
        made.begin(), made.end(), [&](const WordRules::Change& m) { return m.rule == c.rule; });
    EXPECT_EQ(ruleActed, c.changes);
    if (c.changes)
        EXPECT_NE(utf8(without), utf8(with));
    else
        EXPECT_EQ(utf8(with), utf8(alone));
}

// Rows that must not change are mostly words which the dictionary holds whole, such as 人口 or 鉄橋,
// or the same kanji in another sense: 方 is カタ for people but stays ホー after 東. The expected text
// includes what the engine makes of the rest of the line, so 白石 is ハクセキ after 上 alone but シロイシ
// within a sentence.
const RuleCase kRuleCases[] = {
    {"going_to_the_hospital", WordRules::People, u"病院へお越しの方は",
     u"ビョーインエオコシノカタワ", true},
    {"using", WordRules::People, u"ご利用の方は", u"ゴリヨーノカタワ", true},
    {"holding", WordRules::People, u"お持ちの方", u"オモチノカタ", true},
    {"in_a_hurry", WordRules::People, u"お急ぎの方", u"オイソギノカタ", true},
    {"riding", WordRules::People, u"ご乗車の方", u"ゴジョーシャノカタ", true},
    {"on_business", WordRules::People, u"ご用の方", u"ゴヨーノカタ", true},
    {"with_children", WordRules::People, u"お子様連れの方", u"オコサマズレノカタ", true},
    {"east_is_a_way", WordRules::People, u"東の方", u"ヒガシノホー", false},
    {"towards_the_station", WordRules::People, u"駅の方へ", u"エキノホーエ", false},
    {"right_hand_side", WordRules::People, u"右の方", u"ミギノホー", false},
    {"bridge_after_a_name", WordRules::Bridge, u"豊平橋", u"トヨヒラバシ", true},
    {"bridge_after_a_noun", WordRules::Bridge, u"桜橋", u"サクラバシ", true},
    {"footbridge_is_one_word", WordRules::Bridge, u"歩道橋", u"ホドーキョー", false},
    {"overpass_is_one_word", WordRules::Bridge, u"陸橋", u"リッキョー", false},
    {"railway_bridge_is_one_word", WordRules::Bridge, u"鉄橋", u"テッキョー", false},
    {"exit_after_a_noun", WordRules::Mouth, u"中央口", u"チューオーグチ", true},
    {"hospital_gate", WordRules::Mouth, u"病院口", u"ビョーイングチ", true},
    {"population_is_one_word", WordRules::Mouth, u"人口", u"ジンコー", false},
    {"entrance_is_one_word", WordRules::Mouth, u"入口", u"イリグチ", false},
    {"town_after_a_name", WordRules::Town, u"港南町", u"コーナンチョー", true},
    {"town_in_a_line", WordRules::Town, u"次は、寿町です。", u"ツギワ、コトブキチョーデス、", true},
    {"motomachi_is_one_word", WordRules::Town, u"元町", u"モトマチ", false},
    {"upper_at_the_start", WordRules::UpperLower, u"上白石", u"カミハクセキ", true},
    {"upper_after_a_pause", WordRules::UpperLower, u"次は、上白石です。",
     u"ツギワ、カミシロイシデス、", true},
    {"ueno_is_one_word", WordRules::UpperLower, u"上野", u"ウエノ", false},
    {"shimonoseki_is_one_word", WordRules::UpperLower, u"下関", u"シモノセキ", false},
    {"on_the_desk_stays", WordRules::UpperLower, u"机の上に", u"ツクエノウエニ", false},
    {"ke_after_kana", WordRules::Ga, u"みどりヶ丘", u"ミドリガオカ", true},
    {"ke_between_kanji", WordRules::Ga, u"武蔵ヶ丘", u"ムサシガオカ", true},
    {"tsurugashima_is_one_word", WordRules::Ga, u"鶴ヶ島", u"ツルガシマ", false},
    {"kasumigaseki_is_one_word", WordRules::Ga, u"霞ケ関", u"カスミガセキ", false},
    {"interchange", WordRules::Letters, u"登別ＩＣ", u"ノボリベツインターチェンジ", true},
    {"half_width_interchange", WordRules::Letters, u"大沼公園IC",
     u"オーヌマコーエンインターチェンジ", true},
    {"ic_alone_stays", WordRules::Letters, u"ＩＣ", u"アイシー", false},
    {"jr_already_read", WordRules::Letters, u"ＪＲ", u"ジェイアール", false},
    {"variant_kanji_in_a_name", WordRules::Kanji, u"濵田", u"ハマダ", true},
    {"known_variant_stays", WordRules::Kanji, u"峯", u"ミネ", false},
};

INSTANTIATE_TEST_SUITE_P(Table, Rule, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordRules, TheRestOfTheLineStaysAsItWasWritten) {
    REQUIRE_FRONT_END();
    AnalysisOnly voice;
    // Only the ヶ is replaced, in the original text. The blank, the digits with their comma and the
    // final 。 stay, although the analysis works on a changed form of them.
    EXPECT_EQ(utf8(WordRules::forVoice(QStringLiteral("次は、みどりヶ丘 1,000円。"), voice)),
              utf8(QStringLiteral("次は、みどりガ丘 1,000円。")));
    // A voice whose words cannot be seen gets the line as it is.
    struct Blind final : SpeechSynthesiser {
        // Does not override analyse, so the rules get no words from it and have nothing to act on.
        QString name() const override { return {}; }
        VoiceAdjustment defaultVoice() const override { return {}; }
        QByteArray synthesise(const QString&, const VoiceAdjustment&,
                              const std::function<bool()>&) override {
            return {};
        }
    } blind;
    EXPECT_EQ(utf8(WordRules::forVoice(QStringLiteral("みどりヶ丘"), blind)), "みどりヶ丘");
    // The numbers before 丁目 are spelled for it, and left to a voice that reads them.
    EXPECT_EQ(utf8(WordRules::spoken(QStringLiteral("北1丁目"), ReadingDictionary(), blind)),
              "北イッチョウメ");
    // This voice can analyse, so the number is left for it to read with its counter, as the 10丁目
    // row of the table above shows the engine doing.
    EXPECT_EQ(utf8(WordRules::spoken(QStringLiteral("北1丁目"), ReadingDictionary(), voice)),
              "北1丁目");
}

TEST(WordRules, AKanjiNoEntryHoldsIsSpelledByItsReading) {
    REQUIRE_FRONT_END();
    // The spelling comes from a second file, kanjidic, which may be missing even where Open
    // JTalk's dictionary is installed.
    if (!QFileInfo(KanjiReadings::debianFile()).isFile()) GTEST_SKIP() << "kanjidic is missing";
    AnalysisOnly voice;
    // 椥 is in no entry of the dictionary: the voice would pause for it.
    EXPECT_EQ(utf8(voice.reading(QStringLiteral("椥"))), "、");
    std::vector<WordRules::Change> made;
    EXPECT_EQ(utf8(voice.reading(
                  WordRules::forVoice(QStringLiteral("椥"), voice, WordRules::kAll, &made))),
              "ナギ");
    // Checked before made[0] is used: one kanji must give exactly one recorded change.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].rule, WordRules::Kanji);
    // The words of ナギ are plain kana and show nothing unusual. Only the list of changes tells find
    // that a kanji was spelled out, so a caller has to pass it on from forVoice for the doubt to
    // be raised.
    const std::vector<ReadingDoubts::Doubt> doubts =
        ReadingDoubts::find(voice.analyse(QStringLiteral("ナギ")), made);
    ASSERT_EQ(doubts.size(), 1u);
    EXPECT_EQ(doubts[0].kind, ReadingDoubts::Kind::SpelledKanji);
}

TEST(KanjiReadings, TheFirstReadingOfAKanjidicLineInEucJp) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("kanjidic")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "椥 5C29 U6925 なぎ {…}" and "嵜 563F U5d5c キ さき {…}" in EUC-JP.
    file.write(
        "# comment\n\xDC\xA9 5C29 U6925 B75 \xA4\xCA\xA4\xAE {tree}\n"
        "\xD6\xBF 563F U5d5c \xA5\xAD \xA4\xB5\xA4\xAD {cape}\n");
    // Closing writes out the buffer before the functions below open the file by name.
    file.close();
    // The code and index fields are passed over and the first kana field is taken, then given in
    // katakana. 椥 has only なぎ, while 嵜 lists キ before さき, so キ wins.
    EXPECT_EQ(utf8(KanjiReadings::reading(U'椥', file.fileName())), "ナギ");
    EXPECT_EQ(utf8(KanjiReadings::reading(U'嵜', file.fileName())), "キ");
    // A kanji without a line and a file that does not exist give the same empty string, so a
    // caller cannot tell the two apart.
    EXPECT_TRUE(KanjiReadings::reading(U'駅', file.fileName()).isEmpty());
    EXPECT_TRUE(KanjiReadings::reading(U'駅', dir.filePath(QStringLiteral("none"))).isEmpty());
    // The mapping goes one way, from the variant to the usual form; 0 means that there is nothing
    // to replace.
    EXPECT_EQ(KanjiReadings::variantOf(U'髙'), U'高');
    EXPECT_EQ(KanjiReadings::variantOf(U'高'), char32_t(0));
}

// ---- Doubts

TEST(ReadingDoubts, EachKindIsFoundWithItsWord) {
    REQUIRE_FRONT_END();
    AnalysisOnly voice;
    // The function passed last is a second opinion on how a word is read. It knows only 港南 and
    // contradicts the engine's コーナン; an empty answer means no opinion and must raise no doubt.
    const auto doubts = [&](const char16_t* text) {
        return ReadingDoubts::find(
            voice.analyse(QString::fromUtf16(text)), {}, [](const QString& w) {
                return w == u"港南" ? QStringLiteral("ミナトミナミ") : QString();
            });
    };
    using Kind = ReadingDoubts::Kind;
    // Expects a single doubt, so an extra one beside the right one fails too. ASSERT leaves only
    // this lambda, which protects found[0] and lets the remaining kinds still be tried.
    const auto one = [&](const char16_t* text, Kind kind, const char16_t* word) {
        const std::vector<ReadingDoubts::Doubt> found = doubts(text);
        ASSERT_EQ(found.size(), 1u) << utf8(QString::fromUtf16(text));
        EXPECT_EQ(found[0].kind, kind) << utf8(QString::fromUtf16(text));
        EXPECT_EQ(utf8(found[0].word), utf8(QString::fromUtf16(word)));
    };
    one(u"次は、※印です。", Kind::Pause, u"※");
    // The voice would pause here just as for ※, but a kanji it cannot read is reported as a kind
    // of its own.
    one(u"次は、椥です。", Kind::SilentKanji, u"椥");
    one(u"次は、ＪＸＴＧ前です。", Kind::Letters, u"ＪＸＴＧ");
    // The word is reported as the analysis holds it, not as it was typed, so 0120 appears as ０一二０.
    one(u"0120まで", Kind::Digits, u"０一二０");
    one(u"港南", Kind::Disagreement, u"港南");
    // Ordinary punctuation and a number with a thousands comma must raise nothing, or the list
    // would fill with false alarms.
    EXPECT_TRUE(doubts(u"次は、市役所前です。1,000円です。").empty());
}

}  // namespace
