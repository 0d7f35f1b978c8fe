#pragma once
// The driver's fare operation: setting a route from its fare data file (with the board's
// three-second reset display), putting a row on the board, stepping along the route and
// clearing the display. It holds no state of its own beyond the program-wide PanelState and
// fare table. It writes the board's cells and stop name through FareBoard, so every board
// that listens there shows the same; the panel's own controls go through the host.
//
// A route setting that fails leaves the table, the row count, the row on show, the ticket
// date, the cells and the stepping controls as they were, so the previous route can still be
// stepped. The row count and the row on show change only once the whole file has been read.
#include "fare/fareboard.h"
#include "fare/fareoperationhost.h"
#include "fare/faretable.h"
#include "fare/panelstate.h"

#include <functional>

// The route and section texts of the input frame whose リセット was pressed.
struct RouteInput {
    QString route;
    QString section;
};

class FareOperation final {
public:
    FareOperation(FareOperationHost& host, FareBoard& board, PanelState& state = panelState(),
                  FareTable& table = fareTable())
        : m_host(host), m_board(board), m_state(state), m_table(table) {}

    // Route setting with the texts of the input frame whose リセット was pressed.
    void RouteSetting(const QString& routeText, const QString& sectionText);
    // A press of リセット as the device takes it: one route setting at a time, and a queue of
    // one behind it. Presses made while a setting runs (its three-second pause included) are
    // taken as one further setting at most, with the frame's texts as they stand when it
    // begins; 200 presses hold the board for two settings, not for ten minutes. Everything
    // else typed meanwhile is handled in its turn as before. `input` reads the frame's texts.
    //   pressReset(keypad); pressReset(keypad) during its pause → two settings, not more
    void pressReset(std::function<RouteInput()> input);
    // From a press of リセット to the end of the last setting its presses asked for: a command
    // from outside is told meanwhile that the panel is busy.
    bool routeSettingRunning() const { return m_settingRoute; }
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
    FareBoard& m_board;
    PanelState& m_state;
    FareTable& m_table;
    bool m_settingRoute = false;
    std::function<RouteInput()> m_further;  // the one further setting asked for meanwhile
};

// A folder setting with the platform's separator at its end (empty stays empty).
QString withTrailingSeparator(const QString& folder);
