#pragma once
// Where everything sits on the board, in twips from the board's client area, as the board's
// face is drawn: 4 rows of 6 fare cells, a ticket-number label above each cell, the stop-name
// strip at the left, and the two clock cells (hidden on this model). The built-in face
// generator and the board window both take their places from here, so they cannot drift.
#include <QRect>

namespace boardlayout {

constexpr int kBoardWidthTwips = 7770;
constexpr int kBoardHeightTwips = 3600;
constexpr int kCellCount = 24;

// Fare cell i (1..24) and its label, in pixels.
QRect cellRect(int i);
QRect labelRect(int i);
QRect stripRect();
// Clock cell 0 (hours) or 1 (minutes).
QRect clockRect(int i);
QSize boardSize();

}  // namespace boardlayout
