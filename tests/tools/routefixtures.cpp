/*
 * Builds fares by distance between stops: row 4 holds 190, 180 and 170.
 */
#include "routefixtures.h"

std::vector<FareRow> risingRoute(int stops) {
    std::vector<FareRow> rows;
    for (int k = 1; k <= stops; ++k) {
        FareRow row;
        row.StopName = QStringLiteral("停留所%1").arg(k);
        row.TicketNo = int16_t(k);
        // Columns stop at 24, however long the route.
        for (int i = 1; i < k && i <= 24; ++i)
            row.Data[size_t(i - 1)] = int16_t(170 + 10 * (k - i - 1));
        rows.push_back(row);
    }
    return rows;
}
