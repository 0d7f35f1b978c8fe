/*
 * Walks the zoom steps and turns layout rectangles into scaled pixels. Testing a step against a
 * room and fitting the board to a monitor both take their size from placedSize, and so from the
 * rounding in placed, which keeps them in agreement with what is drawn. The walks return the first
 * match from one end, so kSteps must stay in ascending order.
 */
#include "board/boardscale.h"

#include <algorithm>
#include <cmath>

namespace boardscale {

int stepUp(int percent) {
    for (int step : kSteps)
        if (step > percent) return step;
    return kSteps.back();
}

int stepDown(int percent) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < percent) return *it;
    return kSteps.front();
}

bool isStep(int percent) { return std::ranges::find(kSteps, percent) != kSteps.end(); }

namespace {

bool fits(int percent, QSize logical, QSize room) {
    if (room.isEmpty()) return true;
    const QSize size = placedSize(logical, percent / 100.0);
    return size.width() <= room.width() && size.height() <= room.height();
}

}  // namespace

int stepUp(int percent, QSize logical, QSize room) {
    for (int step : kSteps)
        if (step > percent && fits(step, logical, room)) return step;
    // Unlike the walk without a room, this hands back the percent it was given, even one that is
    // no step.
    return percent;
}

int stepDown(int percent, QSize logical, QSize room) {
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < percent && fits(*it, logical, room)) return *it;
    return kSteps.front();
}

QRect placed(const QRect& logical, double scale, QPoint offset) {
    const auto at = [scale](int v) { return int(std::lround(v * scale)); };
    // Edges are rounded, not widths: at 1.5 a one-pixel element at 1 spans 2 to 3, and its
    // neighbour at 2 starts at 3. A width rounded by itself would be 2 and overlap it.
    const int left = at(logical.left());
    const int top = at(logical.top());
    const int right = at(logical.left() + logical.width());
    const int bottom = at(logical.top() + logical.height());
    return QRect(left, top, right - left, bottom - top).translated(offset);
}

QSize placedSize(const QSize& logical, double scale) {
    return placed(QRect(QPoint(0, 0), logical), scale).size();
}

Fit fitInto(const QSize& logical, const QRect& monitor) {
    if (logical.isEmpty() || monitor.isEmpty()) return {1.0, QRect(monitor.topLeft(), logical)};
    // 518 × 240 on 1920 × 1080 gives ratios of about 3.71 and 4.5; the smaller makes the board
    // 1920 × 890, with its top at 95.
    const double scale = std::min(double(monitor.width()) / logical.width(),
                                  double(monitor.height()) / logical.height());
    // Rounded as every element is placed; the scale is the smaller ratio, so the rounded
    // size never spills over the monitor's edge.
    const QSize size = placedSize(logical, scale).boundedTo(monitor.size());
    const QPoint topLeft(monitor.left() + (monitor.width() - size.width()) / 2,
                         monitor.top() + (monitor.height() - size.height()) / 2);
    return {scale, QRect(topLeft, size)};
}

int cornerEllipse(double scale) { return std::max(2, int(std::lround(2 * scale))); }

}  // namespace boardscale
