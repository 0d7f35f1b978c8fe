/*
 * Checks the codec that turns a SettingsRecords into the bytes of the settings file and back.
 * Expected bytes come from the layout helpers or from literals rather than from encode(), so a
 * mistake made alike in both directions would still show. The first tests fix offsets and sizes,
 * the middle ones single values and text encoding, and the last ones feed decode() cut, extended
 * or damaged input. Those last ones rely on errorNumberOf(), which reduces a decode to one number.
 */
#include "settings/inicodec.h"

#include "platform/apperror.h"
#include "support/settingslayout.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Stands in for the sample texts whatever setting is asked for, so each text shrinks to its
// two-byte count and the offsets become fixed.
QString emptyText(Setting) { return {}; }

// Returns 0 when decoding succeeds. Only AppError is turned into a number; any other exception
// leaves the function and fails the calling test.
int errorNumberOf(const QByteArray& bytes) {
    try {
        inicodec::decode(bytes);
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

TEST(IniCodec, EveryFieldLiesWhereTheLayoutPutsIt) {
    const SettingsRecords sample = sampleRecords();
    const QByteArray laid = laySampleFile();
    EXPECT_EQ(inicodec::encode(sample), laid);
    EXPECT_EQ(inicodec::decode(laid), sample);
}

TEST(IniCodec, WithEveryTextEmptyTheFileIs382BytesWithAFixedTailOf244) {
    const QByteArray laid = laySampleFile(emptyText);
    ASSERT_EQ(laid.size(), inicodec::kSizeWithEmptyTexts);
    const SettingsRecords records = sampleRecords(emptyText);
    const QByteArray bytes = inicodec::encode(records);
    EXPECT_EQ(bytes, laid);
    // Counted from the end of block 6: the panel at 0, the board at 22, the colours at 30,
    // the cell count at 98 and the formats at 100.
    const QByteArray tail = bytes.right(inicodec::kTailSize);
    // The panel fields add up to the 22 bytes taken here: 2 + 4 + 4 + 2 + 2 + 4 + 4.
    EXPECT_EQ(tail.left(22),
              LaidBytes().i16(1).i32(1234).i32(2999).i16(1).i16(1).i32(2250).i32(3000).bytes());
    EXPECT_EQ(tail.mid(22, 8), LaidBytes().i32(450).i32(675).bytes());
    EXPECT_EQ(tail.mid(30, 4), LaidBytes().i32(sampleCustomColor(0)).bytes());
    // The count is 24, low byte first. The explicit length is needed because the literal holds a
    // zero byte. The 24 formats of six bytes behind it fill the remaining 144 of the tail's 244
    // bytes.
    EXPECT_EQ(tail.mid(98, 2), QByteArray("\x18\x00", 2));
    EXPECT_EQ(tail.mid(100, 6), LaidBytes()
                                    .i16(sampleFormat(1).Shift)
                                    .i16(sampleFormat(1).ZeroMode)
                                    .i16(sampleFormat(1).FillZero)
                                    .bytes());
}

TEST(IniCodec, WithEveryFieldZeroOnlyTheCellCountIsSet) {
    QByteArray expected(inicodec::kSizeWithEmptyTexts, '\0');
    // 382 - 244 is where the tail starts, 138, and the count lies 98 bytes further on, at 236. Its
    // high byte at 237 stays zero.
    expected[382 - 244 + 98] = '\x18';
    SettingsRecords fresh;
    // Cleared by hand because the expected bytes are zero everywhere but in the count.
    fresh.CtrlDataInfo.ScrollSpeed = 0;
    EXPECT_EQ(inicodec::encode(fresh), expected);
}

TEST(IniCodec, TheFirstRunsPanelBlockIsItsFortyBytes) {
    SettingsRecords records;
    PanelInfo& p = records.OptionInfo.PanelInfo;
    p.AutoSeirikenNum = 1;
    p.SeirikenColorOff = 0x00FFFFFF;
    p.SeirikenColorOn1 = 0x00C0FFC0;
    p.SeirikenColorOn2 = 0x0080C0FF;
    p.PanelAuto = p.PanelOffBuiltin = p.PanelOn1Builtin = p.PanelOn2Builtin = -1;
    // Colours are stored low byte first, so 0x00C0FFC0 becomes C0 FF C0 00, and each -1 becomes FF
    // FF. The array is unsigned because values above 0x7F do not fit a signed char in a braced
    // list.
    const unsigned char block2[40] = {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xFF, 0xC0, 0x00,
                                      0xFF, 0xC0, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                      0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
                                      0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Block 1 is two empty texts: four bytes.
    EXPECT_EQ(inicodec::encode(records).mid(4, 40),
              QByteArray(reinterpret_cast<const char*>(block2), 40));
}

TEST(IniCodec, TextsAreCodePage932WithAByteCount) {
    SettingsRecords records;
    records.OptionInfo.DataDirInfo.FareDataDir = QStringLiteral("山a");
    const QByteArray bytes = inicodec::encode(records);
    // The count is in bytes, not characters: two characters give 3, as the first takes the two
    // bytes 8E 52 and the letter takes one.
    EXPECT_EQ(bytes.left(5), QByteArray("\x03\x00\x8E\x52\x61", 5));
    EXPECT_EQ(bytes.size(), inicodec::kSizeWithEmptyTexts + 3);
    EXPECT_EQ(inicodec::decode(bytes).OptionInfo.DataDirInfo.FareDataDir, QStringLiteral("山a"));
}

TEST(IniCodec, NoEntryChosenIsStoredAsMinusOne) {
    SettingsRecords records;
    records.OptionInfo.ChimeiInfo.ChimeiFontMode = -1;
    const QByteArray bytes = inicodec::encode(records);
    // Blocks 1 to 3 with empty texts take 4 + 40 + 32 bytes; the mode follows two colours.
    EXPECT_EQ(bytes.mid(76 + 8, 2), QByteArray("\xFF\xFF", 2));
    // The field must be read as signed; FF FF taken as unsigned would come back as 65535.
    EXPECT_EQ(inicodec::decode(bytes).OptionInfo.ChimeiInfo.ChimeiFontMode, -1);
}

class CellCounts : public ::testing::TestWithParam<int16_t> {};

// Only the stored count varies. The records must still equal the full sample, so decode() may
// neither stop early at a count of 0 nor read too far at 32767.
TEST_P(CellCounts, AreIgnoredAndTwentyFourFormatsAreReadBehindThem) {
    const QByteArray laid = laySampleFile(samplePath, GetParam());
    EXPECT_EQ(inicodec::decode(laid), sampleRecords());
}

INSTANTIATE_TEST_SUITE_P(Table, CellCounts, ::testing::Values(0, 1, 23, 25, -1, 32767));

TEST(IniCodec, EveryShortenedFileIsInputPastTheEnd) {
    const QByteArray laid = laySampleFile();
    // The loop covers each proper prefix, from the empty file to one byte short, so cuts inside a
    // count, a text or a number are included.
    for (qsizetype length = 0; length < laid.size(); ++length)
        ASSERT_EQ(errorNumberOf(laid.left(length)), 62) << length << " bytes";
}

TEST(IniCodec, BytesBehindTheLayoutAreIgnored) {
    EXPECT_EQ(inicodec::decode(laySampleFile() + QByteArray(100, '\x7F')), sampleRecords());
}

TEST(IniCodec, ATextBeyondWhatItsCountHoldsCannotBeSaved) {
    SettingsRecords records;
    // 65535 is the largest value a 16-bit count can hold, and each letter takes one byte. One
    // letter more must raise error 6; a count that wrapped to 0 would make the file unreadable.
    records.OptionInfo.SoundInfo.SoundPre3 = QString(65535, u'a');
    EXPECT_EQ(inicodec::encode(records).size(), inicodec::kSizeWithEmptyTexts + 65535);
    records.OptionInfo.SoundInfo.SoundPre3 += u'a';
    try {
        inicodec::encode(records);
        ADD_FAILURE() << "encoded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(IniCodec, RandomAndDamagedBytesReadAsTheLayoutOrFailCleanly) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(24);
    std::uniform_int_distribution<int> byte(0, 255);
    const QByteArray sample = laySampleFile();
    std::uniform_int_distribution<qsizetype> position(0, sample.size() - 1);
    int readThrough = 0;
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // Lengths run from 1 byte in round 0 to 1495 in round 498, so they fall on both sides
            // of the 382-byte minimum.
            bytes = QByteArray(1 + round * 3, '\0');
            for (char& b : bytes) b = char(byte(random));
        } else {
            // A good file with a few bytes overwritten: counts may now run past the end.
            bytes = sample;
            for (int k = 0; k < 4; ++k) bytes[position(random)] = char(byte(random));
        }
        const int error = errorNumberOf(bytes);
        EXPECT_TRUE(error == 0 || error == 62) << error;
        if (error == 0) ++readThrough;
    }
    // Both outcomes must occur; otherwise the check in the loop would have exercised only one of
    // its two permitted results.
    EXPECT_GT(readThrough, 0);
    EXPECT_LT(readThrough, 500);
}

}  // namespace
