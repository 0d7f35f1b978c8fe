// The built-in rules and the reading dictionary, without a voice.
#include "speech/readingrules.h"
#include "speech/kana.h"
#include "speech/readingdictionary.h"

#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// One row of the table below. The name becomes the tail of the test's name, so GoogleTest needs it
// non-empty, unique and made of letters, digits and underscores.
struct RuleCase {
    const char* name;
    const char16_t* text;
    const char16_t* spoken;  // what the voice is given, with no dictionary entries
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, where it would otherwise dump the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, ReadTheLineAsTheVoiceIsGivenIt) {
    // The dictionary is empty here, so whatever changes in the text is the work of the built-in
    // rules alone. Both sides become UTF-8 strings so that a mismatch prints as text.
    EXPECT_EQ(ReadingDictionary().apply(QString::fromUtf16(GetParam().text)).toStdString(),
              QString::fromUtf16(GetParam().spoken).toStdString());
}

// Rewritten lines stand beside near neighbours that must stay: が becomes ガ between two kanji, but
// not after the kana of バス. A number is spelled out only before 丁目, so 18 gives ジュウ and ハッ, then
// チョウメ, while 12号 and 0丁目 are left. Digits written one by one count as well, 二〇 being 20. A
// bracket goes with all it holds, whichever width opens or closes it, up to the close that matches
// the outermost; without a close nothing is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    ::testing::Values(RuleCase{"ke_is_left_to_the_word_rules", u"武蔵ヶ丘", u"武蔵ヶ丘"},
                      RuleCase{"hiragana_ga_between_kanji", u"星が丘", u"星ガ丘"},
                      RuleCase{"katakana_word_with_ke_stays", u"ケーキ店", u"ケーキ店"},
                      RuleCase{"ga_as_particle_stays", u"バスが止まる", u"バスが止まる"},
                      RuleCase{"one_half_width", u"1丁目", u"イッチョウメ"},
                      RuleCase{"two_full_width", u"２丁目", u"ニチョウメ"},
                      RuleCase{"three_kanji", u"栄町三丁目", u"栄町サンチョウメ"},
                      RuleCase{"four", u"4丁目", u"ヨンチョウメ"},
                      RuleCase{"six_kanji", u"六丁目", u"ロクチョウメ"},
                      RuleCase{"seven_full_width", u"７丁目", u"ナナチョウメ"},
                      RuleCase{"eight_half_width", u"8丁目", u"ハッチョウメ"},
                      RuleCase{"nine", u"9丁目", u"キュウチョウメ"},
                      RuleCase{"ten_half_width", u"10丁目", u"ジュッチョウメ"},
                      RuleCase{"ten_kanji", u"十丁目", u"ジュッチョウメ"},
                      RuleCase{"eleven_kanji", u"十一丁目", u"ジュウイッチョウメ"},
                      RuleCase{"eighteen_full_width", u"１８丁目", u"ジュウハッチョウメ"},
                      RuleCase{"twenty_kanji", u"二十丁目", u"ニジュッチョウメ"},
                      RuleCase{"kanji_digits_one_by_one", u"二〇丁目", u"ニジュッチョウメ"},
                      RuleCase{"hundred_and_one", u"101丁目", u"ヒャクイッチョウメ"},
                      RuleCase{"zero_left_to_the_voice", u"0丁目", u"0丁目"},
                      RuleCase{"number_without_chome_stays", u"国道12号", u"国道12号"},
                      RuleCase{"chome_in_a_line", u"次は、北1丁目です。",
                               u"次は、北イッチョウメです。"},
                      RuleCase{"full_width_brackets", u"市役所前（熊本）", u"市役所前"},
                      RuleCase{"half_width_brackets", u"コクブ(コクフ)", u"コクブ"},
                      RuleCase{"mixed_brackets", u"駅前(北口）です", u"駅前です"},
                      RuleCase{"nested_brackets", u"駅（東（旧））前", u"駅前"},
                      RuleCase{"unclosed_bracket_stays", u"駅（東", u"駅（東"},
                      RuleCase{"empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// 680 is ロッピャク for the hundreds and ハチジュッ for the tens, ending in the small ッ that チョウメ needs
// before it. 0 and 1000 both give an empty string, so a caller has to test for that before joining
// the counter.
TEST(ReadingRules, CounterReadingsEndInTheFormThatJoinsTheCounter) {
    EXPECT_EQ(ReadingRules::counterReading(300), QStringLiteral("サンビャク"));
    EXPECT_EQ(ReadingRules::counterReading(680), QStringLiteral("ロッピャクハチジュッ"));
    EXPECT_TRUE(ReadingRules::counterReading(0).isEmpty());
    EXPECT_TRUE(ReadingRules::counterReading(1000).isEmpty());
}

ReadingDictionary dictionaryOf(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> e) {
    ReadingDictionary d;
    // A refused entry is reported here, not later as a puzzling reading. EXPECT is used because
    // ASSERT returns without a value and so cannot stand in a function that returns a dictionary.
    for (const auto& [written, reading] : e)
        EXPECT_TRUE(d.add(QString::fromUtf16(written), QString::fromUtf16(reading)));
    return d;
}

TEST(ReadingDictionary, TheLongestWrittenFormWins) {
    // All three entries could match inside 汐風台, and うてな would show up if a shorter one were taken
    // first. In 汐風港 only 汐風 matches, so the shorter entry still works where the longer does not
    // fit. Entries given in hiragana come out in katakana.
    const ReadingDictionary d =
        dictionaryOf({{u"汐風", u"しおかぜ"}, {u"汐風台", u"しおかぜだい"}, {u"台", u"うてな"}});
    EXPECT_EQ(d.apply(QStringLiteral("次は、汐風台団地、汐風港です。")),
              QStringLiteral("次は、シオカゼダイ団地、シオカゼ港です。"));
}

TEST(ReadingDictionary, EntriesGoBeforeTheRules) {
    // The second entry contains brackets which the rules would drop together with 北. It can match
    // only if entries are applied before the brackets go.
    const ReadingDictionary d =
        dictionaryOf({{u"一ケ谷", u"いっけや"}, {u"丘（北）", u"おかきた"}});
    EXPECT_EQ(d.apply(QStringLiteral("一ケ谷、二ケ谷")), QStringLiteral("イッケヤ、二ケ谷"));
    EXPECT_EQ(d.apply(QStringLiteral("丘（北）")), QStringLiteral("オカキタ"));
    // The rule looks at the written text around が, whatever was read for it.
    EXPECT_EQ(dictionaryOf({{u"星", u"ほし"}}).apply(QStringLiteral("星が丘")),
              QStringLiteral("ホシガ丘"));
}

TEST(ReadingDictionary, AUsersEntryWinsOverABuiltInOne) {
    ReadingDictionary d = ReadingDictionary::builtIn();
    // This has to hold before the merge, or the last check would not show that a built-in reading
    // had been overridden.
    ASSERT_EQ(d.apply(QStringLiteral("お降りの方は")), QStringLiteral("オオリノカタは"));
    // The dictionary merged in wins over the one it is merged into, so the user's entries must
    // come second.
    d.merge(dictionaryOf({{u"お降りの方", u"おおりのおきゃくさま"}}));
    EXPECT_EQ(d.apply(QStringLiteral("お降りの方は")), QStringLiteral("オオリノオキャクサマは"));
}

TEST(ReadingDictionary, TheFileReadsInEitherEncodingWithCommentsAndQuotes) {
    // The text mixes what a valid file may hold: a comment, an empty line, a quoted field with
    // blanks around it, half-width kana, and a last line without a line end. None of these counts
    // as skipped, and three entries remain.
    const QString text = QStringLiteral(
        "# 停留所\r\n汐風台,しおかぜだい\r\n\r\n \"岬口\" , ミサキグチ \r\nﾋﾞｰ棟,ﾋﾞｰﾄｳ");
    // The same text is tried as cp932 and as UTF-8 with a byte-order mark, the mark being what
    // sets the second apart.
    for (const QByteArray& bytes :
         {cp932::encode(text), QByteArray("\xEF\xBB\xBF") + text.toUtf8()}) {
        const ReadingDictionary d = ReadingDictionary::parse(bytes);
        EXPECT_EQ(d.skippedLines(), 0);
        EXPECT_EQ(d.size(), 3);
        EXPECT_EQ(d.reading(QStringLiteral("汐風台")), QStringLiteral("シオカゼダイ"));
        EXPECT_EQ(d.reading(QStringLiteral("岬口")), QStringLiteral("ミサキグチ"));
        // The reading is widened to ビートウ, while the written form is still found by its half-width
        // spelling.
        EXPECT_EQ(d.reading(QStringLiteral("ﾋﾞｰ棟")), QStringLiteral("ビートウ"));
    }
}

TEST(ReadingDictionary, BadLinesAreSkippedAndCountedAndTheRestApplies) {
    QByteArray bytes =
        cp932::encode(QStringLiteral("汐風台,しおかぜだい\r\n"
                                     ",しおかぜ\r\n"         // no written form
                                     "岬口,\r\n"             // no reading
                                     "灯台下,灯台した\r\n"   // a reading that is not kana
                                     "ビー棟,びー,とう\r\n"  // a third field
                                     "ただの行\r\n"));       // no comma
    bytes += "\x82\xA0\x81,\x82\xA0\r\n";  // an invalid byte: 0x81 opens a character
    bytes += cp932::encode(QStringLiteral("岬口,みさきぐち\r\n"));
    const ReadingDictionary d = ReadingDictionary::parse(bytes);
    // Five malformed lines and the one with the broken byte make six. The 岬口 line without a
    // reading does not block the good one at the end, which also shows that parsing goes on after
    // the bad byte.
    EXPECT_EQ(d.skippedLines(), 6);
    EXPECT_EQ(d.apply(QStringLiteral("汐風台、岬口、灯台下")),
              QStringLiteral("シオカゼダイ、ミサキグチ、灯台下"));
    EXPECT_EQ(d.problemText(), QStringLiteral("yomi.csv：読めない 6 行を飛ばしました"));
    // Invalid UTF-8 after a byte-order mark is a bad line too.
    EXPECT_EQ(ReadingDictionary::parse("\xEF\xBB\xBF\xE6\xB1,\xE3\x81\x82\n").skippedLines(), 1);
}

TEST(ReadingDictionary, OnlyTheFirstMegabyteOfAHugeFileIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(ReadingDictionary::kFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp932::encode(QStringLiteral("汐風台,しおかぜだい\r\n")));
    const QByteArray filler = cp932::encode(QStringLiteral("# 埋め草の行です。\r\n"));
    // Comment lines push the second entry more than ten megabytes into the file. They can never
    // count as skipped, so the zero expected below depends only on where the text is cut.
    for (qsizetype written = 0; written < 10 * 1024 * 1024; written += filler.size())
        file.write(filler);
    file.write(cp932::encode(QStringLiteral("岬口,みさきぐち\r\n")));
    // Closing writes out what is still buffered before load opens the file by its path.
    file.close();
    const ReadingDictionary d = ReadingDictionary::load(path);
    EXPECT_TRUE(d.cutShort());
    EXPECT_EQ(d.skippedLines(), 0);  // cut at a line's end, never in the middle of one
    EXPECT_EQ(d.reading(QStringLiteral("汐風台")), QStringLiteral("シオカゼダイ"));
    EXPECT_TRUE(d.reading(QStringLiteral("岬口")).isEmpty());
    EXPECT_TRUE(d.problemText().contains(QStringLiteral("1 MB")));
}

TEST(ReadingDictionary, AFolderWithoutAFileHasTheBuiltInReadings) {
    QTemporaryDir dir;
    // A missing file is an ordinary case: the built-in entries serve alone, with no skipped lines
    // and no message for the user.
    const ReadingDictionary d = ReadingDictionary::forFolder(dir.path() + u'/');
    EXPECT_EQ(d.size(), ReadingDictionary::builtIn().size());
    EXPECT_EQ(d.skippedLines(), 0);
    EXPECT_TRUE(d.problemText().isEmpty());
}

TEST(Kana, ReadingsCompareBySound) {
    // A long vowel has one key whether written with a vowel or with ー, so とう equals トー, おお equals
    // オー and せい equals セー. Hiragana and katakana are alike too, and a trailing 、 is ignored.
    EXPECT_EQ(kana::soundKey(QStringLiteral("とうだいした")),
              kana::soundKey(QStringLiteral("トーダイシタ")));
    EXPECT_EQ(kana::soundKey(QStringLiteral("おおりのかた")),
              kana::soundKey(QStringLiteral("オーリノカタ")));
    EXPECT_EQ(kana::soundKey(QStringLiteral("せいりけん")),
              kana::soundKey(QStringLiteral("セーリケン、")));
    // Different sounds must keep different keys, or the equalities above would prove nothing.
    EXPECT_NE(kana::soundKey(QStringLiteral("みさきぐち")),
              kana::soundKey(QStringLiteral("ミサキコー")));
    // One kanji is enough to disqualify a reading; half-width kana are accepted.
    EXPECT_FALSE(kana::isReading(QStringLiteral("灯台した")));
    EXPECT_TRUE(kana::isReading(QStringLiteral("ﾋﾞｰﾄｳ")));
}

}  // namespace
