// One file of a GTFS feed as the import reads it: any bytes give a table or a GtfsError, and
// the table's values are asked for as the fares and readings ask, never a crash.
#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfsreadings.h"
#include "faretool/gtfstable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const GtfsTable table = GtfsTable::parse(bytes, QStringLiteral("fuzz.txt"));
        for (qsizetype r = 0; r < table.rowCount(); ++r) (void)table.value(r, int(r % 7) - 1);
        const auto first = [&](int column) {
            return table.rowCount() > 0 ? table.value(0, column) : QString();
        };
        // The same file as rules and as prices: every column the lookup needs may be missing.
        const GtfsFares fares(table, table, first(1));
        (void)fares.fare(first(2), first(3));
        const GtfsReadings readings(&table);
        (void)readings.reading(QStringLiteral("stops"), QStringLiteral("stop_name"), first(0),
                               first(1));
    } catch (const GtfsError&) {
        // A refused file is an answer, not a fault.
    }
    return 0;
}
