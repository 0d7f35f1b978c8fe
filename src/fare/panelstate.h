#pragma once
// The state the fare operation shares with the operation panel and the settings file: which
// route and section were set, where on the route the board stands, and which input frame of
// the panel is in front. One instance lives from start to quit.
#include <QString>

#include <cstdint>

struct PanelState {
    QString RouteNumber;        // as entered: up to 5 digits from the keypad, 5 from the lists
    int16_t SectionNumber = 0;  // 1..300 after a route setting: the first row shown
    int16_t CurrentRow = 0;     // 0-based; the row on show is CurrentRow + 1
    int16_t RowCount = 0;       // rows read by the last route setting
    QString TicketDate;         // fixed at the last route setting
    int16_t InputMode = 0;      // 0: keypad in front; 1: digit lists in front
};

// The program-wide instance, zeroed at start.
PanelState& panelState();
