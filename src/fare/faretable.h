#pragma once
// One route's fare data in memory: 301 rows, one per stop, each with the stop's name, its
// ticket number and 150 data columns, of which columns 1..24 are the fares of the 24 cells.
// −1 in a fare column is a marker, not an amount. A blank row has an empty name and zeros.
// The table is allocated once and only ever cleared and refilled.
#include <QString>

#include <array>
#include <cstdint>

struct FareRow {
    static constexpr int kDataColumns = 150;

    QString StopName;
    int16_t TicketNo = 0;
    std::array<int16_t, kDataColumns> Data{};  // Data(k) is Data[k - 1]

    int16_t data(int k) const { return Data[size_t(k - 1)]; }
    bool isBlank() const;
};

class FareTable final {
public:
    static constexpr int kRows = 301;

    // Row r, 1-based. Out of range raises the subscript error.
    const FareRow& row(int r) const;
    FareRow& row(int r);

private:
    std::array<FareRow, kRows> m_rows;
};

// The program-wide table.
FareTable& fareTable();
