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
#include "fare/fareboard.h"
#include "settings/settingsrecords.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <future>
#include <optional>

class ChimeiCtl_B;
class M_Degit;
class QAction;
class QLabel;
class QScreen;

class Form1 final : public QWidget, public FareBoard {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The built-in face of a backlight mode (0 OFF, 1 ON1, 2 ON2), and one put in its place.
    const QImage& builtInFace(int mode) const;
    void setBuiltInFace(int mode, const QImage& face);

    // The board's face, drawn at the top-left at its own size, never stretched.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // The window that takes no input while a cell's digit-format dialog is open.
    void setOperationPanel(QWidget* panel) { m_operationPanel = panel; }

    // The window's place in twips, as the settings file keeps it.
    FormInfo GetFormInfo() const;
    void SetFormInfo(const FormInfo& info);
    // FareBoard
    void setCellValue(int cell, const DigitValue& value) override;
    void resetCell(int cell, bool lit) override;
    void setStopName(const QString& name) override;
    void setScroll(int16_t speed, int32_t startWait) override;
    void setClockRunning(bool running) override;
    void blankClock() override;
    // A picture that cannot be loaded is reported, unless the same failure of the same file
    // was the last one reported and no mode has been applied without failing since.
    void ApplyBacklight(int mode, const BacklightSettings& settings) override;
    void setBoardTitle(const QString& title) override { setWindowTitle(title); }
    void setBoardEnabled(bool enabled) override { setEnabled(enabled); }
    void DeleteRgn() override {}
    void closeBoard() override { close(); }

    // Start-up step 7: the client rectangle with 2 × 2 corner ellipses.
    void applyWindowRegion();

    // Writes the ticket-number labels for a numbering mode (0..11) and zero padding (0/1).
    void SeirikenNumSet(int mode, int pad);
    void showTicketNumbers(bool shown);

    // Every fare cell style 1 and blank: the first state, before the settings file is read.
    void initCells();
    // The model's one built-in face, for all three backlight modes.
    void useOneFace();
    // The three colours of every fare cell and of the clock.
    void setCellColors(int32_t back, int32_t base, int32_t lit);
    void setStripColors(int32_t back, int32_t fore);
    void setStripFont(int16_t fontMode, bool bold);
    // The stored digit formats: each cell takes its entry and the stored colours and shows a
    // space; the clock takes the colours; the strip takes its stored colours.
    void restoreCells(const DegitFormat& formats, const OptionInfo& colors);
    DegitFormat degitFormat() const;

    void onDegitDblClick(int index);
    void onClockTick();

    // The zoom step in percent (100..400) the board stands at when not full screen.
    int scalePercent() const { return m_scalePercent; }
    // Anything but a zoom step is ignored. The board keeps its top-left corner.
    void setScalePercent(int percent);
    // The next step up or down, skipping those whose board would not fit the monitor the
    // board stands on.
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Controls, by the names the end-to-end scripts know them by (their object names are
    // "Form1." and this name, with "_index" for an element of a set).
    std::array<M_Degit*, 25> Degit{};  // element 0 exists, hidden, never addressed
    std::array<QLabel*, 25> lblSeiriNum{};
    ChimeiCtl_B* ChimeiCtl = nullptr;
    std::array<M_Degit*, 2> TimeDegit{};
    QTimer* Timer1 = nullptr;
    mutable std::array<QImage, 3> imgRes;  // built-in face for OFF, ON1, ON2
    // The built-in face's GIF, decoded on a thread of its own while the windows are made;
    // taken into imgRes(0) at its first use.
    mutable std::future<QImage> m_faceDecoding;
    void takeDecodedFace() const;

    void buildActions();
    void placeChildren();
    void resizeToScale();
    // What the monitor the board stands on leaves for windows; empty where none is known.
    QSize monitorRoom() const;
    bool pictureIsBuiltIn() const;
    const QImage& scaledFace(double devicePixelRatio);

    QImage m_picture;
    // Where the pointer holds the board while it drags it itself; empty when not dragging.
    std::optional<QPoint> m_dragGrip;
    QWidget* m_operationPanel = nullptr;
    // The picture failure last shown in a box (mode, path, the file's state, error), until a
    // mode is applied without one. Start-up applies the mode twice in a row, once when the
    // panel settings are loaded and once with the rest; the same failure is shown once.
    QString m_shownFailure;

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
