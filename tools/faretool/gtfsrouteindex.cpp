/*
 * Appends one CSV line per route to a byte buffer that already starts with the header, so the rows
 * stand in the order of the add() calls.
 */
#include "faretool/gtfsrouteindex.h"

namespace {

// Quotes only where a comma, quote or line break would split the field, doubling inner quotes: a"b
// becomes "a""b".
QByteArray field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    return '"' + bytes.replace("\"", "\"\"") + '"';
}

}  // namespace

void GtfsRouteIndex::add(const Row& row) {
    // The order must match the column names in the initial value of m_bytes.
    const QList<QByteArray> fields = {
        field(row.number),
        field(row.routeId),
        field(row.shortName),
        field(row.longName),
        field(row.tripId),
        QByteArray::number(row.stops),
        QByteArray::number(row.lowestFare),
        QByteArray::number(row.highestFare),
        QByteArray::number(row.tickets),
        field(row.numbering),
        row.written ? "yes" : "no",
        field(row.warnings.join(QStringLiteral(" | "))),
    };
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0) m_bytes += ',';
        m_bytes += fields[f];
    }
    m_bytes += '\n';
}
