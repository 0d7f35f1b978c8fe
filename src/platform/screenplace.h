#pragma once
// Where a window is put back when its stored place would leave part of it off the screens: a
// settings file from another desktop (or a damaged one) may hold any place, and a window off
// every screen cannot be reached, nor its quit pressed. Places are those of the frame's outer
// corner, sizes the frame's; coordinates are the desktop's.
//   screens {0,0 1280×800}, frame 518×240:
//   placeOnScreen({100, 50}, …, TopLeft) == {100, 50}      (wholly on the screen: kept)
//   placeOnScreen({2147483, -90000}, …, TopLeft) == {0, 0}
//   placeOnScreen({-90000, 0}, …, BottomRight) == {762, 560}
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

enum class ScreenCorner { TopLeft, BottomRight };

// A place that leaves every part of the window on one screen or another is kept. Otherwise the
// window goes into the given corner of the screen nearest it (the one it overlaps most, else the
// one closest to it); a window larger than that screen keeps its top-left corner on it. Without
// screens the place is kept.
QPoint placeOnScreen(QPoint place, QSize frame, const QList<QRect>& screens, ScreenCorner corner);

// Where a window that comes back in its wide form (the operation panel with its preview
// unfolded to the right) is put: the place is judged against the wide frame. A place that
// leaves the wide frame on the screens is kept; where only the narrow frame fits, the window
// steps left on the screen it stands on as far as the wide frame needs (as unfolding it by
// hand does), never past that screen's left edge; a place where not even the narrow frame
// fits goes to the bottom-right corner of the nearest screen, for the wide size.
//   screens {0,0 1280×800}, narrow 359×198, wide 600×198:
//   placeWidened({600, 500}, …) == {600, 500}, placeWidened({900, 500}, …) == {680, 500}
QPoint placeWidened(QPoint place, QSize narrow, QSize wide, const QList<QRect>& screens);

// The desktop's screens, the primary one first.
QList<QRect> screenGeometries();
