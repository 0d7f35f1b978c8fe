// A ticket's barcodes read back by the barcode readers a fare box stands for: every symbology
// carries the digits {barcode} prints, check characters where the plug-in asks for them, and a
// barcode kept clear of other ink reads, while ink in its quiet zone is warned of.
#include "preview/barcodesymbol.h"
#include "preview/ticketplugin.h"
#include "preview/ticketprint.h"
#include "preview/ticketwarnings.h"

#include "preview/barcodereaders.h"
#include "preview/pluginfixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Interleaved 2 of 5's check digit: weights 3 and 1 from the right, up to a multiple of 10.
QString itfCheck(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[digits.size() - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return QString::number((10 - sum % 10) % 10);
}

// NW-7's check character: every character's value (0–9, then - $ : / . + A B C D) from start
// to stop added up to a multiple of 16.
QChar nw7Check(const QString& withStartAndStop) {
    const QString values = QStringLiteral("0123456789-$:/.+ABCD");
    int sum = 0;
    for (QChar ch : withStartAndStop) sum += int(values.indexOf(ch));
    return values[(16 - sum % 16) % 16];
}

const TicketFields kFields{QStringLiteral("中央駅"), {}, {}, 12, 7, 3, -1};

struct ReadCase {
    const char* name;
    const char* symbology;
    const char* options;  // more members of the barcode item
    const char* routeMode;
    // What a reader gives for these digits.
    QString (*read)(const QString& digits);
};

class ReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBack, EverySymbologyCarriesTheDigitsTheTicketPrints) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    const QString mode = QLatin1String(c.routeMode);
    const QByteArray json = pluginJson(
        QStringLiteral(R"("barcode":{"count":1,"routeMax":999,"routeMode":"%1",%2
                                    "stopFrom":1,"stopTo":99})")
            .arg(mode, mode == u"serial" ? QString() : QStringLiteral(R"("direction":1,)"))
            .toUtf8()
            .constData(),
        QStringLiteral(R"([{"type":"text","box":[0,0,400,30],"text":"{barcode}"},
                       {"type":"barcode","box":[60,40,280,90],"symbology":"%1"%2}])")
            .arg(QLatin1String(c.symbology), QLatin1String(c.options))
            .toUtf8()
            .constData(),
        R"({"width":400,"height":140})");
    QString reason;
    const auto plugin = TicketPlugin::parse(json, QString(), &reason);
    ASSERT_TRUE(plugin) << reason.toStdString();
    const QString digits = plugin->filledTexts(kFields).front();
    EXPECT_EQ(digits, plugin->barcodeContent(12, 7));
    EXPECT_EQ(digits.size(), mode == u"serial" ? 5 : 6);

    const QString png = dir.filePath(QStringLiteral("ticket.png"));
    QFile out(png);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ticketprint::writePng(ticketprint::picture(*plugin, kFields, 2, plugin->dpi()),
                                      false, out));
    out.close();
    const QStringList read =
        QLatin1String(c.symbology) == u"datamatrix" ? dmtxRead(png) : zbarRead(png);
    EXPECT_EQ(read, QStringList{c.read(digits)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadBack,
    ::testing::Values(
        ReadCase{"code128", "code128", "", "route-direction", [](const QString& d) { return d; }},
        ReadCase{"code39", "code39", "", "route-direction", [](const QString& d) { return d; }},
        ReadCase{"qr", "qr", "", "route-direction", [](const QString& d) { return d; }},
        ReadCase{"datamatrix", "datamatrix", "", "route-direction",
                 [](const QString& d) { return d; }},
        // Six digits: interleaved 2 of 5 pairs them as they are, no zero put in front.
        ReadCase{"itf", "itf", "", "route-direction", [](const QString& d) { return d; }},
        ReadCase{"itf_with_its_check_digit", "itf", R"(,"check":true)", "serial",
                 [](const QString& d) { return d + itfCheck(d); }},
        ReadCase{"nw7", "nw7", "", "route-direction",
                 [](const QString& d) { return QStringLiteral("A") + d + u'A'; }},
        ReadCase{"nw7_with_its_letters", "nw7", R"(,"start":"C","stop":"D")", "serial",
                 [](const QString& d) { return QStringLiteral("C") + d + u'D'; }},
        ReadCase{"nw7_with_its_check_character", "nw7", R"(,"check":true,"start":"B","stop":"B")",
                 "route-direction",
                 [](const QString& d) {
                     return QStringLiteral("B") + d + nw7Check(QStringLiteral("B") + d + u'B') +
                            u'B';
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- quiet zones ----

// An NW-7 symbol in a frame, `gap` white pixels between the frame and the bars on either side.
QByteArray framedNw7(int gap) {
    const int symbolWidth = 2 * BarcodeSymbol(BarcodeSymbol::Symbology::Nw7, "01207").moduleWidth();
    const int width = symbolWidth + 2 * (gap + 1);
    return pluginJson(
        R"("barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
        QStringLiteral(R"([{"type":"rect","box":[0,0,%1,60],"line":1},
                           {"type":"barcode","box":[%2,10,%3,40],"symbology":"nw7"}])")
            .arg(width)
            .arg(gap + 1)
            .arg(symbolWidth)
            .toUtf8()
            .constData(),
        QStringLiteral(R"({"width":%1,"height":60})").arg(width).toUtf8().constData());
}

TEST(QuietZone, AFrameFourPixelsFromTheBarsIsWarnedOfAndFortyPixelsReads) {
    const auto tight = TicketPlugin::parse(framedNw7(4), QString());
    ASSERT_TRUE(tight);
    // Ten narrow modules of two pixels each side.
    EXPECT_EQ(ticketwarnings::quietZones(*tight, kFields),
              (QStringList{QStringLiteral("layout[1]（nw7）の静止区間（左右 10 モジュール、20 "
                                          "ピクセル）が券の端からはみ出します"),
                           QStringLiteral("layout[1]（nw7）の静止区間（左右 10 モジュール、20 "
                                          "ピクセル）に layout[0] のインクがあります")}));

    const auto clear = TicketPlugin::parse(framedNw7(40), QString());
    ASSERT_TRUE(clear);
    EXPECT_TRUE(ticketwarnings::quietZones(*clear, kFields).isEmpty());
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("clear.png"));
    QFile out(png);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ticketprint::writePng(ticketprint::picture(*clear, kFields, 2, 203), false, out));
    out.close();
    EXPECT_EQ(zbarRead(png), QStringList{QStringLiteral("A01207A")});
}

struct ZoneCase {
    const char* name;
    const char* layout;
    QStringList warnings;  // each a part of one warning, in order
};

class QuietZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(QuietZones, NameTheSymbolAndWhatLiesInItsZone) {
    const auto plugin = TicketPlugin::parse(
        pluginJson(
            R"("barcode":{"count":2,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
            GetParam().layout, R"({"width":400,"height":200})"),
        QString());
    ASSERT_TRUE(plugin);
    const QStringList warnings = ticketwarnings::quietZones(*plugin, kFields);
    ASSERT_EQ(warnings.size(), GetParam().warnings.size()) << warnings.join(u'\n').toStdString();
    for (qsizetype i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings[i].contains(GetParam().warnings[i])) << warnings[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietZones,
    ::testing::Values(
        // The digits under the bars and a frame well away disturb no reader.
        ZoneCase{"digits_below_and_a_distant_frame",
                 R"([{"type":"rect","box":[0,0,400,200]},
                     {"type":"barcode","box":[100,20,200,40],"symbology":"code128"},
                     {"type":"text","box":[100,60,200,14],"text":"{barcode}","align":"center"},
                     {"type":"barcode","box":[150,90,100,80],"symbology":"qr"}])",
                 {}},
        // A QR code's zone lies all round it: a text just above is in it.
        ZoneCase{"text_over_a_qr_code",
                 R"([{"type":"barcode","box":[10,10,200,40],"symbology":"code128"},
                     {"type":"text","box":[150,86,100,12],"text":"{ticket}番","align":"center"},
                     {"type":"barcode","box":[150,100,100,90],"symbology":"qr"}])",
                 {QStringLiteral("layout[2]（qr）の静止区間（周囲 4 モジュール"),
                  QStringLiteral("に layout[1] のインクがあります")}},
        // Two symbols four pixels apart, bars of two pixels: each lies in the other's zone.
        ZoneCase{
            "two_symbols_side_by_side",
            R"([{"type":"barcode","box":[30,20,158,40],"symbology":"code128"},
                     {"type":"barcode","box":[192,20,126,40],"symbology":"itf","check":true}])",
            {QStringLiteral("layout[0]（code128）の静止区間（左右 10 モジュール、20 ピクセル）に "
                            "layout[1] のインクがあります"),
             QStringLiteral("layout[1]（itf）の静止区間（左右 10 モジュール、20 ピクセル）に "
                            "layout[0] のインクがあります")}},
        // Paper-coloured fill behind a symbol is no ink; a grey one is.
        ZoneCase{"white_and_grey_fills",
                 R"([{"type":"rect","box":[80,10,240,60],"line":0,"fill":"#FFFFFF"},
                     {"type":"barcode","box":[150,20,100,40],"symbology":"code128"},
                     {"type":"rect","box":[100,100,200,100],"line":0,"fill":"#E0E0E0"},
                     {"type":"barcode","box":[150,105,100,90],"symbology":"qr"}])",
                 {QStringLiteral("layout[3]（qr）の静止区間"),
                  QStringLiteral("に layout[2] のインクがあります")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
