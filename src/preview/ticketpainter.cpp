#include "preview/ticketpainter.h"

#include "platform/fontfaces.h"
#include "widgets/stopname/glyphrules.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// FreeType's own emboldening, which Qt applies to glyphs it draws from its cache (below 64
// pixels), widens each glyph by 1/24 of its size; a stroke of that width round the outline
// gives the same weight, and keeps it at every size and on every device.
constexpr double kBoldStroke = 1.0 / 24;

bool hasBoldFace(const QString& family) {
    for (const QString& style : QFontDatabase::styles(family))
        if (QFontDatabase::weight(family, style) >= QFont::Bold) return true;
    return false;
}

// ASCII digits that vertical writing sets side by side in one cell: runs of one to three.
bool isTcyDigit(char32_t code) { return code >= U'0' && code <= U'9'; }
constexpr qsizetype kMaxTcyDigits = 3;

}  // namespace

struct TicketPainter::TextStyle {
    QFont font;
    QColor color;
    double stroke = 0;  // the bold outline's width; 0 for none
    bool smooth = true;
};

QString TicketPainter::drawnFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family)) return family;
    return fontfaces::familyFor(fontfaces::kGothic);
}

TicketPainter::TextStyle TicketPainter::styleFor(const TicketItem& item) const {
    TextStyle style;
    const QString family = drawnFamily(item.fontFamily);
    style.font = QFont(family);
    style.font.setPixelSize(item.fontSize);
    style.font.setHintingPreference(QFont::PreferNoHinting);
    style.smooth = !m_plugin.mono();
    if (!style.smooth) style.font.setStyleStrategy(QFont::NoAntialias);
    if (item.bold) {
        if (hasBoldFace(family))
            style.font.setBold(true);
        else
            style.stroke = item.fontSize * kBoldStroke;
    }
    style.color = ink(item.color);
    return style;
}

QColor TicketPainter::ink(const QColor& color) const {
    if (!m_plugin.mono() || !color.isValid()) return color;
    return qGray(color.rgb()) < 128 ? QColor(Qt::black) : m_plugin.paper();
}

void TicketPainter::draw(QPainter& painter, const TicketFields& fields) const {
    const QRect ticket(QPoint(0, 0), m_plugin.previewSize());
    const QString barcode = m_plugin.barcodeContent(fields.routeNumber, fields.ticketNo);
    painter.save();
    painter.setClipRect(ticket, Qt::IntersectClip);
    painter.fillRect(ticket, m_plugin.paper());
    for (const TicketItem& item : m_plugin.items()) drawItem(painter, item, fields, barcode);
    painter.restore();
}

