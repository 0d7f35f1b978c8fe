#pragma once
// The fare table's two writers. A cell is addressed as the file's columns are: 1 the stop
// name, 2 the ticket number, 3..152 data columns 1..150.
//   SetFareCell(t, 4, 3, 180) sets row 4's fare for cell 1 to 180.
#include "fare/faretable.h"

#include <QVariant>

namespace dataio {

void ClearFareTable(FareTable& table = fareTable());
// Raises the subscript error for a row outside 1..301 or a column outside 1..152, the type
// error for a numeric column given a text that is not a number, and the overflow error for
// a number outside 16 bits. The table is never written outside its bounds.
void SetFareCell(FareTable& table, int row, int column, const QVariant& value);
inline void SetFareCell(int row, int column, const QVariant& value) {
    SetFareCell(fareTable(), row, column, value);
}

}  // namespace dataio
