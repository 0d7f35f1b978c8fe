// Draws one ticket of a plug-in into a PNG or a PDF, with the values the board would pass, so
// that a plug-in's author sees the ticket without the board, and learns why a refused file is
// refused. An output named .pdf is a PDF at the ticket's size on paper; any other is a PNG, a
// pixel a printer dot (times --scale), marked with the printer's resolution. --dpi gives the
// printer's dots per inch in place of the plug-in's own.
// What may keep a ticket from printing as meant (ink in a barcode's quiet zone, a face that is
// not installed) is said on standard error; the ticket is drawn all the same.
// --print-texts also prints what each text item says, one item a line in layout order (a line
// break inside an item as \n), so placeholders can be checked without looking at pixels.
//   render-ticket samples/plugins/seiriken-barcode.4SP ticket.png --stop 市民病院前 --ticket 12
//   render-ticket samples/plugins/seiriken-thermal.4SP ticket.pdf
#include "../guardedmain.h"
#include "platform/fontfaces.h"
#include "preview/ticketplugin.h"
#include "preview/ticketprint.h"
#include "preview/ticketwarnings.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

int run(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    fontfaces::install();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("整理券プラグインの券面を PNG か PDF（名前が .pdf のとき）に描きます。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("plugin"),
                                 QStringLiteral("整理券プラグイン (*.4SP)"));
    parser.addPositionalArgument(QStringLiteral("out"),
                                 QStringLiteral("書き出す PNG か PDF（.pdf）"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("停名"),
                                  QStringLiteral("text"), QStringLiteral("市民病院前"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("日付の文字列"),
                                  QStringLiteral("text"), QStringLiteral("04-01-2025"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("時刻の文字列"),
                                  QStringLiteral("text"), QStringLiteral("08:15:30"));
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("系統番号"),
                                   QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption ticket(QStringLiteral("ticket"), QStringLiteral("整理券番号"),
                                    QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption row(QStringLiteral("row"), QStringLiteral("行番号"),
                                 QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("社名の番号（-1 は選択なし）"),
                                     QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("拡大率"),
                                   QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("印刷の解像度（dpi）。既定はプラグインの dpi"),
                                 QStringLiteral("n"));
    const QCommandLineOption printTexts(QStringLiteral("print-texts"),
                                        QStringLiteral("文字の項目が印字する文字列を書き出す"));
    parser.addOptions({stop, date, time, route, ticket, row, company, scale, dpi, printTexts});
    parser.process(app);
    if (parser.positionalArguments().size() != 2) parser.showHelp(2);

    QString reason;
    const auto plugin = TicketPlugin::load(parser.positionalArguments()[0], &reason);
    if (!plugin) {
        std::fprintf(stderr, "render-ticket: %s\n", qUtf8Printable(reason));
        return 1;
    }
    const TicketFields fields{parser.value(stop),
                              parser.value(date),
                              parser.value(time),
                              parser.value(route).toInt(),
                              int16_t(parser.value(ticket).toInt()),
                              int16_t(parser.value(row).toInt()),
                              int16_t(parser.value(company).toInt())};
    const int factor = qBound(1, parser.value(scale).toInt(), 8);
    int dotsPerInch = plugin->dpi();
    if (parser.isSet(dpi)) {
        bool number = false;
        dotsPerInch = parser.value(dpi).toInt(&number);
        if (!number || dotsPerInch < 72 || dotsPerInch > 2400) {
            std::fprintf(stderr, "render-ticket: --dpi は 72 から 2400 までの整数です\n");
            return 2;
        }
    }
    for (const QString& warning : ticketwarnings::all(*plugin, fields))
        std::fprintf(stderr, "render-ticket: 注意: %s\n", qUtf8Printable(warning));
    if (parser.isSet(printTexts)) {
        for (QString text : plugin->filledTexts(fields)) {
            text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
            std::printf("%s\n", qUtf8Printable(text));
        }
    }
    const QString outPath = parser.positionalArguments()[1];
    QFile out(outPath);
    const bool pdf = QFileInfo(outPath).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
    const bool written =
        out.open(QIODevice::WriteOnly) &&
        (pdf ? ticketprint::writePdf(*plugin, fields, dotsPerInch, out)
             : ticketprint::writePng(ticketprint::picture(*plugin, fields, factor, dotsPerInch),
                                     plugin->mono(), out)) &&
        out.flush();
    if (!written) {
        std::fprintf(stderr, "render-ticket: %s に書き出せません\n", qUtf8Printable(outPath));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    return guardedMain("render-ticket", [&] { return run(argc, argv); });
}
