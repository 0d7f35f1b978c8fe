#include "preview/ticketwarnings.h"

#include "preview/ticketpainter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace ticketwarnings {

namespace {

QString place(size_t index) { return QStringLiteral("layout[%1]").arg(index); }

// The pixels an item inks alone: where it leaves something other than the paper.
QImage inkOf(const TicketPlugin& plugin, const TicketItem& item, const TicketFields& fields,
             const QString& barcode) {
    QImage image(plugin.previewSize(), QImage::Format_RGB32);
    image.fill(plugin.paper());
    QPainter painter(&image);
    TicketPainter(plugin).drawItem(painter, item, fields, barcode);
    return image;
}

bool inks(const QImage& image, const QRect& area, QRgb paper) {
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x)
            if ((line[x] & 0xFFFFFF) != (paper & 0xFFFFFF)) return true;
    }
    return false;
}

}  // namespace

TicketFields sampleFields(const TicketPlugin& plugin) {
    const PlgInfo& info = plugin.info();
    TicketFields fields;
    fields.stopName = QStringLiteral("市立総合病院前");
    fields.dateText = QStringLiteral("12-28-2026");
    fields.timeText = QStringLiteral("23:58:58");
    fields.routeNumber = info.CanPrintBarcode == 1 ? info.RouteMax : 888;
    fields.ticketNo = int16_t(info.CanPrintBarcode == 1 ? info.StopRangeTo : 88);
    fields.rowNumber = 88;
    fields.companyIndex = 0;
    return fields;
}

QStringList quietZones(const TicketPlugin& plugin, const TicketFields& fields) {
    QStringList warnings;
    const QByteArray widest = plugin.widestBarcodeContent().toLatin1();
    if (widest.isEmpty()) return warnings;
    const QString barcode = plugin.barcodeContent(fields.routeNumber, fields.ticketNo);
    const std::vector<TicketItem>& items = plugin.items();
    const QRect ticket(QPoint(0, 0), plugin.previewSize());
    const QRgb paper = plugin.paper().rgb();
    std::vector<QImage> ink(items.size());  // drawn when first needed, once

    for (size_t b = 0; b < items.size(); ++b) {
        const TicketItem& item = items[b];
        if (item.kind != TicketItem::Kind::Barcode) continue;
        // The symbol's place is the same for every ticket: the digits have a fixed count.
        const BarcodeSymbol symbol(item.symbology, widest, item.barcode);
        const QRectF area = symbol.quietArea(item.box);
        if (area.isEmpty()) continue;
        const QString zone =
            QStringLiteral("%1（%2）の静止区間（%3 %4 モジュール、%5 ピクセル）")
                .arg(place(b), BarcodeSymbol::nameOf(item.symbology),
                     symbol.isTwoDimensional() ? QStringLiteral("周囲") : QStringLiteral("左右"))
                .arg(symbol.quietZoneModules())
                .arg(std::ceil(symbol.quietZonePixels(item.box)));
        if (!QRectF(ticket).contains(area))
            warnings << zone + QStringLiteral("が券の端からはみ出します");
        const QRect pixels = area.toAlignedRect();
        for (size_t other = 0; other < items.size(); ++other) {
            if (other == b) continue;
            if (ink[other].isNull()) ink[other] = inkOf(plugin, items[other], fields, barcode);
            if (inks(ink[other], pixels, paper))
                warnings << zone + QStringLiteral("に %1 のインクがあります").arg(place(other));
        }
    }
    return warnings;
}

QStringList fonts(const TicketPlugin& plugin) {
    QStringList warnings;
    const std::vector<TicketItem>& items = plugin.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const TicketItem& item = items[i];
        if (item.kind != TicketItem::Kind::Text) continue;
        if (QFontDatabase::hasFamily(item.fontFamily)) continue;
        const QString drawn =
            QFontInfo(QFont(TicketPainter::drawnFamily(item.fontFamily))).family();
        warnings << QStringLiteral("%1.font: 書体「%2」がありません。%3 で描きます")
                        .arg(place(i), item.fontName, drawn);
    }
    return warnings;
}

QStringList all(const TicketPlugin& plugin, const TicketFields& fields) {
    return quietZones(plugin, fields) + fonts(plugin);
}

}  // namespace ticketwarnings
