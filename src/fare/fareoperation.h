#pragma once
// The driver's fare operation: setting a route from its fare data file (with the board's
// three-second reset display), putting a row on the board, stepping along the route and
// clearing the display. It holds no state of its own beyond the program-wide PanelState and
// fare table; everything on screen goes through the host.
//
// A route setting that fails leaves the table, the row count, the row on show, the ticket
// date, the cells and the stepping controls as they were, so the previous route can still be
// stepped. The row count and the row on show change only once the whole file has been read.
#include "fare/fareoperationhost.h"
#include "fare/faretable.h"
#include "fare/panelstate.h"

class FareOperation final {
public:
    FareOperation(FareOperationHost& host, PanelState& state = panelState(),
                  FareTable& table = fareTable())
        : m_host(host), m_state(state), m_table(table) {}

    // Route setting with the texts of the input frame whose リセット was pressed.
    void RouteSetting(const QString& routeText, const QString& sectionText);
    // Puts row `row` (1-based) on the board.
    void DispData(int row);
    // Draws the preview's ticket of the row on show again, as DispData does, and nothing else;
    // nothing before a route is set.
    void RedrawTicket();
    // 0 back, 1 forward; silent at either end.
    void Step(int index);
    // The display-clear switch: pressed blanks the board, released shows the row again.
    void DisplayClear(bool pressed);

private:
    QString ticketDate(const FareSettings& settings) const;
    void showTicket(const FareSettings& settings, int row);

    FareOperationHost& m_host;
    PanelState& m_state;
    FareTable& m_table;
};

// A folder setting with the platform's separator at its end (empty stays empty).
QString withTrailingSeparator(const QString& folder);
