#pragma once
// How big the board is drawn: the steps the zoom keys walk through, where each element lands
// at a scale, and the largest board that fits a monitor. The board's layout stays in its own
// 518 × 240 pixels; everything on it is placed through one scale and one offset, so cells,
// labels and strip cannot drift apart at any size.
//   stepUp(100) == 150, stepUp(400) == 400, stepDown(150) == 100
//   placed(QRect(124, 40, 57, 29), 1.5) == QRect(186, 60, 86, 44)
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace boardscale {

constexpr std::array<int, 5> kSteps{100, 150, 200, 300, 400};

// The next step up or down from `percent`; the first and last steps stay where they are.
// A percent between steps goes to the neighbouring step in that direction.
int stepUp(int percent);
int stepDown(int percent);
bool isStep(int percent);
// The same walk on a monitor with `room` for a board of `logical` size: a step whose board
// would not fit the room is skipped, and where none fits the board stays at its step (down,
// 100 % is always there). An empty room (no monitor known) takes every step.
//   stepUp(200, {518, 240}, {1920, 1080}) == 300, stepUp(300, …) == 300 (400 % is 2072 wide)
int stepUp(int percent, QSize logical, QSize room);
int stepDown(int percent, QSize logical, QSize room);

// A rectangle of the board's layout at `scale`, its corners rounded to whole pixels (so
// neighbouring elements keep their gaps), moved by `offset`.
QRect placed(const QRect& logical, double scale, QPoint offset = {});
QSize placedSize(const QSize& logical, double scale);

// The board shown alone on a monitor: as large as fits with its proportions kept, centred.
struct Fit {
    double scale = 1.0;
    QRect board;  // where the board stands, in the monitor's own coordinates
};
Fit fitInto(const QSize& logical, const QRect& monitor);

// The corner ellipse of the board's rounded region at a scale (2 × 2 at 100 %).
int cornerEllipse(double scale);

}  // namespace boardscale
