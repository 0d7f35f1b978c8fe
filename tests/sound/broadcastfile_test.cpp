/*
 * Holds the reader and the writer of announcement lists to one format: a line with a text, quoted
 * or plain, and two numbers, in code page 932. A table checks single lines through
 * parseBroadcastLine; the later tests pass whole files through parseBroadcastFile and read
 * encodeBroadcastFile's bytes back with it.
 */
#include "sound/broadcastfile.h"

#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    const char16_t* line;
    BroadcastEntry entry;
};

class Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Lines, ParseIntoAnEntry) {
    EXPECT_EQ(parseBroadcastLine(QString::fromUtf16(GetParam().line)), GetParam().entry);
}

// A number that is absent or unreadable becomes 0 and does not shift the other: 案内,x,2 gives 0 and
// 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    ::testing::Values(
        LineCase{"quoted", u"\"次は、中央駅です。\",1,2", {u"次は、中央駅です。"_qs, 1, 2}},
        LineCase{"plain", u"発車します,0,1", {u"発車します"_qs, 0, 1}},
        LineCase{"blanks_around", u"  終点です  , 1 , 3 ", {u"終点です"_qs, 1, 3}},
        LineCase{"doubled_quote", u"\"「\"\"」です\",0,0", {u"「\"」です"_qs, 0, 0}},
        LineCase{"missing_flags", u"\"案内\"", {u"案内"_qs, 0, 0}},
        LineCase{"one_flag", u"案内,1", {u"案内"_qs, 1, 0}},
        LineCase{"not_a_number", u"案内,x,2", {u"案内"_qs, 0, 2}},
        LineCase{"extra_items", u"案内,1,2,9", {u"案内"_qs, 1, 2}},
        LineCase{"blank", u"", {QString(), 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BroadcastFile, CountsLinesAsTheFileHasThem) {
    const QByteArray crlf = cp932::encode(QStringLiteral("\"一\",0,1\r\n\"二\",1,0\r\n"));
    const auto entries = parseBroadcastFile(crlf);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (BroadcastEntry{QStringLiteral("二"), 1, 0}));
    EXPECT_EQ(parseBroadcastFile(cp932::encode(QStringLiteral("一\r\n二"))).size(), 2u);
    // A blank line keeps its place as an entry, while the break after the last line adds none, so
    // this gives 3.
    EXPECT_EQ(parseBroadcastFile(cp932::encode(QStringLiteral("一\r\n\r\n三\r\n"))).size(), 3u);
    EXPECT_TRUE(parseBroadcastFile(QByteArray()).empty());
}

TEST(BroadcastFile, ReadsCodePage932) {
    // Raw bytes instead of cp932::encode, so that an error shared by encoding and decoding would
    // still show.
    const auto entries = parseBroadcastFile(QByteArray("\x8E\x9F\x82\xCD,1,1\r\n"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Text, QStringLiteral("次は"));
}

TEST(BroadcastFile, WrittenEntriesReadBackAsTheyWere) {
    const std::vector<BroadcastEntry> entries = {
        {QStringLiteral("ご乗車ありがとうございます。"), 0, 2},
        {QStringLiteral("次は、「港, 北口」です。"), 1, 1},
        {QStringLiteral("\"急行\"です"), -1, 3},
        {QString(), 0, 0},
    };
    const QByteArray bytes = encodeBroadcastFile(entries);
    EXPECT_EQ(parseBroadcastFile(bytes), entries);
    EXPECT_TRUE(bytes.startsWith(
        cp932::encode(QStringLiteral("\"ご乗車ありがとうございます。\",0,2\r\n"))));
    EXPECT_TRUE(bytes.endsWith("\"\",0,0\r\n"));
}

TEST(BroadcastFile, ALineBreakInATextIsWrittenAsABlank) {
    // CR and LF turn into one blank apiece, hence two in the result; written raw, they would split
    // the entry over two lines.
    const QByteArray bytes = encodeBroadcastFile({{QStringLiteral("一\r\n二"), 1, 1}});
    EXPECT_EQ(parseBroadcastFile(bytes),
              (std::vector<BroadcastEntry>{{QStringLiteral("一  二"), 1, 1}}));
}

}  // namespace
