/*
 * Chooses window positions that keep a frame visible, working on plain rectangles passed in by the
 * caller. A frame wholly covered by the screens together stays where it is. Otherwise
 * placeOnScreen() takes the screen with the largest overlap, or the nearest when none overlaps,
 * and uses one of its corners, while placeWidened() slides a growing window left on the screen
 * that holds most of it. Edges are computed in 64 bits so that sums near the limits of int do not
 * overflow.
 */
#include "platform/screenplace.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace {

// Far enough out that no screen is there, near enough that a rectangle's edges stay in int.
constexpr int64_t kFarOut = int64_t(1) << 28;

struct Span {
    int64_t left, top, right, bottom;  // right and bottom exclusive
};

// A width or height below 1 counts as 1, so an unsized window still covers a pixel.
Span spanOf(QPoint place, QSize frame) {
    return {place.x(), place.y(), int64_t(place.x()) + std::max(frame.width(), 1),
            int64_t(place.y()) + std::max(frame.height(), 1)};
}

Span spanOf(const QRect& r) {
    return {r.left(), r.top(), int64_t(r.left()) + r.width(), int64_t(r.top()) + r.height()};
}

int64_t overlap(const Span& a, const Span& b) {
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The square of the gap between two spans that do not overlap, as a double: the places may be
// a long way out.
double gap(const Span& a, const Span& b) {
    const double dx = double(std::max<int64_t>({0, b.left - a.right, a.left - b.right}));
    const double dy = double(std::max<int64_t>({0, b.top - a.bottom, a.top - b.bottom}));
    return dx * dx + dy * dy;
}

bool onScreens(const Span& window, const QList<QRect>& screens) {
    // This check must come before the casts to int below.
    for (int64_t v : {window.left, window.top, window.right, window.bottom})
        if (v < -kFarOut || v > kFarOut) return false;
    // Cutting every screen out of the window leaves nothing when they cover it jointly: with
    // screens 0 to 1920 and 1920 to 3840, a window from 1800 to 2200 passes.
    QRegion left(QRect(int(window.left), int(window.top), int(window.right - window.left),
                       int(window.bottom - window.top)));
    for (const QRect& screen : screens) left -= screen;
    return left.isEmpty();
}

}  // namespace

QPoint placeOnScreen(QPoint place, QSize frame, const QList<QRect>& screens, ScreenCorner corner) {
    const Span window = spanOf(place, frame);
    if (screens.isEmpty() || onScreens(window, screens)) return place;
    qsizetype nearest = 0;
    int64_t bestOverlap = -1;
    double bestGap = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const Span screen = spanOf(screens[i]);
        const int64_t o = overlap(window, screen);
        const double g = gap(window, screen);
        // The gap decides only while no screen overlaps; on a tie the earlier screen stays.
        if (o > bestOverlap || (o == 0 && bestOverlap == 0 && g < bestGap)) {
            nearest = i;
            bestOverlap = o;
            bestGap = g;
        }
    }
    const QRect& screen = screens[nearest];
    if (corner == ScreenCorner::TopLeft) return screen.topLeft();
    // On a screen from 0 to 1920 a frame of 400 goes to 1520; one of 2000 would go to -80 and is
    // held at 0.
    return {std::max(screen.left(), screen.left() + screen.width() - frame.width()),
            std::max(screen.top(), screen.top() + screen.height() - frame.height())};
}

QPoint placeWidened(QPoint place, QSize narrow, QSize wide, const QList<QRect>& screens) {
    if (screens.isEmpty() || onScreens(spanOf(place, wide), screens)) return place;
    const Span narrowFrame = spanOf(place, narrow);
    if (!onScreens(narrowFrame, screens))
        return placeOnScreen(place, wide, screens, ScreenCorner::BottomRight);
    qsizetype on = 0;
    int64_t most = -1;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const int64_t o = overlap(narrowFrame, spanOf(screens[i]));
        if (o > most) {
            on = i;
            most = o;
        }
    }
    const Span screen = spanOf(screens[on]);
    const int64_t wideRight = int64_t(place.x()) + std::max(wide.width(), 1);
    // Moves left by what sticks out, but not past the screen's left edge: on a screen from 0 to
    // 1920, place 1700 and width 400 end at 2100, so the shift is 180 and the new left 1520.
    const int64_t shift = std::clamp<int64_t>(wideRight - screen.right, 0,
                                              std::max<int64_t>(0, place.x() - screen.left));
    return {int(place.x() - shift), place.y()};
}

QList<QRect> screenGeometries() {
    QList<QRect> rects;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen goes first, so it wins ties in the searches above.
    if (QScreen* primary = QGuiApplication::primaryScreen()) rects << primary->geometry();
    for (QScreen* s : screens)
        if (s != QGuiApplication::primaryScreen()) rects << s->geometry();
    return rects;
}
