/*
 * Pins down the conversion between QString and code page 932 and the helpers that count and cut
 * text by its bytes. Good text must survive the round trip, while what cannot be converted turns
 * into "?" in either direction. The length and cutting helpers follow the encoded form, so a
 * full-width character counts as two bytes and an unencodable one as the single byte of its "?".
 */
#include "platform/cp932.h"
#include "platform/bytestring.h"

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    const char16_t* text;
    QByteArray bytes;
};

class Cp932Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Cp932Encode, EncodesAndDecodesBack) {
    const auto& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(cp932::encode(text), c.bytes);
    EXPECT_EQ(cp932::decode(c.bytes), text);
}

// A second byte can fall in the ASCII range: ー is 81 5B and ① is 87 40. The decoder must take such
// a byte with its lead byte, or a stray "[" or "@" would appear.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Encode,
    ::testing::Values(EncodeCase{u"", QByteArray()}, EncodeCase{u"ABC 12", QByteArray("ABC 12")},
                      // Windows' code page: backslash and tilde stay themselves.
                      EncodeCase{u"\\~", QByteArray("\x5C\x7E")},
                      EncodeCase{u"次は", QByteArray("\x8E\x9F\x82\xCD")},
                      EncodeCase{u"ー", QByteArray("\x81\x5B")},
                      EncodeCase{u"ｱ", QByteArray("\xB1")},  // half-width kana: one byte
                      EncodeCase{u"亜", QByteArray("\x88\x9F")},
                      // NEC row 13: circled digits exist in code page 932 only.
                      EncodeCase{u"①", QByteArray("\x87\x40")},
                      EncodeCase{u"～", QByteArray("\x81\x60")}));

struct UnmappableCase {
    const char16_t* text;
    QByteArray bytes;
};

class Cp932Unmappable : public ::testing::TestWithParam<UnmappableCase> {};

// Encoding only, since the "?" no longer tells which character it replaced and decoding cannot
// bring it back.
TEST_P(Cp932Unmappable, BecomesOneQuestionMarkPerCharacter) {
    EXPECT_EQ(cp932::encode(QString::fromUtf16(GetParam().text)), GetParam().bytes);
}

// A surrogate pair is two UTF-16 units but one character, so 😀 gives one "?", and 山 after it still
// encodes as 8E 52.
INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Unmappable,
    ::testing::Values(UnmappableCase{u"€", QByteArray("?")},
                      UnmappableCase{u"a€b", QByteArray("a?b")},
                      UnmappableCase{u"😀山", QByteArray("?\x8E\x52")},  // a surrogate pair
                      UnmappableCase{u"한글", QByteArray("??")}));

struct DecodeCase {
    QByteArray bytes;
    const char16_t* text;
};

class Cp932Invalid : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932Invalid, DecodesToTheDefaultCharacter) {
    EXPECT_EQ(cp932::decode(GetParam().bytes), QString::fromUtf16(GetParam().text));
}

// A bad trail byte is not swallowed with its lead: in 82 20 42 the 82 becomes "?", then 20 and 42
// are read afresh as a space and "B".
INSTANTIATE_TEST_SUITE_P(Table, Cp932Invalid,
                         ::testing::Values(DecodeCase{QByteArray("\x82"),
                                                      u"?"},  // lead byte at the end
                                           DecodeCase{QByteArray("A\x8E"), u"A?"},
                                           DecodeCase{QByteArray("\x82\x20"
                                                                 "B"),
                                                      u"? B"},  // bad trail byte
                                           DecodeCase{QByteArray("\xFF\xFF"), u"??"}));

TEST(Cp932, NeverFailsOnArbitraryBytes) {
    QByteArray all;
    // Follows each of the 256 byte values with 16 others (0, 17, up to 255), 8192 bytes in all,
    // NULs included. Failures must come out as "?", not as Unicode's replacement character U+FFFD.
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; j += 17) all.append(char(i)).append(char(j));
    const QString decoded = cp932::decode(all);
    EXPECT_FALSE(decoded.isEmpty());
    EXPECT_FALSE(decoded.contains(QChar(0xFFFD)));
}

struct LenBCase {
    const char16_t* text;
    int32_t length;
};

class LenB : public ::testing::TestWithParam<LenBCase> {};

TEST_P(LenB, CountsCodePageBytes) {
    EXPECT_EQ(LenB_ASCII(QString::fromUtf16(GetParam().text)), GetParam().length);
}

// 次はA is 2 + 2 + 1 = 5 bytes, and half-width ｶﾅ takes one byte each.
INSTANTIATE_TEST_SUITE_P(Table, LenB,
                         ::testing::Values(LenBCase{u"", 0}, LenBCase{u"S1", 2},
                                           LenBCase{u"系統選別中", 10}, LenBCase{u"次はA", 5},
                                           LenBCase{u"€", 1}, LenBCase{u"ｶﾅ", 2}));

// `start` is a byte position counted from 1, and `length` is in bytes too.
struct MidBCase {
    const char16_t* text;
    int32_t start, length;
    const char16_t* expected;
};

class MidB : public ::testing::TestWithParam<MidBCase> {};

TEST_P(MidB, CutsByCodePageBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(MidB_ASCII(QString::fromUtf16(c.text), c.start, c.length),
              QString::fromUtf16(c.expected));
}

// In 次はA the bytes 1-2 are 次, 3-4 are は and 5 is A. Asking for two bytes from 5 gives the one that
// is left, and a start of 7 lies past the end and gives empty text. In A次 two bytes take A and
// only the lead byte of 次, which decodes to "?".
INSTANTIATE_TEST_SUITE_P(Table, MidB,
                         ::testing::Values(MidBCase{u"次はA", 1, 2, u"次"},
                                           MidBCase{u"次はA", 3, 2, u"は"},
                                           MidBCase{u"次はA", 5, 2, u"A"},
                                           MidBCase{u"次はA", 7, 2, u""},
                                           MidBCase{u"S1駅", 1, 2, u"S1"}, MidBCase{u"", 1, 2, u""},
                                           // Cutting through a character leaves a lone byte.
                                           MidBCase{u"A次", 1, 2, u"A?"}));

// The result is an index in UTF-16 units, or -1 when everything can be encoded. A real "?" must
// not count, so looking for "?" in the encoded bytes would not do. With two offenders the first
// wins: in "ab🎵é" it is 2, where the surrogate pair starts. A lone surrogate counts as
// unencodable.
TEST(Cp932UnencodableAt, FindsTheFirstCharacterEncodeWouldTurnIntoAQuestionMark) {
    EXPECT_EQ(cp932::unencodableAt(QString()), -1);
    EXPECT_EQ(cp932::unencodableAt(QStringLiteral("運賃?/～№①\\")), -1);  // "?" itself is held
    EXPECT_EQ(cp932::unencodableAt(QStringLiteral("jos\u00E9/routes")), 3);
    EXPECT_EQ(cp932::unencodableAt(QStringLiteral("ab\U0001F3B5\u00E9")), 2);
    EXPECT_EQ(cp932::unencodableAt(QStringLiteral("山") + QChar(0xDC00)), 1);
}

}  // namespace
