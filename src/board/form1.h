#pragma once
// The fare board: a borderless window of 518 × 240 pixels with rounded corners, showing the
// board's face picture, 24 fare cells with a ticket-number label above each, the stop-name
// strip and the (on this model hidden) clock. It is dragged by its own surface. A double click
// on a fare cell opens the digit-format dialog and applies the format to all 24 cells.
#include "board/backlight.h"
#include "settings/settingsrecords.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class ChimeiCtl_B;
class M_Degit;
class QLabel;

class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    std::array<M_Degit*, 25> Degit{};  // element 0 exists, hidden, never addressed
    std::array<QLabel*, 25> lblSeiriNum{};
    ChimeiCtl_B* ChimeiCtl = nullptr;
    std::array<M_Degit*, 2> TimeDegit{};
    std::array<QImage, 3> imgRes;  // built-in face for OFF, ON1, ON2
    QTimer Timer1;

    // The board's face, drawn at the top-left at its own size, never stretched.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // The window that takes no input while a cell's digit-format dialog is open.
    void setOperationPanel(QWidget* panel) { m_operationPanel = panel; }

    // The window's place in twips, as the settings file keeps it.
    FormInfo GetFormInfo() const;
    void SetFormInfo(const FormInfo& info);
    // The region given to the window at start belongs to it: nothing to free.
    void DeleteRgn() {}

    // Start-up step 7: the client rectangle with 2 × 2 corner ellipses.
    void applyWindowRegion();
    // Runs the clock only while the hour cell is visible.
    void setClockRunning(bool running);

    // Shows the backlight mode (0 OFF, 1 ON1, 2 ON2): its face picture and label colour.
    // A picture that cannot be loaded is reported; the labels are coloured all the same.
    void ApplyBacklight(int mode, const BacklightSettings& settings);

    // Writes the ticket-number labels for a numbering mode (0..11) and zero padding (0/1).
    void SeirikenNumSet(int mode, int pad);

    void onDegitDblClick(int index);
    void onClockTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    // Where the pointer holds the board while it drags it itself; empty when not dragging.
    std::optional<QPoint> m_dragGrip;
    QWidget* m_operationPanel = nullptr;
};
