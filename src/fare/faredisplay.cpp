/*
 * Works out what a table row shows, without touching the board: an ordered list of cell writes,
 * and the ticket's date text. The caller must apply the writes in order, because a later one may
 * target the same cell as an earlier one.
 */
#include "fare/faredisplay.h"

DigitValue lateNightFare(int16_t fare) {
    if (fare == -1) return DigitValue(fare);
    // Doubled in 32 bits, since 2 × 20000 = 40000 does not fit in 16. The −1 marker returns
    // earlier, or it would become −2.
    const int32_t doubled = 2 * int32_t(fare);
    if (doubled >= INT16_MIN && doubled <= INT16_MAX) return DigitValue(int16_t(doubled));
    return DigitValue(doubled);
}

std::vector<CellWrite> fareCellWrites(const FareRow& fareRow, int row, int sectionNumber,
                                      const QString& routeNumber, const DisplaySettings& settings) {
    std::vector<CellWrite> writes;
    for (int i = std::max(sectionNumber, 1); i <= 24; ++i) {
        const int16_t v = fareRow.data(i);
        writes.push_back({i, settings.lateNight ? lateNightFare(v) : DigitValue(v)});
    }
    const auto info = [&](const InfoCell& cell, DigitValue value) {
        // A cell index outside 0..23 drops the value, so no write leaves cells 1..24.
        if (cell.enabled && cell.cellIndex >= 0 && cell.cellIndex < 24)
            writes.push_back({cell.cellIndex + 1, std::move(value)});
    };
    info(settings.stopOrder, DigitValue(int16_t(settings.stopOrderFromZero ? row - 1 : row)));
    info(settings.ticketNumber, DigitValue(fareRow.TicketNo));
    info(settings.routeNumber, DigitValue(routeNumber));
    if (settings.dataColumnIndex >= 0 && settings.dataColumnIndex < FareRow::kDataColumns)
        info(settings.dataColumn, DigitValue(fareRow.data(settings.dataColumnIndex + 1)));
    return writes;
}

QString todayText(const QDate& today) { return today.toString(QStringLiteral("MM-dd-yyyy")); }

QString ticketDateText(DateMode mode, const QDate& today, const QString& heldDate,
                       const QString& fixedDate) {
    switch (mode) {
    case DateMode::Hold: return heldDate;
    case DateMode::Fixed: return fixedDate;
    case DateMode::Update: break;
    }
    return todayText(today);
}
