/*
 * Keeps the single fare table and turns 1-based row numbers into checked array access.
 */
#include "fare/faretable.h"

#include "platform/apperror.h"

#include <algorithm>

bool FareRow::isBlank() const {
    return StopName.isEmpty() && TicketNo == 0 &&
           std::all_of(Data.begin(), Data.end(), [](int16_t v) { return v == 0; });
}

const FareRow& FareTable::row(int r) const {
    if (r < 1 || r > kRows) throw AppError(ErrorNumber::SubscriptOutOfRange);
    return m_rows[size_t(r - 1)];
}

FareRow& FareTable::row(int r) {
    // Casting const away is valid because this object is itself not const, and both overloads
    // share one range check.
    return const_cast<FareRow&>(static_cast<const FareTable&>(*this).row(r));
}

FareTable& fareTable() {
    static FareTable table;
    return table;
}
