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

// The desktop's screens, the primary one first.
QList<QRect> screenGeometries();
