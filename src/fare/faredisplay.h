#pragma once
// What one row of the fare table puts into the 24 fare cells: the fares from the section's
// cell on (doubled at late night, the −1 marker and 0 left as they are), then the information
// values, each replacing what its cell got before, in a fixed order (stop order, ticket
// number, route number, data column — the last wins). Cells below the section are not
// written at all, so they keep showing what they showed.
//   Section 5, late night, Data(5) = 210  →  cell 5 gets 420; cells 1..4 get nothing.
#include "fare/faretable.h"
#include "widgets/digit/digitvalue.h"

#include <QDate>
#include <QString>

#include <vector>

struct InfoCell {
    bool enabled = false;
    int cellIndex = 0;  // list position 0..23: cell cellIndex + 1
};

struct DisplaySettings {
    bool lateNight = false;
    InfoCell stopOrder;
    bool stopOrderFromZero = false;
    InfoCell ticketNumber;
    InfoCell routeNumber;
    InfoCell dataColumn;
    int dataColumnIndex = 0;  // list position 0..149: data column dataColumnIndex + 1
};

struct CellWrite {
    int cell;  // 1..24
    DigitValue value;
    bool operator==(const CellWrite&) const = default;
};

// The writes in the order they are made.
std::vector<CellWrite> fareCellWrites(const FareRow& fareRow, int row, int sectionNumber,
                                      const QString& routeNumber, const DisplaySettings& settings);

// A late-night fare is double; the marker −1 and 0 stay. A doubled fare beyond 16 bits keeps
// its full value: the cell shows its rightmost digits, as it does for any long value.
DigitValue lateNightFare(int16_t fare);

enum class DateMode { Update, Hold, Fixed };

// The date printed on the ticket: today as mm-dd-yyyy, the date held at the route setting,
// or the fixed date text as it stands.
QString ticketDateText(DateMode mode, const QDate& today, const QString& heldDate,
                       const QString& fixedDate);
QString todayText(const QDate& today);
