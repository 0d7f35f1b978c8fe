#pragma once
// routes.csv, the index `fare-tool import-gtfs FEED --all` writes beside the routes: one row a
// route of the feed with trips, in the order of routes.txt, telling the route number its files
// have and what the import made of it (docs/gtfs-import.md):
//   number,route_id,short_name,long_name,trip_id,stops,lowest_fare,highest_fare,tickets,
//   numbering,written,warnings
//   15,101500,,市民会館線　往,101500_weekday_1,26,210,290,24,per-stop,yes,
// UTF-8 without a byte-order mark and LF line ends, as fare-tool's other CSVs; a field in
// double quotes where it needs them. warnings holds each warning of the route, " | " between;
// for a route not written, why.
#include <QByteArray>
#include <QString>
#include <QStringList>

class GtfsRouteIndex final {
public:
    struct Row {
        QString number;  // empty where the route has none the keypad enters
        QString routeId;
        QString shortName;
        QString longName;
        QString tripId;
        int stops = 0;
        int lowestFare = 0;
        int highestFare = 0;
        int tickets = 0;
        QString numbering;  // "per-stop" or "by-fare"
        bool written = false;
        QStringList warnings;
    };

    void add(const Row& row);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes =
        "number,route_id,short_name,long_name,trip_id,stops,lowest_fare,highest_fare,tickets,"
        "numbering,written,warnings\n";
};
