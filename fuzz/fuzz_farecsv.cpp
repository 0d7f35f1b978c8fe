// A route's CSV as `fare-tool pack` reads it: a CSV that is taken packs into a fare file whose
// rows read back the same, and its canonical CSV reads back to the same rows and bytes.
#include "fare/faredatafile.h"
#include "faretool/farecsv.h"
#include "platform/apperror.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

bool sameRows(const std::vector<FareRow>& a, const std::vector<FareRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].StopName != b[i].StopName || a[i].TicketNo != b[i].TicketNo ||
            a[i].Data != b[i].Data)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::vector<FareRow> rows;
    try {
        rows = readFareCsv(bytes);
    } catch (const FareCsvError&) {
        return 0;  // a refused CSV is an answer, not a fault
    }
    QByteArray packed = encodeFareData(rows);
    QBuffer buffer(&packed);
    buffer.open(QIODevice::ReadOnly);
    try {
        FareDataReader reader(buffer);
        const int16_t count = reader.readRowCount();
        if (count != qsizetype(rows.size()) || !sameRows(reader.readRecords(count), rows))
            __builtin_trap();
    } catch (const AppError&) {
        __builtin_trap();  // what pack writes, the board must read
    }
    const QByteArray canonical = writeFareCsv(rows);
    const std::vector<FareRow> again = readFareCsv(canonical);
    if (!sameRows(again, rows) || writeFareCsv(again) != canonical) __builtin_trap();
    return 0;
}
