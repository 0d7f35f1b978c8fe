#pragma once
// The ticket number (整理券番号) each stop of a route issues. A board has 24 fare cells, one a
// ticket number, so a route of more boarding stops than that numbers its tickets as operators
// do: neighbouring boarding stops whose fares to every later stop are equal share one number,
// and the number changes where the fare does, at the fare boundary.
//   fares from stops 1, 2, 3 to stop 4: 210, 210, 170  →  tickets 1, 1, 2 (stop 3 begins a fare
//   section of its own); the holders of ticket 1 owe 210 at stop 4, of ticket 2 170
// Per stop, stop k issues ticket k, as long as that fits the cells; by fare, as above. A stop
// where nobody boards (the last, or one the feed gives pickup_type 1) issues no number of its
// own: it takes the number before it.
//
// What a cell shows follows from the numbering: the holder of ticket t owes at stop k the
// fare from the first stop that issues t, and 0 there and before.
#include <functional>
#include <vector>

enum class TicketMode {
    Auto,     // per stop while every boarding stop's number has a cell, else by fare
    PerStop,  // stop k issues ticket k
    ByFare,   // boarding stops of equal fares to every later stop share a number
};

class TicketNumbering final {
public:
    static constexpr int kCells = 24;

    // stops: the route's stops; fare(i, k) for 0 ≤ i < k < stops: the fare written for that
    // ride, 0 for none; boards[i]: riders may board at stop i (the last stop never counts).
    TicketNumbering(int stops, const std::function<int(int, int)>& fare,
                    const std::vector<bool>& boards, TicketMode mode);

    TicketMode used() const { return m_used; }  // PerStop or ByFare
    // The ticket number stop i (0-based) issues, from 1.
    int ticket(int stop) const { return m_tickets[size_t(stop)]; }
    // The first stop (0-based) that issues ticket t.
    int firstStop(int ticket) const { return m_first[size_t(ticket - 1)]; }
    // The highest number a boarding stop issues: how many numbers the route needs.
    int numbers() const { return m_numbers; }
    int boardingStops() const { return m_boardingStops; }
    // The boarding stops (0-based) whose number has no cell.
    const std::vector<int>& stopsWithoutCell() const { return m_withoutCell; }

private:
    TicketMode m_used = TicketMode::PerStop;
    std::vector<int> m_tickets;
    std::vector<int> m_first;
    int m_numbers = 0;
    int m_boardingStops = 0;
    std::vector<int> m_withoutCell;
};
