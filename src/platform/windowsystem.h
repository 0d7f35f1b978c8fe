#pragma once
// The window manager's part in the board: the rounded window shape and moving a borderless
// window as if its caption were dragged. Tests install a recording double.
#include <QRegion>

class QWidget;

// The region of a rounded rectangle (left, top) .. (right, bottom), right and bottom
// exclusive, with corner ellipses of the given size.
QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Gives the window its shape; outside it nothing is drawn and clicks fall through.
    virtual void setWindowRegion(QWidget* window, const QRegion& region) = 0;
    // Hands the window to the window manager for a move, following the pressed mouse. False
    // when no window manager takes the request (none runs, or it lacks the move request):
    // the caller then moves the window itself.
    virtual bool startSystemMove(QWidget* window) = 0;

    static WindowSystem& current();
    // Not owned; nullptr restores the real one.
    static void install(WindowSystem* system);
};
