/*
 * Turns a PlgInfo record into display lines in a fixed order: the five printing abilities, the
 * barcode details if barcodes can be printed, and company switching last.
 */
#include "preview/pluginproperties.h"

namespace {

QString outcome(int32_t field) {
    return field == 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

}  // namespace

QStringList pluginPropertyLines(const PlgInfo& info) {
    QStringList lines{
        QStringLiteral("日付の印字 ") + outcome(info.CanPrintDate),
        QStringLiteral("時刻の印字 ") + outcome(info.CanPrintTime),
        QStringLiteral("系統番号の印字 ") + outcome(info.CanPrintRoute),
        QStringLiteral("停名の印字 ") + outcome(info.CanPrintStop),
        QStringLiteral("バーコード印字 ") + outcome(info.CanPrintBarcode),
    };
    // The same test as outcome makes, so the details appear exactly when the line above them says
    // 可能.
    if (info.CanPrintBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> %1").arg(info.BarcodeCount)
              << QStringLiteral("バーコード系統方式 ") +
                     (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                 : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ---> 1 ～ %1").arg(info.RouteMax)
              << QStringLiteral("停留所認識範囲 ---> %1 ～ %2")
                     .arg(info.StopRangeFrom)
                     .arg(info.StopRangeTo);
    }
    // CorpCount is a count, not a flag: outcome would report 不可 for three companies, so this line
    // tests for at least one.
    lines << QStringLiteral("社名切り替え:") +
                 (info.CorpCount >= 1 ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"));
    return lines;
}
