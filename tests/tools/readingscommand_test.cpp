// fare-tool readings with the real Open JTalk: the samples' announcements read as intended.
#include "faretoolrun.h"
#include "platform/cp932.h"
#include "sound/broadcastfile.h"
#include "speech/kana.h"
#include "speech/readingdictionary.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QDir kSamples(QStringLiteral(FB24_SAMPLES_DIR));

// line number → reading, from the command's output.
QHash<int, QString> readingsOf(const QByteArray& out) {
    // A final newline would give an empty last piece, so empty pieces are dropped before the
    // split.
    QHash<int, QString> readings;
    for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // Only lines of three tab-separated fields count: the number, a field not used here, and
        // the reading. A line of another shape leaves a gap, which the size check or an empty
        // reading then shows.
        if (fields.size() == 3) readings.insert(fields[0].toInt(), fields[2]);
    }
    return readings;
}

// The misreadings the voice made of the samples before the readings were there.
const char16_t* const kMisreadings[] = {u"オフリノホー", u"シオカゼタイ", u"ビームネ",
                                        u"ミサキコー",   u"トーダイカ",   u"シオミザカジョー"};

TEST(Readings, EverySampleLineReadsAsItsDictionaryEntriesSay) {
    // The test loads the samples' dictionary itself to know what to expect. The runs below get no
    // --dictionary option, so the command has to find these entries on its own.
    const ReadingDictionary user =
        ReadingDictionary::load(kSamples.filePath(ReadingDictionary::kFileName));
    ASSERT_GT(user.size(), 0) << "samples/yomi.csv is missing";
    EXPECT_EQ(user.skippedLines(), 0);
    ReadingDictionary both = ReadingDictionary::builtIn();
    both.merge(user);
    const QStringList tapes = kSamples.entryList({QStringLiteral("*tp.csv")}, QDir::Files);
    // With no tape the loop would run zero times and compare nothing.
    ASSERT_FALSE(tapes.isEmpty());
    int checked = 0;
    for (const QString& tape : tapes) {
        const FareToolResult r = runFareTool({QStringLiteral("readings"), kSamples.filePath(tape)});
        ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        QFile file(kSamples.filePath(tape));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<BroadcastEntry> entries = parseBroadcastFile(file.readAll());
        const QHash<int, QString> readings = readingsOf(r.out);
        // Readings are looked up by line number below, so each entry needs one. This stops the
        // test before a shifted or short output is compared line by line.
        ASSERT_EQ(readings.size(), qsizetype(entries.size())) << tape.toStdString();
        for (size_t n = 0; n < entries.size(); ++n) {
            const QString& text = entries[n].Text;
            const QString heard = kana::soundKey(readings.value(int(n + 1)));
            const std::string where = tape.toStdString() + " line " + std::to_string(n + 1);
            EXPECT_FALSE(heard.isEmpty()) << where;
            for (const char16_t* wrong : kMisreadings)
                EXPECT_FALSE(heard.contains(kana::soundKey(QString::fromUtf16(wrong))))
                    << where << ": " << heard.toStdString();
            // An entry is asked for wherever its written form occurs in the text, even inside a
            // longer entry's written form. One line can therefore add several to the count.
            for (const auto& [written, reading] : both.entries()) {
                if (!text.contains(written)) continue;
                EXPECT_TRUE(heard.contains(kana::soundKey(reading)))
                    << where << ": " << written.toStdString() << " → " << heard.toStdString();
                // Counts pairs of line and entry, not lines. With 6 user entries the floor at the
                // end is 11, so a run in which hardly any entry matched cannot pass.
                ++checked;
            }
        }
    }
    // お降りの方 and each made-up name occur in the samples.
    EXPECT_GE(checked, 5 + int(user.size()));
}

TEST(Readings, ABadDictionaryIsCountedAndTheRestApplies) {
    QTemporaryDir dir;
    QFile tape(dir.filePath(QStringLiteral("5tp.csv")));
    ASSERT_TRUE(tape.open(QIODevice::WriteOnly));
    tape.write(encodeBroadcastFile({{QStringLiteral("次は、部場です。"), 1, 1}}));
    // Closed before the run, because buffered bytes might not yet be in the file the other program
    // opens.
    tape.close();
    QFile yomi(dir.filePath(QStringLiteral("mine.csv")));
    ASSERT_TRUE(yomi.open(QIODevice::WriteOnly));
    // Of the four lines only the first is usable. The second has three fields, the third gives
    // kanji as its reading, and the last is a CP932 lead byte followed by a blank, which is no
    // valid character. That one is added as raw bytes, since encoding text would not produce it.
    yomi.write(cp932::encode(QStringLiteral("部場,へば\r\n部,ぶ,ぶ\r\n場,場所\r\n")) +
               "\x81\x20\r\n");
    yomi.close();
    const FareToolResult r = runFareTool({QStringLiteral("readings"), tape.fileName(),
                                          QStringLiteral("--dictionary"), yomi.fileName()});
    // Skipped lines are reported on standard error but do not fail the run.
    EXPECT_EQ(r.exit, faretool::kExitSuccess);
    EXPECT_TRUE(r.err.contains(QStringLiteral("3 lines skipped"))) << r.err.toStdString();
    // The dictionary's ヘ is spoken ヘ, not the particle エ.
    EXPECT_EQ(kana::soundKey(readingsOf(r.out).value(1)),
              kana::soundKey(QStringLiteral("ツギワヘバデス")));
    // No tape at all is a usage error, while a tape that is not there is bad input; the two keep
    // separate exit codes.
    EXPECT_EQ(runFareTool({QStringLiteral("readings")}).exit, faretool::kExitUsage);
    EXPECT_EQ(
        runFareTool({QStringLiteral("readings"), dir.filePath(QStringLiteral("none.csv"))}).exit,
        faretool::kExitBadInput);
}

// Only the lines whose reading may be wrong, each doubt with its word and why.
TEST(Readings, DoubtfulListsTheWordsThatMayBeMisread) {
    QTemporaryDir dir;
    QFile tape(dir.filePath(QStringLiteral("7tp.csv")));
    ASSERT_TRUE(tape.open(QIODevice::WriteOnly));
    tape.write(encodeBroadcastFile({{QStringLiteral("次は、市役所前です。"), 1, 1},
                                    {QStringLiteral("次は、※印の停留所です。"), 1, 1},
                                    {QStringLiteral("次は、ＪＸＴＧ前です。"), 1, 1},
                                    {QStringLiteral("お問い合わせは0120まで。"), 0, 2},
                                    {QStringLiteral("次は、みどりヶ丘です。"), 1, 1}}));
    tape.close();
    const FareToolResult r =
        runFareTool({QStringLiteral("readings"), tape.fileName(), QStringLiteral("--doubtful")});
    ASSERT_EQ(r.exit, faretool::kExitSuccess) << r.err.toStdString();
    QStringList found;
    for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // With --doubtful a line has five fields instead of three. The check also guards the
        // indexes 3 and 4 used next.
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        found << fields[0] + u' ' + fields[3] + u' ' + fields[4];
    }
    // The list is compared in order. The digits of 0120 are expected in the form ０一二０, not as the
    // tape writes them.
    EXPECT_EQ(found, QStringList({QStringLiteral("2 ※ a pause where the text has none"),
                                  QStringLiteral("3 ＪＸＴＧ Latin letters spelled out"),
                                  QStringLiteral("4 ０一二０ a number read as digits")}))
        << found.join(u'\n').toStdString();
}

}  // namespace
