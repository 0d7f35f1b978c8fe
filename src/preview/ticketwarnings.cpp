/*
 * Looks for things that may spoil a printed ticket and returns them as Japanese sentences, each
 * naming its layout entry. quietZones() works by drawing: it takes each barcode's quiet zone, uses
 * reach() to pass over items that cannot touch it, and has inks() paint each remaining one alone
 * to see whether a pixel changes. fonts() only asks Qt which families exist. An empty list means
 * nothing was found.
 */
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

// Where an item can ink at all: its box, which clips it, or a line's ends and width.
QRect reach(const TicketItem& item) {
    if (item.kind != TicketItem::Kind::Line) return item.box;
    const int w = item.lineWidth;
    // A full width is added on each side, more than the half a stroke covers, so the rectangle
    // errs on the large side. A line from (10, 5) to (30, 5) of width 2 reaches x 8 to 32 and y 3
    // to 7.
    return QRect(item.line.p1(), item.line.p2()).normalized().adjusted(-w, -w, w, w);
}

// Whether an item, drawn alone, leaves anything but the paper inside area.
bool inks(const TicketPlugin& plugin, const TicketItem& item, const TicketFields& fields,
          const QString& barcode, const QRect& area) {
    // The image is only as large as the area, so ink elsewhere is clipped away and cannot count.
    QImage image(area.size(), QImage::Format_RGB32);
    const QRgb paper = plugin.paper().rgb();
    image.fill(paper);
    {
        QPainter painter(&image);
        // Moves the area's corner to pixel (0, 0), so the item can be drawn in its ticket
        // coordinates.
        painter.translate(-area.topLeft());
        TicketPainter(plugin).drawItem(painter, item, fields, barcode);
    }
    // The comparison is exact: a faint antialiased edge counts as ink, and ink of the paper's own
    // colour does not.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != paper) return true;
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
    // The widest content sizes the symbol, while the content of the given fields, below, is what
    // gets drawn. Without any content there is no barcode to check.
    const QByteArray widest = plugin.widestBarcodeContent().toLatin1();
    if (widest.isEmpty()) return warnings;
    const QString barcode = plugin.barcodeContent(fields.routeNumber, fields.ticketNo);
    const std::vector<TicketItem>& items = plugin.items();
    const QRect ticket(QPoint(0, 0), plugin.previewSize());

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
        // The edge is tested on the fractional zone, before it is cut to the ticket, since
        // afterwards it would always fit. A barcode can get this warning and ink warnings as well.
        if (!QRectF(ticket).contains(area))
            warnings << zone + QStringLiteral("が券の端からはみ出します");
        // Rounded outward, so a pixel the zone only partly covers is checked too: 10.4 to 29.6
        // becomes 10 to 30. A zone wholly off the ticket becomes empty, and an empty rectangle
        // intersects nothing.
        const QRect pixels = area.toAlignedRect().intersected(ticket);
        // Items before and after the barcode are both tried, and one that another item would cover
        // still counts, because each is drawn alone.
        for (size_t other = 0; other < items.size(); ++other) {
            // Drawn, over the zone alone, only when it could reach the zone at all.
            if (other == b || !reach(items[other]).intersects(pixels)) continue;
            if (inks(plugin, items[other], fields, barcode, pixels))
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
        // QFontInfo gives the family Qt really resolves to, which may differ from the one asked
        // for. Each text item gets its own warning, even when several share a missing face.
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
