#pragma once
// What the other windows may ask of the fare board: a cell's value, a cell's reset, the stop
// name and its scrolling, the clock, the backlight mode, and the board window's title,
// input and end. The board implements it; the application hands it to the operation panel
// once. It lives here, below both windows, so that neither window includes the other.
#include "widgets/digit/digitvalue.h"

#include <QString>

#include <array>
#include <cstdint>

// The board's lighting settings: each mode (OFF, ON1, ON2) shows a face picture (the built-in
// one, or a user's picture file when the panel options say so) and gives the ticket-number
// labels a colour of its own.
struct BacklightSettings {
    bool panelIndividual = false;        // PanelIndividual (else PanelAuto)
    std::array<bool, 3> userPicture{};   // PanelOffUser, PanelOn1User, PanelOn2User
    std::array<QString, 3> picturePath;  // PanelImageOff, PanelImageOn1, PanelImageOn2
    std::array<int32_t, 3> labelColor{0xFFFFFF, 0xC0FFC0, 0x80C0FF};  // SeirikenColor*
};

class FareBoard {
public:
    virtual ~FareBoard() = default;

    // Fare cells 1..24.
    virtual void setCellValue(int cell, const DigitValue& value) = 0;
    virtual void resetCell(int cell, bool lit) = 0;
    virtual void setStopName(const QString& name) = 0;
    // The stop-name strip's scroll speed and its wait before a long name starts to scroll.
    virtual void setScroll(int16_t speed, int32_t startWait) = 0;
    // Runs the clock only while the hour cell is visible.
    virtual void setClockRunning(bool running) = 0;
    virtual void blankClock() = 0;
    // Shows the backlight mode (0 OFF, 1 ON1, 2 ON2): its face picture and label colour.
    virtual void ApplyBacklight(int mode, const BacklightSettings& settings) = 0;

    virtual void setBoardTitle(const QString& title) = 0;
    // The board takes no input while the panel's own dialogs are open.
    virtual void setBoardEnabled(bool enabled) = 0;
    // The region given to the window at start belongs to it: nothing to free.
    virtual void DeleteRgn() = 0;
    virtual void closeBoard() = 0;
};
