#pragma once
// The fare board: a borderless window of 518 × 240 pixels with rounded corners, showing the
// board's face picture, 24 fare cells with a ticket-number label above each, the stop-name
// strip and the (on this model hidden) clock. It is dragged by its own surface. A double click
// on a fare cell opens the digit-format dialog and applies the format to all 24 cells.
//
// The board can be shown bigger: its layout stays in its own 518 × 240 pixels and every
// element is placed and drawn through one scale (the zoom steps, or the largest that fits a
// monitor in full screen), each at the window's own resolution. How it is shown is kept in
// the view file, never in the settings file; the place the settings file keeps is always the
// top-left corner of the board in its window, full screen or not.
#include "board/backlight.h"
#include "board/boardview.h"
#include "settings/settingsrecords.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <array>

class ChimeiCtl_B;
class M_Degit;
class QAction;
class QLabel;
class QScreen;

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

    // The zoom step in percent (100..400) the board stands at when not full screen.
    int scalePercent() const { return m_scalePercent; }
    // Anything but a zoom step is ignored. The board keeps its top-left corner.
    void setScalePercent(int percent);
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // The scale the board is drawn at now: the zoom step's, or full screen's fit.
    double boardScale() const { return m_scale; }
    // Where the board itself stands in the window (0, 0 but in full screen).
    QRect boardRect() const;

    // The board alone on a monitor (the one it stands on when none is given), as large as
    // fits, centred on black; off returns it to its place and zoom step.
    bool isBoardFullScreen() const { return m_fullScreen; }
    void setBoardFullScreen(bool on, QScreen* monitor = nullptr);
    void toggleFullScreen() { setBoardFullScreen(!m_fullScreen); }

    // Four digits in every fare cell, in a digit size that fits the cell.
    bool fourDigitFares() const { return m_fourDigits; }
    void setFourDigitFares(bool on);

    // How the board is shown, for the view file, and back from it.
    BoardView view() const;
    void applyView(const BoardView& view);

    // The entries of the board's right-click menu, in their order (null for a separator).
    QList<QAction*> menuActions() const;

signals:
    // The scale, full screen or four-digit choice changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActions();
    void placeChildren();
    void resizeToScale();
    bool pictureIsBuiltIn() const;
    const QImage& scaledFace(double devicePixelRatio);

    QImage m_picture;
    QWidget* m_operationPanel = nullptr;

    int m_scalePercent = 100;
    double m_scale = 1.0;
    QPoint m_offset;
    bool m_fullScreen = false;
    QPoint m_normalPos;
    bool m_fourDigits = false;
    // The labels' places and fonts in the board's own pixels; shown through the scale.
    std::array<QRect, 25> m_labelRects{};
    std::array<QFont, 25> m_labelFonts{};
    QImage m_face;  // the picture drawn or scaled for the current resolution
    double m_faceDensity = 0;
    qint64 m_faceKey = 0;

    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_zoomReset = nullptr;
    QAction* m_fullScreenAction = nullptr;
    QAction* m_fourDigitsAction = nullptr;
};