void TicketPainter::drawItem(QPainter& painter, const TicketItem& item, const TicketFields& fields,
                             const QString& barcode) const {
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

void TicketPainter::drawText(QPainter& painter, const TicketItem& item,
                             const TicketFields& fields) const {
    painter.setClipRect(item.box, Qt::IntersectClip);
    if (item.fill.isValid()) painter.fillRect(item.box, ink(item.fill));
    const QString text = m_plugin.fillIn(item.text, fields);
    if (text.isEmpty()) return;

    const TextStyle style = styleFor(item);
    painter.setFont(style.font);
    painter.setPen(style.color);
    painter.setRenderHint(QPainter::TextAntialiasing, style.smooth);
    painter.setRenderHint(QPainter::Antialiasing, style.smooth);

    const QStringList lines = text.split(u'\n');
    if (item.vertical) {
        drawVertical(painter, item, style, lines);
        return;
    }
    const QRectF box(item.box);
    if (lines.size() == 1) {
        drawTextLine(painter, style, box, item.align, text);
        return;
    }
    // Lines at the font's spacing, the block centred in the box; a block taller than the box
    // is condensed to its height, as a long line is to its width.
    const double lineHeight = QFontMetricsF(style.font, painter.device()).height();
    const double total = lineHeight * lines.size();
    const double squeeze = total > box.height() ? box.height() / total : 1.0;
    painter.translate(box.left(), box.center().y() - total * squeeze / 2);
    painter.scale(1.0, squeeze);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawTextLine(painter, style, QRectF(0, i * lineHeight, box.width(), lineHeight), item.align,
                     lines[i]);
}

// Glyphs from a baseline point; a bold without a bold face is the outline, filled and stroked.
void TicketPainter::drawRun(QPainter& painter, const TextStyle& style, const QPointF& baseline,
                            const QString& text) {
    if (style.stroke <= 0) {
        painter.drawText(baseline, text);
        return;
    }
    QPainterPath outline;
    outline.addText(baseline, style.font, text);
    painter.save();
    painter.setPen(QPen(style.color, style.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(style.color);
    painter.drawPath(outline);
    painter.restore();
}

void TicketPainter::drawTextLine(QPainter& painter, const TextStyle& style, const QRectF& box,
                                 Qt::Alignment align, const QString& text) {
    const QFontMetricsF metrics(style.font, painter.device());
    // The line's height is the font's, centred in the box.
    const double baseline =
        box.top() + (box.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    const double width = metrics.horizontalAdvance(text);
    if (width <= box.width()) {
        double x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - width) / 2;
        else if (align & Qt::AlignRight)
            x += box.width() - width;
        drawRun(painter, style, QPointF(x, baseline), text);
        return;
    }
    // A ticket printer condenses what is too wide for its field; so do we, keeping the height.
    painter.save();
    painter.translate(box.left(), 0);
    painter.scale(box.width() / width, 1.0);
    drawRun(painter, style, QPointF(0, baseline), text);
    painter.restore();
}

// Each character in a square cell of the font's size, top to bottom; the first line is the
// rightmost column. The block of columns is centred across the box; "align" places the
// characters along the column (left: from the top, right: to the bottom). The long mark,
// brackets and the full stop and comma take their vertical forms as on the stop-name strip.
// With tcy, a run of one to three ASCII digits shares one cell, set across it (縦中横) and
// condensed to the cell's width; a longer run stands one digit a cell.
void TicketPainter::drawVertical(QPainter& painter, const TicketItem& item, const TextStyle& style,
                                 const QStringList& lines) const {
    const QFontMetricsF metrics(style.font, painter.device());
    const double cell = item.fontSize;
    const double pitch = metrics.height();
    const QRectF box(item.box);
    const int16_t fontMode = item.fontFamily == glyphrules::familyFor(glyphrules::GlyphFace::Mincho)
                                 ? int16_t(glyphrules::FontChoice::Mincho)
                                 : int16_t(glyphrules::FontChoice::Gothic);
    const double blockWidth = cell + pitch * double(lines.size() - 1);
    const double right = box.center().x() + blockWidth / 2;

    for (qsizetype column = 0; column < lines.size(); ++column) {
        // The column's cells: one character each, or a run of digits set across.
        QStringList cells;
        const QList<uint> characters = lines[column].toUcs4();
        for (qsizetype i = 0; i < characters.size();) {
            qsizetype run = 0;
            while (item.tcy && i + run < characters.size() && isTcyDigit(characters[i + run]))
                ++run;
            const qsizetype take = run >= 1 && run <= kMaxTcyDigits ? run : 1;
            cells << QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), take);
            if (run > kMaxTcyDigits) {
                // A long number stands upright, a digit a cell, all of it.
                for (qsizetype j = 1; j < run; ++j)
                    cells << QString::fromUcs4(
                        reinterpret_cast<const char32_t*>(&characters[i + j]), 1);
                i += run;
            } else {
                i += take;
            }
        }
        if (cells.isEmpty()) continue;
        const double length = cell * cells.size();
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
        for (qsizetype i = 0; i < cells.size(); ++i) {
            painter.save();
            painter.translate(0, cell * double(i));
            const QString& text = cells[i];
            if (text.size() > 1) {
                // Digits across the cell, condensed to its width when wider.
                const double width = metrics.horizontalAdvance(text);
                const double across = width > cell ? cell / width : 1.0;
                painter.translate((cell - width * across) / 2, 0);
                painter.scale(across, 1.0);
                drawRun(painter, style, QPointF(0, metrics.ascent()), text);
                painter.restore();
                continue;
            }
            const auto form = glyphrules::verticalForm(text, fontMode);
            // The strip's moves are in dots of its 16-dot cell.
            const double dx = form.dx * cell / 16, dy = form.dy * cell / 16;
            const double x = dx + (cell - metrics.horizontalAdvance(form.text)) / 2;
            // Across the cell's top-left to bottom-right diagonal: a bracket that opens
            // sideways opens downwards.
            if (form.transposed) painter.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
            drawRun(painter, style, QPointF(x, dy + metrics.ascent()), form.text);
            painter.restore();
        }
        painter.restore();
    }
}

void TicketPainter::drawRect(QPainter& painter, const TicketItem& item) const {
    painter.setRenderHint(QPainter::Antialiasing, item.radius > 0 && !m_plugin.mono());
    if (item.lineWidth > 0) {
        QPen pen(ink(item.color), item.lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(item.fill.isValid() ? QBrush(ink(item.fill)) : QBrush(Qt::NoBrush));
    // The frame lies inside the box, so a box at the ticket's edge keeps its whole frame.
    const double inset = item.lineWidth / 2.0;
    const QRectF frame = QRectF(item.box).adjusted(inset, inset, -inset, -inset);
    if (item.radius > 0)
        painter.drawRoundedRect(frame, item.radius, item.radius);
    else
        painter.drawRect(frame);
}

void TicketPainter::drawLine(QPainter& painter, const TicketItem& item) const {
    QPen pen(ink(item.color), item.lineWidth);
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
    BarcodeSymbol(item.symbology, content.toLatin1(), item.barcode)
        .draw(painter, item.box, ink(item.color));
}

void TicketPainter::drawPicture(QPainter& painter, const TicketItem& item) const {
    const QImage& image = item.picture;
    if (image.isNull()) return;
    const QSize size = image.size().scaled(item.box.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(item.box.center());
    // A one-bit picture scaled smoothly would gain greys again.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !m_plugin.mono());
    painter.drawImage(target, image);
}
