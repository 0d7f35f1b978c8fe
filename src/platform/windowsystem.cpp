/*
 * Builds rounded window shapes and routes shaping and moving through one replaceable object:
 * current hands out the installed WindowSystem, or the Qt-backed g_real when none is installed.
 */
#include "platform/windowsystem.h"

#include <QPainterPath>
#include <QPolygon>
#include <QWidget>
#include <QWindow>

QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    // QRect built from two points includes both, while right and bottom are exclusive, so 0 to 10
    // must end at 9.
    const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    if (ellipseWidth <= 1 || ellipseHeight <= 1) return QRegion(rect);
    if (ellipseWidth <= 3 && ellipseHeight <= 3) {
        // A corner ellipse this small leaves exactly the four corner pixels out.
        QRegion region(rect);
        for (const QPoint corner :
             {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
            region -= QRegion(corner.x(), corner.y(), 1, 1);
        return region;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ellipseWidth / 2.0,
                        ellipseHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

namespace {

class QtWindowSystem final : public WindowSystem {
public:
    void setWindowRegion(QWidget* window, const QRegion& region) override {
        window->setMask(region);
    }
    bool startSystemMove(QWidget* window) override {
        QWindow* handle = window->windowHandle();
        // The handle is null until Qt has created the native window; false then leaves the move to
        // the caller.
        return handle && handle->startSystemMove();
    }
};

QtWindowSystem g_real;
WindowSystem* g_installed = nullptr;

}  // namespace

WindowSystem& WindowSystem::current() { return g_installed ? *g_installed : g_real; }

// Only the pointer is kept, so system must outlive its installation.
void WindowSystem::install(WindowSystem* system) { g_installed = system; }
