#pragma once
// The panel's ticket preview: it keeps the ticket at the plug-in's full size and shows it
// whole in the room the panel has for it. A ticket larger than that room is shown scaled down,
// smoothly and keeping its proportions; a smaller one at its own size, at the top-left.
// The kept image is the one to copy: the clipboard gets the ticket at full size.
//   room 233 × 118, ticket 320 × 200 → shown 188 × 118;  ticket 220 × 112 → shown as it is
#include <QImage>
#include <QLabel>
#include <QSize>

class TicketPreviewView final : public QLabel {
public:
    TicketPreviewView(QSize room, QWidget* parent = nullptr);

    // The size a ticket is shown at in this room.
    static QSize shownSize(QSize ticket, QSize room);

    // The plug-in's preview size; the view takes the size it is shown at.
    void setTicketSize(QSize size);
    QSize ticketSize() const { return m_ticketSize; }
    // A ticket of ticketSize(), drawn at one pixel per preview pixel.
    void showTicket(const QImage& ticket);
    const QImage& ticket() const { return m_ticket; }

private:
    QSize m_room;
    QSize m_ticketSize;
    QImage m_ticket;
};
