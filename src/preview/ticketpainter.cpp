#include "preview/ticketpainter.h"

#include "widgets/stopname/glyphrules.h"

#include <QFontMetricsF>
#include <QImage>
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

    const QStringList lines = text.split(u'\n');
    if (item.vertical) {
        drawVertical(painter, item, lines);
        return;
    }
    const QRectF box(item.box);
    if (lines.size() == 1) {
        drawTextLine(painter, box, item.align, text);
        return;
    }
    // Lines at the font's spacing, the block centred in the box; a block taller than the box
    // is condensed to its height, as a long line is to its width.
    const double lineHeight = QFontMetricsF(font).height();
    const double total = lineHeight * lines.size();
    const double squeeze = total > box.height() ? box.height() / total : 1.0;
    painter.translate(box.left(), box.center().y() - total * squeeze / 2);
    painter.scale(1.0, squeeze);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawTextLine(painter, QRectF(0, i * lineHeight, box.width(), lineHeight), item.align,
                     lines[i]);
}

void TicketPainter::drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align,
                                 const QString& text) {
    // A ticket printer condenses what is too wide for its field; so do we, keeping the height.
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(text);
    if (width <= box.width()) {
        painter.drawText(box, int(align | Qt::AlignVCenter), text);
        return;
    }
    const double squeeze = box.width() / width;
    painter.save();
    painter.translate(box.left(), box.top());
    painter.scale(squeeze, 1.0);
    painter.drawText(QRectF(0, 0, width, box.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
                     text);
    painter.restore();
}

// Each character in a square cell of the font's size, top to bottom; the first line is the
// rightmost column. The block of columns is centred across the box; "align" places the
// characters along the column (left: from the top, right: to the bottom). The long mark,
// brackets and the full stop and comma take their vertical forms as on the stop-name strip.
void TicketPainter::drawVertical(QPainter& painter, const TicketItem& item,
                                 const QStringList& lines) const {
    const QFontMetricsF metrics(painter.font());
    const double cell = item.fontSize;
    const double pitch = metrics.height();
    const QRectF box(item.box);
    const int16_t fontMode = item.fontFamily == glyphrules::familyFor(glyphrules::GlyphFace::Mincho)
                                 ? int16_t(glyphrules::FontChoice::Mincho)
                                 : int16_t(glyphrules::FontChoice::Gothic);
    const double blockWidth = cell + pitch * double(lines.size() - 1);
    const double right = box.center().x() + blockWidth / 2;

    for (qsizetype column = 0; column < lines.size(); ++column) {
        const QList<uint> characters = lines[column].toUcs4();
        if (characters.isEmpty()) continue;
        const double length = cell * characters.size();
        const double squeeze = length > box.height() ? box.height() / length : 1.0;
        const double room = box.height() - length * squeeze;
        double top = box.top();
        if (item.align & Qt::AlignHCenter)
            top += room / 2;
        else if (item.align & Qt::AlignRight)
            top += room;
        painter.save();
        painter.translate(right - cell - pitch * double(column), top);
        painter.scale(1.0, squeeze);
        for (qsizetype i = 0; i < characters.size(); ++i) {
            const char32_t code = characters[i];
            const auto form = glyphrules::verticalForm(QString::fromUcs4(&code, 1), fontMode);
            // The strip's moves are in dots of its 16-dot cell.
            const double dx = form.dx * cell / 16, dy = form.dy * cell / 16;
            const double x = dx + (cell - metrics.horizontalAdvance(form.text)) / 2;
            painter.save();
            painter.translate(0, cell * double(i));
            // Across the cell's top-left to bottom-right diagonal: a bracket that opens
            // sideways opens downwards.
            if (form.transposed) painter.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
            painter.drawText(QPointF(x, dy + metrics.ascent()), form.text);
            painter.restore();
        }
        painter.restore();
    }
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
    const QImage& image = item.picture;
    if (image.isNull()) return;
    const QSize size = image.size().scaled(item.box.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(item.box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
}
