#pragma once
// Draws one ticket of a plug-in with QPainter: the paper over the whole preview, then the
// layout's items in their order, each clipped to its own box (a long stop name is condensed
// to its box's width rather than cut, lines that overflow to its height). Vertical texts take
// the stop-name strip's vertical forms (widgets/stopname/glyphrules.h) and, where the item asks,
// set up to three digits side by side in one cell. Where the board's values do not make a
// barcode (route or ticket number outside the plug-in's ranges) the barcode boxes stay blank.
// The ticket lies at the painter's origin, one unit per preview pixel; the painter's state is
// given back as it came.
// Texts are drawn without hinting, so a glyph is its outline at every size and on every device
// (small digits keep their counters; a PDF and a picture at twice the size set the same
// lines). Bold is the face's own bold where the family has one, else each glyph's outline drawn
// with a stroke of 1/24 of the size round it, so bold is as heavy at 200 pixels as at 12.
// A face that is not installed is drawn with IPAGothic, the default face.
// A one-bit ticket (mono) draws nothing smoothed and every ink black or not at all.
#include "preview/ticketplugin.h"

class QPainter;

class TicketPainter final {
public:
    explicit TicketPainter(const TicketPlugin& plugin) : m_plugin(plugin) {}

    void draw(QPainter& painter, const TicketFields& fields) const;
    // One item alone, as draw() draws it, without the paper; the painter is given back as it
    // came. barcode is the ticket's barcode content.
    void drawItem(QPainter& painter, const TicketItem& item, const TicketFields& fields,
                  const QString& barcode) const;

    // The installed family a text item's face is drawn with.
    static QString drawnFamily(const QString& family);

private:
    struct TextStyle;
    TextStyle styleFor(const TicketItem& item) const;
    void drawText(QPainter& painter, const TicketItem& item, const TicketFields& fields) const;
    static void drawRun(QPainter& painter, const TextStyle& style, const QPointF& baseline,
                        const QString& text);
    static void drawTextLine(QPainter& painter, const TextStyle& style, const QRectF& box,
                             Qt::Alignment align, const QString& text);
    void drawVertical(QPainter& painter, const TicketItem& item, const TextStyle& style,
                      const QStringList& lines) const;
    void drawRect(QPainter& painter, const TicketItem& item) const;
    void drawLine(QPainter& painter, const TicketItem& item) const;
    void drawBarcode(QPainter& painter, const TicketItem& item, const QString& content) const;
    void drawPicture(QPainter& painter, const TicketItem& item) const;
    // An item's colour as this ticket prints it: itself, or on a one-bit ticket black where
    // it is darker than middle grey and the paper where it is lighter.
    QColor ink(const QColor& color) const;

    const TicketPlugin& m_plugin;
};
