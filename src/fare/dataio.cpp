/*
 * Clears the fare table and writes single cells, converting loosely typed values to the 16-bit
 * numbers the table stores. A value that fails conversion throws before its cell is assigned.
 */
#include "fare/dataio.h"

#include "platform/apperror.h"

#include <cmath>

namespace dataio {

void ClearFareTable(FareTable& table) {
    for (int r = 1; r <= FareTable::kRows; ++r) table.row(r) = FareRow{};
}

namespace {

int16_t toInt16(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) throw AppError(ErrorNumber::TypeMismatch);
    // Rounding comes before the range check: 2.5 gives 2, 3.5 gives 4, and 32767.4 still fits as
    // 32767.
    const double rounded = std::nearbyint(number);  // the device rounds halves to even
    if (rounded < INT16_MIN || rounded > INT16_MAX) throw AppError(ErrorNumber::Overflow);
    return static_cast<int16_t>(rounded);
}

}  // namespace

void SetFareCell(FareTable& table, int row, int column, const QVariant& value) {
    if (column < 1 || column > FareRow::kDataColumns + 2)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    FareRow& target = table.row(row);
    if (column == 1)
        target.StopName = value.toString();
    else if (column == 2)
        target.TicketNo = toInt16(value);
    else
        target.Data[size_t(column - 3)] = toInt16(value);
}

}  // namespace dataio
