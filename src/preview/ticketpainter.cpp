#include "preview/ticketpainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>

void TicketPainter::draw(QPainter& painter, const TicketFields& fields) const {
    const QRect ticket(QPoint(0, 0), m_plugin.previewSize());
    const QString barcode = m_plugin.barcodeContent(fields.routeNumber, fields.ticketNo);
    painter.save();
    painter.setClipRect(ticket, Qt::IntersectClip);
    painter.fillRect(ticket, m_plugin.paper());
    for (const TicketItem& item : m_plugin.items()) {
        painter.save();
        switch (item.kind) {
        case TicketItem::Kind::Text: drawText(painter, item, fields); break;
        case TicketItem::Kind::Rect: drawRect(painter, item); break;
        case TicketItem::Kind::Line: drawLine(painter, item); break;
        case TicketItem::Kind::Barcode: drawBarcode(painter, item, barcode); break;
        case TicketItem::Kind::Picture: drawPicture(painter, item); break;
        }
        painter.restore();
    }
    painter.restore();
}

void TicketPainter::drawText(QPainter& painter, const TicketItem& item,
                             const TicketFields& fields) const {
    painter.setClipRect(item.box, Qt::IntersectClip);
    if (item.fill.isValid()) painter.fillRect(item.box, item.fill);
    const QString text = m_plugin.fillIn(item.text, fields);
    if (text.isEmpty()) return;

    QFont font(item.fontFamily);
    font.setPixelSize(item.fontSize);
    font.setBold(item.bold);
    painter.setFont(font);
    painter.setPen(item.color);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // A ticket printer condenses what is too wide for its field; so do we, keeping the height.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const QRectF box(item.box);
    if (width <= box.width()) {
        painter.drawText(box, int(item.align | Qt::AlignVCenter), text);
        return;
    }
    const double squeeze = box.width() / width;
    painter.translate(box.left(), box.top());
    painter.scale(squeeze, 1.0);
    painter.drawText(QRectF(0, 0, width, box.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
                     text);
}

void TicketPainter::drawRect(QPainter& painter, const TicketItem& item) const {
    painter.setRenderHint(QPainter::Antialiasing, item.radius > 0);
    if (item.lineWidth > 0) {
        QPen pen(item.color, item.lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    // The frame lies inside the box, so a box at the ticket's edge keeps its whole frame.
    const double inset = item.lineWidth / 2.0;
    const QRectF frame = QRectF(item.box).adjusted(inset, inset, -inset, -inset);
    if (item.radius > 0)
        painter.drawRoundedRect(frame, item.radius, item.radius);
    else
        painter.drawRect(frame);
}

void TicketPainter::drawLine(QPainter& painter, const TicketItem& item) const {
    QPen pen(item.color, item.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    if (item.dashed) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(item.line);
}

void TicketPainter::drawBarcode(QPainter& painter, const TicketItem& item,
                                const QString& content) const {
    if (content.isEmpty()) return;
    painter.setClipRect(item.box, Qt::IntersectClip);
    BarcodeSymbol(item.symbology, content.toLatin1()).draw(painter, item.box, item.color);
}

void TicketPainter::drawPicture(QPainter& painter, const TicketItem& item) const {
    QImageReader reader(item.picturePath);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return;
    const QSize size = image.size().scaled(item.box.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(item.box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
}
