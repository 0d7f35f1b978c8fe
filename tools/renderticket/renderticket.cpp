// Draws one ticket of a plug-in into a PNG or a PDF, with the values the board would pass, so
// that a plug-in's author sees the ticket without the board, and learns why a refused file is
// refused. An output named .pdf is a PDF at the ticket's size on paper; any other is a PNG, a
// pixel a printer dot (times --scale), marked with the printer's resolution. --dpi gives the
// printer's dots per inch in place of the plug-in's own.
// What may keep a ticket from printing as meant (ink in a barcode's quiet zone, a face that is
// not installed) is said on standard error; the ticket is drawn all the same.
// --print-texts also prints what each text item says, one item a line in layout order (a line
// break inside an item as \n), so placeholders can be checked without looking at pixels.
// Each value is refused unless the board could pass it: a ticket number as a fare data file
// holds one (16 bits), a row of the fare table, a route the keypad enters.
//   render-ticket samples/plugins/seiriken-barcode.4SP ticket.png --stop 市民病院前 --ticket 12
//   render-ticket samples/plugins/seiriken-thermal.4SP ticket.pdf
#include "../guardedmain.h"
#include "common/toolarguments.h"
#include "common/toolconsole.h"
#include "common/tooloutput.h"
#include "fare/faretable.h"
#include "platform/fontfaces.h"
#include "preview/ticketplugin.h"
#include "preview/ticketprint.h"
#include "preview/ticketwarnings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <limits>

namespace {

void say(QIODevice& to, const QString& line) { to.write((line + u'\n').toUtf8()); }

int run(int argc, char* argv[], ToolStreams& io) {
    QString pluginPath, outPath;
    QString stop = QStringLiteral("市民病院前");
    QString date = QStringLiteral("04-01-2025");
    QString time = QStringLiteral("08:15:30");
    int route = 12;
    int ticket = 7;
    int row = 7;
    int company = 0;
    int scale = 1;
    int dpi = 0;  // the plug-in's own
    bool printTexts = false;
    ToolArguments args(
        QStringLiteral("render-ticket"),
        QStringLiteral("整理券プラグインの券面を PNG か PDF（名前が .pdf のとき）に描きます。"),
        ToolLanguage::Japanese);
    args.positional("PLUGIN", "整理券プラグイン (*.4SP)", &pluginPath);
    args.positional("OUT", "書き出す PNG か PDF（.pdf）、- は標準出力に PNG", &outPath);
    args.text("stop", "TEXT", "停名", &stop);
    args.text("date", "TEXT", "日付の文字列、mm-dd-yyyy", &date);
    args.text("time", "TEXT", "時刻の文字列、hh:mm:ss", &time);
    args.number("route", "N", "系統番号", 0, 99999, &route);
    args.number("ticket", "N", "整理券番号", std::numeric_limits<int16_t>::min(),
                std::numeric_limits<int16_t>::max(), &ticket);
    args.number("row", "N", "行番号", 1, FareTable::kRows, &row);
    args.number("company", "N", "社名の番号、-1 は選択なし", -1, 15, &company);
    args.number("scale", "N", "拡大率", 1, 8, &scale);
    args.number("dpi", "N", "印刷の解像度（dpi）。既定はプラグインの dpi", 72, 2400, &dpi);
    args.flag("print-texts", "文字の項目が印字する文字列を書き出す", &printTexts);
    if (const std::optional<int> exit = args.parse(ToolConsole::arguments(argc, argv), io))
        return *exit;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString reason;
    const auto plugin = TicketPlugin::load(pluginPath, &reason);
    if (!plugin) {
        say(io.err, pluginPath + QStringLiteral(": ") + reason);
        return toolexit::kFailure;
    }
    const TicketFields fields{
        stop, date, time, route, int16_t(ticket), int16_t(row), int16_t(company)};
    const int dotsPerInch = dpi > 0 ? dpi : plugin->dpi();
    for (const QString& warning : ticketwarnings::all(*plugin, fields))
        say(io.err, QStringLiteral("注意: ") + warning);
    if (printTexts) {
        for (QString text : plugin->filledTexts(fields)) {
            text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
            say(io.out, text);
        }
    }
    // The PDF writer seeks back into what it wrote; the output may be a pipe.
    const bool pdf = QFileInfo(outPath).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    const bool drawn =
        pdf ? ticketprint::writePdf(*plugin, fields, dotsPerInch, content)
            : ticketprint::writePng(ticketprint::picture(*plugin, fields, scale, dotsPerInch),
                                    plugin->mono(), content);
    QString failure;
    if (!drawn) {
        say(io.err, outPath + (pdf ? QStringLiteral(": PDF を書き出せません")
                                   : QStringLiteral(": PNG を書き出せません")));
        return toolexit::kFailure;
    }
    if (!ToolOutput::writeWhole(outPath, content.data(), failure, ToolLanguage::Japanese)) {
        say(io.err, failure);
        return toolexit::kFailure;
    }
    return toolexit::kSuccess;
}

}  // namespace

int main(int argc, char* argv[]) {
    return guardedMain("render-ticket", [&] {
        ToolConsole console(QStringLiteral("render-ticket"), ToolLanguage::Japanese);
        return console.finish(run(argc, argv, console.io()));
    });
}
