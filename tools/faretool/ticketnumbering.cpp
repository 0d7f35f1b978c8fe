/*
 * Numbers a route's tickets, all in the constructor: it finds the boarding stops, settles the
 * mode, then fills the ticket of each stop and the first stop of each ticket.
 */
#include "faretool/ticketnumbering.h"

TicketNumbering::TicketNumbering(int stops, const std::function<int(int, int)>& fare,
                                 const std::vector<bool>& boards, TicketMode mode) {
    // A stop beyond the end of boards counts as one where riders board.
    const auto boarding = [&](int i) {
        return i + 1 < stops && (size_t(i) >= boards.size() || boards[size_t(i)]);
    };
    int lastBoarding = -1;
    for (int i = 0; i < stops; ++i)
        if (boarding(i)) {
            ++m_boardingStops;
            lastBoarding = i;
        }
    m_used = mode;
    // Per stop the highest number is the last boarding stop's position, not the count of boarding
    // stops: if that is stop 26, Auto numbers by fare even when only ten stops board.
    if (mode == TicketMode::Auto)
        m_used = lastBoarding + 1 <= kCells ? TicketMode::PerStop : TicketMode::ByFare;

    m_tickets.assign(size_t(stops), 0);
    if (m_used == TicketMode::PerStop) {
        for (int i = 0; i < stops; ++i) {
            m_tickets[size_t(i)] = i + 1;
            m_first.push_back(i);
        }
        m_numbers = lastBoarding + 1;
    } else {
        int previous = -1;  // the boarding stop before
        int ticket = 0;
        for (int i = 0; i < stops; ++i) {
            if (boarding(i)) {
                bool same = previous >= 0;
                // Compared with the boarding stop just before, and only over stops after i; one
                // differing fare starts a new ticket.
                for (int k = i + 1; same && k < stops; ++k) same = fare(previous, k) == fare(i, k);
                if (!same) {
                    ++ticket;
                    m_first.push_back(i);
                }
                previous = i;
            }
            m_tickets[size_t(i)] = ticket;
        }
        // Stops before the first that boards take the first number; riders hold none there.
        if (m_first.empty()) m_first.push_back(0);
        for (int i = 0; i < stops && m_tickets[size_t(i)] == 0; ++i) m_tickets[size_t(i)] = 1;
        m_numbers = ticket;
    }
    for (int i = 0; i < stops; ++i)
        if (boarding(i) && m_tickets[size_t(i)] > kCells) m_withoutCell.push_back(i);
}
