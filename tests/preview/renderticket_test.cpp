// render-ticket as a plug-in's author runs it: the texts it prints, where it places a fault,
// what it warns of, and the ticket at its size on paper as a PDF and a PNG, read back by the
// barcode readers.
#include "preview/ticketplugin.h"

#include "preview/barcodereaders.h"
#include "preview/pluginfixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

namespace {

// The exit code stays -1 if the program does not start or finish, which matches none of the codes
// the tests expect.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun renderTicket(const QStringList& arguments) {
    QProcess process;
    // FB24_RENDER_TICKET has to be defined by the build as a string literal with the program's
    // path.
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
    // Ticket 7 is padded to two full-width digits. The rectangle prints nothing, and the line
    // break inside the second text is written as a backslash and n, so that one item stays on one
    // line. The date is given month first; 1 May 2019 is the first day of Reiwa, whose first year
    // is written 元年.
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
    // The expected place is 18 + 2 = 20. Each kanji takes three bytes in UTF-8, so a count in
    // bytes would land near 30, well outside the tolerance of 4.
    EXPECT_NEAR(match.captured(1).toInt(), missingComma, 4) << run.err.toStdString();
}

TEST(RenderTicket, WarnsOfAMissingFaceAndInkInAQuietZoneAndDrawsAllTheSame) {
    QTemporaryDir dir;
    // The barcode's box starts at x 2, two pixels from the frame's left edge, while the quiet zone
    // asks for ten modules. The frame is layout[1], the item the warning must name.
    const QString plugin = writeFile(
        dir.path(), QStringLiteral("t.4SP"),
        pluginJson(
            R"("barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
            R"([{"type":"text","box":[0,0,200,20],"text":"{ticket}","font":"ＨＧ創英角ポップ体"},
                {"type":"rect","box":[0,20,200,40],"line":1},
                {"type":"barcode","box":[2,24,170,32],"symbology":"code128"}])",
            R"({"width":200,"height":60})"));
    const QString png = dir.filePath(QStringLiteral("t.png"));
    const ToolRun run = renderTicket({plugin, png});
    // Warnings go to the error output only: the exit code stays 0 and the image is still written.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("render-ticket: 注意: layout[2]（code128）の静止区間（"
                                        "左右 10 モジュール、")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("に layout[1] のインクがあります")))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("render-ticket: 注意: layout[0].font: 書体「ＨＧ創英角"
                                        "ポップ体」がありません。IPAGothic で描きます")))
        << run.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
}

TEST(RenderTicket, ANamedFaceThatExistsAndAClearBarcodeAreNotWarnedOf) {
    QTemporaryDir dir;
    const QString plugin = writeFile(
        dir.path(), QStringLiteral("t.4SP"),
        pluginJson(
            R"("barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
            R"([{"type":"text","box":[0,0,200,20],"text":"{ticket}","font":"ＭＳ 明朝"},
                {"type":"barcode","box":[20,24,160,32],"symbology":"code128"}])",
            R"({"width":200,"height":60})"));
    const ToolRun run = renderTicket({plugin, dir.filePath(QStringLiteral("t.png"))});
    EXPECT_EQ(run.exitCode, 0);
    // Both kinds of warning carry the word 注意, so its absence rules out either one.
    EXPECT_FALSE(run.err.contains(QStringLiteral("注意"))) << run.err.toStdString();
}

// The fourth sample, a slip of a 203-dpi thermal printer, as the printer would have it.
const QString kThermal = QStringLiteral(FB24_SAMPLES_DIR "/plugins/seiriken-thermal.4SP");
// Route 21 and ticket 12 are also what SetUp passes to barcodeContent(); change them in both
// places or the expected symbols no longer match.
const QStringList kThermalTicket = {"--stop", "汐風中央病院", "--ticket",   "12",     "--route",
                                    "21",     "--date",       "12-20-2026", "--time", "08:15:30"};

