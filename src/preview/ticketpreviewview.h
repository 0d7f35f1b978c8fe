#pragma once
// The panel's ticket preview: it keeps the ticket at the plug-in's full size and shows it
// whole in the room the panel has for it. A ticket larger than that room is shown scaled down,
// smoothly and keeping its proportions; a smaller one at its own size, at the top-left.
// The kept image is the one to copy: the clipboard gets the ticket at full size.
// A plug-in that is refused while the program runs leaves the preview blank; the reason is the
// preview's tooltip, so the plug-in's author sees why without another tool.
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
    // The tooltip tells why the plug-in at this path is refused now; none when it is taken.
    void showRefusalOf(const QString& pluginPath);

private:
    QSize m_room;
    QSize m_ticketSize;
    QImage m_ticket;
};
