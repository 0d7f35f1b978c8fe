#pragma once
// Draws one ticket of a plug-in with QPainter: the paper over the whole preview, then the
// layout's items in their order, each clipped to its own box (a long stop name is condensed
// to its box's width rather than cut, lines that overflow to its height). Vertical texts take
// the stop-name strip's vertical forms (widgets/stopname/glyphrules.h). Where the board's values do
// not make a barcode (route or ticket number outside the plug-in's ranges) the barcode boxes stay
// blank. The ticket lies at the painter's origin, one unit per preview pixel; the painter's state
// is given back as it came.
#include "preview/ticketplugin.h"

class QPainter;

class TicketPainter final {
public:
    explicit TicketPainter(const TicketPlugin& plugin) : m_plugin(plugin) {}

    void draw(QPainter& painter, const TicketFields& fields) const;

private:
    void drawText(QPainter& painter, const TicketItem& item, const TicketFields& fields) const;
    static void drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align,
                             const QString& text);
    void drawVertical(QPainter& painter, const TicketItem& item, const QStringList& lines) const;
    void drawRect(QPainter& painter, const TicketItem& item) const;
    void drawLine(QPainter& painter, const TicketItem& item) const;
    void drawBarcode(QPainter& painter, const TicketItem& item, const QString& content) const;
    void drawPicture(QPainter& painter, const TicketItem& item) const;

    const TicketPlugin& m_plugin;
};