// Weights the digits 3, 1, 3, 1 from the right and returns what is missing to the next multiple of
// ten. For 1234 that is 12 + 3 + 6 + 1 = 22, so 8. The outer % 10 turns a 10 into 0 when the sum
// is already a multiple.
QString itfCheck(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[digits.size() - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return QString::number((10 - sum % 10) % 10);
}

// Loads the sample plug-in directly to learn its size, resolution and barcode digits, so that the
// tests can hold the program's output against them without fixed numbers.
class RealSize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const auto plugin = TicketPlugin::load(kThermal);
        ASSERT_TRUE(plugin);
        m_size = plugin->previewSize();
        m_dpi = plugin->dpi();
        m_digits = plugin->barcodeContent(21, 12);
        ASSERT_FALSE(m_digits.isEmpty());
        // A FIFO beside the output, which writing the ticket must leave as it is.
        m_fifo = m_dir.filePath(QStringLiteral("beside.fifo"));
        ASSERT_EQ(mkfifo(m_fifo.toLocal8Bit().constData(), 0600), 0);
    }
    void TearDown() override {
        // The struct keyword is needed because the function stat hides the type of the same name.
        struct stat st {};
        EXPECT_EQ(stat(m_fifo.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    // The ITF with its check digit and the QR code, in the order zbarimg finds them.
    QStringList expectedSymbols() const {
        QStringList symbols{m_digits + itfCheck(m_digits), m_digits};
        // Sorted here and again on what was read, so the comparison does not depend on the order
        // in which the symbols are found.
        symbols.sort();
        return symbols;
    }

    QTemporaryDir m_dir;
    QSize m_size;
    int m_dpi = 0;
    QString m_digits;
    QString m_fifo;
};

TEST_F(RealSize, APdfIsTheTicketsSizeOnPaperWithItsFontsAndReadsAt600Dpi) {
    const QString pdf = m_dir.filePath(QStringLiteral("ticket.pdf"));
    const ToolRun run = renderTicket(QStringList{kThermal, pdf} + kThermalTicket);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // 448 × 320 dots at 203 dpi: whole points, rounded up.
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                          .match(info.out);
    ASSERT_TRUE(size.hasMatch()) << info.out.toStdString() << info.err.toStdString();
    // 448 × 72 / 203 is 158.9 and 320 × 72 / 203 is 113.5, so the page is 159 x 114 points.
    EXPECT_EQ(size.captured(1).toDouble(), std::ceil(m_size.width() * 72.0 / m_dpi));
    EXPECT_EQ(size.captured(2).toDouble(), std::ceil(m_size.height() * 72.0 / m_dpi));

    // The texts are text, in the faces they were set in, embedded.
    const QStringList fonts = nonEmptyLines(runTool(QStringLiteral("pdffonts"), {pdf}).out).mid(2);
    // Without this check an empty font list would skip the loop and pass.
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.startsWith(QStringLiteral("IPAGothic"))) << font.toStdString();
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\byes\\b"))))
            << font.toStdString();
    }

    const QString page = rasterise(pdf, 600, m_dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isEmpty());
    // The ticket is 1324.1 pixels wide at 600 dpi, but the page of 159 whole points gives 1325;
    // the tolerance of 2 takes up that rounding.
    EXPECT_NEAR(QImage(page).width(), m_size.width() * 600.0 / m_dpi, 2);
    QStringList read = zbarRead(page);
    read.sort();
    EXPECT_EQ(read, expectedSymbols());
}

TEST_F(RealSize, APngIsAPixelAPrinterDotMarkedWithItsResolution) {
    const QString png = m_dir.filePath(QStringLiteral("ticket.png"));
    const ToolRun run =
        renderTicket(QStringList{kThermal, png, "--dpi", QString::number(m_dpi)} + kThermalTicket);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), m_size);
    // PNG stores whole pixels per metre: 203 dpi becomes 7992, which converts back to 202.997, so
    // the value is rounded before comparing.
    EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), m_dpi);
    // A one-bit ticket is a one-bit PNG.
    EXPECT_EQ(QImageReader(png).imageFormat(), QImage::Format_Mono);
    QStringList read = zbarRead(png);
    read.sort();
    EXPECT_EQ(read, expectedSymbols());

    // Twice the pixels at twice the resolution: the same size on paper.
    const QString twice = m_dir.filePath(QStringLiteral("twice.png"));
    ASSERT_EQ(renderTicket(QStringList{kThermal, twice, "--scale", "2"} + kThermalTicket).exitCode,
              0);
    const QImage large(twice);
    EXPECT_EQ(large.size(), m_size * 2);
    // 896 × 640 pixels at 406 dpi.
    EXPECT_EQ(std::lround(large.dotsPerMeterX() * 0.0254), 2 * m_dpi);
}

TEST_F(RealSize, DpiGivesThePrintersResolutionInPlaceOfThePluginsOwn) {
    const QString pdf = m_dir.filePath(QStringLiteral("ticket.pdf"));
    ASSERT_EQ(renderTicket(QStringList{kThermal, pdf, "--dpi", "300"} + kThermalTicket).exitCode,
              0);
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // At 300 dpi the same dots cover less paper: 107.52 and 76.8 points, rounded up to 108 x 77.
    EXPECT_TRUE(info.out.contains(QStringLiteral("%1 x %2 pts")
                                      .arg(std::ceil(m_size.width() * 72.0 / 300))
                                      .arg(std::ceil(m_size.height() * 72.0 / 300))))
        << info.out.toStdString();

    // Zero, too low, not a number and too high. A bad argument ends with code 2, unlike a fault in
    // the plug-in file, which ends with 1.
    for (const char* wrong : {"0", "10", "abc", "99999"}) {
        const ToolRun run = renderTicket(
            {kThermal, m_dir.filePath(QStringLiteral("no.pdf")), "--dpi", QLatin1String(wrong)});
        EXPECT_EQ(run.exitCode, 2) << wrong;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--dpi"))) << run.err.toStdString();
    }
}

}  // namespace
