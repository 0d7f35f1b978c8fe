// The fare data file as the route setting reads it: the count, its checks, the records, the
// copy into the table.
#include "fare/faredatafile.h"
#include "platform/apperror.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    static FareTable table;
    try {
        FareDataReader reader(buffer);
        const int16_t count = reader.readRowCount();
        if (count <= 0 || count > FareTable::kRows) return 0;
        copyIntoTable(reader.readRecords(count), table);
        if (table.row(count).StopName.size() > 65535) __builtin_trap();
    } catch (const AppError&) {
        // A refused file is an answer, not a fault.
    }
    return 0;
}
