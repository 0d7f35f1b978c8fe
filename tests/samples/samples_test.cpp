#include "fare/faredatafile.h"
#include "faretool/farecheck.h"
#include "faretool/farecsv.h"
#include "platform/cp932.h"
#include "platform/mcicommand.h"
#include "platform/sdlmci.h"
#include "sound/broadcastfile.h"
#include "sound/mdlsound.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

QDir samples() { return QDir(QStringLiteral(FB24_SAMPLES_DIR)); }

QByteArray readSample(const QString& name) {
    QFile file(samples().filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The route stems of the samples: "8" for 8.csv, leaving out the announcement files and the
// reading dictionary.
std::vector<std::string> routeStems() {
    std::vector<std::string> stems;
    for (const QString& name : samples().entryList({QStringLiteral("*.csv")}, QDir::Files))
        if (!name.endsWith(QLatin1String("tp.csv")) && name != QLatin1String("yomi.csv"))
            stems.push_back(name.chopped(4).toStdString());
    return stems;
}

class SampleRoute : public ::testing::TestWithParam<std::string> {
protected:
    QString name(const char* suffix) const { return QString::fromStdString(GetParam()) + suffix; }
};

TEST_P(SampleRoute, CommittedFareFileIsWhatItsCsvPacksInto) {
    const QByteArray csv = readSample(name(".csv"));
    const std::vector<FareRow> rows = readFareCsv(csv);
    EXPECT_EQ(encodeFareData(rows), readSample(name(".hy3")))
        << "run tools/pack-samples.sh after editing " << name(".csv").toStdString();
    // In the canonical form, so dump gives back the very source.
    EXPECT_EQ(writeFareCsv(rows), csv);
}

// Route 101 issues ticket numbers up to 35 on purpose, to show a board of 24 cells on which
// riders who boarded at stops 25 to 34 have no cell; check says so for those stops, and the
// samples have nothing else to report.
TEST_P(SampleRoute, PassesEveryCheckButTheTicketsRoute101ShowsWithoutACell) {
    const FareCheckReport report = checkFareData(readSample(name(".hy3")));
    std::vector<int> withoutCell;
    for (const FareCheckFinding& f : report.findings) {
        if (f.kind == FareCheckKind::TicketWithoutCell)
            withoutCell.push_back(f.row);
        else
            ADD_FAILURE() << f.text.toStdString();
    }
    std::vector<int> expected;
    if (GetParam() == "101")
        for (int row = 25; row <= 34; ++row) expected.push_back(row);
    EXPECT_EQ(withoutCell, expected);
    EXPECT_GE(report.rowCount, 2);
}

// Every line of the tape that steps the fares moves one row on, and stepping from the first
// row through the whole tape ends on the last.
TEST_P(SampleRoute, TapeStepsThroughEveryRow) {
    const auto entries = parseBroadcastFile(readSample(name("tp.csv")));
    ASSERT_FALSE(entries.empty());
    const auto steps = std::count_if(entries.begin(), entries.end(),
                                     [](const BroadcastEntry& e) { return e.StepFlag == 1; });
    EXPECT_EQ(steps + 1, std::ptrdiff_t(readFareCsv(readSample(name(".csv"))).size()));
}

TEST_P(SampleRoute, TapeIsCodePage932WithCrLfLinesOfThreeItems) {
    const QByteArray bytes = readSample(name("tp.csv"));
    EXPECT_EQ(cp932::encode(cp932::decode(bytes)), bytes) << "not valid code page 932";
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // what follows the last line end: nothing
    const auto entries = parseBroadcastFile(bytes);
    ASSERT_EQ(entries.size(), size_t(lines.size()));
    // Strictly "text",step,pre: the reader is lenient, so a loose line would pass unseen.
    static const QRegularExpression strict(QStringLiteral("^\"([^\"]|\"\")+\",[01],[0-3]\r$"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = cp932::decode(lines[i]);
        EXPECT_TRUE(strict.match(line).hasMatch())
            << "line " << i + 1 << ": " << line.toStdString();
        EXPECT_FALSE(line.chopped(1).contains(u'\r')) << "line " << i + 1;
        EXPECT_FALSE(entries[size_t(i)].Text.isEmpty()) << "line " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoute, ::testing::ValuesIn(routeStems()),
                         [](const auto& info) { return "route" + info.param; });

TEST(Samples, RouteZeroIsThereForTheFirstReset) {
    // With nothing entered, リセット sets route 0 at section 1.
    EXPECT_TRUE(samples().exists(QStringLiteral("0.hy3")));
    EXPECT_TRUE(samples().exists(QStringLiteral("0tp.csv")));
    EXPECT_GE(routeStems().size(), 3u);
}

TEST(Samples, EveryTapeBelongsToARoute) {
    for (const QString& tape : samples().entryList({QStringLiteral("*tp.csv")}, QDir::Files))
        EXPECT_TRUE(samples().exists(tape.chopped(6) + ".hy3")) << tape.toStdString();
}

TEST(Samples, EverySoundOpensOnTheSoundDevice) {
    const QDir sounds(samples().filePath(QStringLiteral("sounds")));
    const QStringList files = sounds.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    SdlMci mci;
    for (const QString& file : files) {
        const QString type = SoundDeviceTypeText(file);
        ASSERT_FALSE(type.isEmpty()) << file.toStdString() << " is no sound kind the board plays";
        const QString open =
            QStringLiteral("open \"%1\"%2FB24S1 wait").arg(sounds.filePath(file), type);
        EXPECT_EQ(mci.sendString(open), mci::kOk) << file.toStdString();
        mci.sendString(QStringLiteral("close FB24S1"));
    }
}

}  // namespace
