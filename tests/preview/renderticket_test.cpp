// render-ticket as a plug-in's author runs it: the texts it prints and where it places a fault.
#include "preview/pluginfixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun renderTicket(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(FB24_RENDER_TICKET), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(RenderTicket, PrintTextsGivesEachTextItemsFinalTextInLayoutOrder) {
    QTemporaryDir dir;
    const QString plugin =
        writeFile(dir.path(), QStringLiteral("t.4SP"),
                  pluginJson(R"("prints":{"date":true,"stop":true})",
                             R"([{"type":"text","box":[0,0,100,10],"text":"{ticket:2,full}番"},
                       {"type":"rect","box":[0,10,100,10]},
                       {"type":"text","box":[0,20,100,30],"text":"{stop}\n{date:wareki}"}])"));
    const ToolRun run =
        renderTicket({plugin, dir.filePath(QStringLiteral("t.png")), "--ticket", "7", "--stop",
                      "市民病院前", "--date", "05-01-2019", "--print-texts"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("０７番\n市民病院前\\n令和元年5月1日\n"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("t.png"))));
}

TEST(RenderTicket, PlacesAFaultInCharactersNotBytes) {
    QTemporaryDir dir;
    const QByteArray bytes = "{\"comment\": \"乗車整理券\" \"version\": 1}";
    const QString plugin = writeFile(dir.path(), QStringLiteral("t.4SP"), bytes);
    const ToolRun run = renderTicket({plugin, dir.filePath(QStringLiteral("t.png"))});
    EXPECT_EQ(run.exitCode, 1);
    // The comma is missing after the comment; the parser names a place a little after it.
    // Counted in bytes the place would lie ten further on, past the five kanji.
    const qsizetype missingComma = QString::fromUtf8(bytes).indexOf(QStringLiteral("\" \"v")) + 2;
    const auto match = QRegularExpression(QStringLiteral("1 行 (\\d+) 文字目")).match(run.err);
    ASSERT_TRUE(match.hasMatch()) << run.err.toStdString();
    EXPECT_NEAR(match.captured(1).toInt(), missingComma, 4) << run.err.toStdString();
}

}  // namespace
