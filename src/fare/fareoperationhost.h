#pragma once
// What the fare operation asks of the operation panel, outside the fare rules: its settings,
// its stepping controls and preview, the announcement tape, message boxes, pauses and the
// clock. The board it drives itself (FareBoard), and plays its sounds itself (SndPlay). The
// operation panel implements it; tests use a recording fake.
#include "fare/faredisplay.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>

enum class StepSoundMode { Always, ByColumn };

// The settings the fare operation reads, taken afresh at each operation.
struct FareSettings {
    QString fareDataDir;
    QString broadcastDataDir;
    QString soundRouteSet;
    DateMode dateMode = DateMode::Update;
    QString fixedDate;
    DisplaySettings display;
    bool useSeirikenPreview = false;
    QString seirikenPluginPath;
    StepSoundMode stepSoundMode = StepSoundMode::Always;
    bool stepSoundSync = false;
    QString soundStep;
    int stepSoundColumn = 0;  // list position 0..149: data column + 1
    QString soundStep1, soundStep2, soundStep3;
};

// The ticket to draw in the panel's preview.
struct TicketRequest {
    QString pluginPath;
    QString stopName;
    QString dateText;
    QString timeText;
    int32_t routeNumber = 0;
    int16_t ticketNo = 0;
    int16_t row = 0;
};

class FareOperationHost {
public:
    virtual ~FareOperationHost() = default;

    virtual FareSettings fareSettings() const = 0;
    // Clears the preview; draws the ticket when one is given.
    virtual void showTicket(const TicketRequest* ticket) = 0;
    virtual void setSteppingEnabled(bool enabled) = 0;
    virtual void loadTape(const QString& folder, const QString& stem) = 0;
    virtual void showMessage(const QString& text) = 0;
    // Lets the windows repaint; user input waits until the operation is done.
    virtual void processPendingMessages() = 0;
    // Hands the user input held back while the operation ran to its handlers now.
    virtual void handleHeldInput() {}
    virtual void pause(int milliseconds) = 0;
    virtual QDate today() const { return QDate::currentDate(); }
    virtual QTime now() const { return QTime::currentTime(); }
};
