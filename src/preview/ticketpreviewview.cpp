/*
 * Fits a ticket image into a label of limited room. shownSize() sizes both the label, in
 * setTicketSize(), and the pixmap, in showTicket(), so the two agree as long as the image has the
 * announced size.
 */
#include "preview/ticketpreviewview.h"

#include "preview/ticketplugincache.h"

#include <QPixmap>

TicketPreviewView::TicketPreviewView(QSize room, QWidget* parent) : QLabel(parent), m_room(room) {}

QSize TicketPreviewView::shownSize(QSize ticket, QSize room) {
    if (ticket.width() <= room.width() && ticket.height() <= room.height()) return ticket;
    // A very flat ticket can scale to nothing: 1000 × 2 in a room 100 wide gives 100 × 0, raised
    // here to 100 × 1.
    return ticket.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void TicketPreviewView::setTicketSize(QSize size) {
    m_ticketSize = size;
    resize(shownSize(size, m_room));
}

void TicketPreviewView::showRefusalOf(const QString& pluginPath) {
    // refusal() goes through current(), so asking for the reason may itself read the plug-in
    // again.
    const QString reason = TicketPluginCache::shared().refusal(pluginPath);
    setToolTip(reason.isEmpty() ? QString()
                                : QStringLiteral("整理券プラグインを読めません: ") + reason);
}

void TicketPreviewView::showTicket(const QImage& ticket) {
    m_ticket = ticket;
    const QSize shown = shownSize(ticket.size(), m_room);
    setPixmap(QPixmap::fromImage(
        shown == ticket.size()
            ? ticket
            : ticket.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}
