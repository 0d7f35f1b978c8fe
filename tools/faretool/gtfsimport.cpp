#include "faretool/gtfsimport.h"

#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfsreadings.h"
#include "platform/cp932.h"

#include <QHash>

#include <algorithm>

namespace {

struct Stop {
    QString id;
    QString name;
    QString zone;
};

// Each trip's stops in stop_sequence order, from stop_times.txt.
QHash<QString, QStringList> tripStops(GtfsFeed& feed) {
    const GtfsTable& times = feed.table(QStringLiteral("stop_times.txt"));
    const int tripColumn = times.requireColumn(u"trip_id");
    const int stopColumn = times.requireColumn(u"stop_id");
    const int sequenceColumn = times.requireColumn(u"stop_sequence");
    QHash<QString, std::vector<std::pair<int, QString>>> calls;
    for (qsizetype r = 0; r < times.rowCount(); ++r) {
        bool ok = false;
        const int sequence = times.value(r, sequenceColumn).toInt(&ok);
        if (!ok)
            throw GtfsError(
                QStringLiteral(
                    "%1: row %2 after the header: stop_sequence \"%3\" is not a whole number")
                    .arg(times.fileName(), QString::number(r + 1), times.value(r, sequenceColumn)));
        calls[times.value(r, tripColumn)].emplace_back(sequence, times.value(r, stopColumn));
    }
    QHash<QString, QStringList> stops;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        std::stable_sort(it->begin(), it->end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList& ids = stops[it.key()];
        for (const auto& call : *it) ids << call.second;
    }
    return stops;
}

// The trips of each route, in the order of trips.txt.
QHash<QString, QStringList> routeTrips(GtfsFeed& feed) {
    const GtfsTable& trips = feed.table(QStringLiteral("trips.txt"));
    const int routeColumn = trips.requireColumn(u"route_id");
    const int tripColumn = trips.requireColumn(u"trip_id");
    QHash<QString, QStringList> byRoute;
    for (qsizetype r = 0; r < trips.rowCount(); ++r)
        byRoute[trips.value(r, routeColumn)] << trips.value(r, tripColumn);
    return byRoute;
}

QString routeName(const GtfsTable& routes, qsizetype row) {
    const QString shortName = routes.value(row, routes.column(u"route_short_name"));
    const QString longName = routes.value(row, routes.column(u"route_long_name"));
    if (shortName.isEmpty() || longName.isEmpty()) return shortName + longName;
    return shortName + u' ' + longName;
}

// The longest of the trips, the first of them on a tie; empty when there are none.
QString longestTrip(const QStringList& trips, const QHash<QString, QStringList>& stops) {
    QString longest;
    qsizetype most = -1;
    for (const QString& trip : trips) {
        const qsizetype count = stops.value(trip).size();
        if (count > most) {
            longest = trip;
            most = count;
        }
    }
    return longest;
}

QHash<QString, Stop> feedStops(GtfsFeed& feed) {
    const GtfsTable& stops = feed.table(QStringLiteral("stops.txt"));
    const int idColumn = stops.requireColumn(u"stop_id");
    const int nameColumn = stops.requireColumn(u"stop_name");
    const int zoneColumn = stops.column(u"zone_id");
    QHash<QString, Stop> byId;
    for (qsizetype r = 0; r < stops.rowCount(); ++r) {
        const QString id = stops.value(r, idColumn);
        byId.insert(id, {id, stops.value(r, nameColumn), stops.value(r, zoneColumn)});
    }
    return byId;
}

// The stops of the trip to import, each looked up in stops.txt.
std::vector<Stop> chosenStops(GtfsFeed& feed, const QString& routeId, QString& tripId) {
    const QStringList trips = routeTrips(feed).value(routeId);
    if (trips.isEmpty())
        throw GtfsError(
            QStringLiteral("%1: trips.txt has no trip of route %2").arg(feed.path(), routeId));
    const QHash<QString, QStringList> stops = tripStops(feed);
    if (tripId.isEmpty()) {
        tripId = longestTrip(trips, stops);
    } else if (!trips.contains(tripId)) {
        throw GtfsError(QStringLiteral("%1: route %2 has no trip %3 in trips.txt")
                            .arg(feed.path(), routeId, tripId));
    }
    const QStringList ids = stops.value(tripId);
    if (ids.size() > FareTable::kRows)
        throw GtfsError(
            QStringLiteral("trip %1 calls at %2 stops; the board's table holds %3")
                .arg(tripId, QString::number(ids.size()), QString::number(FareTable::kRows)));
    if (ids.size() < 2)
        throw GtfsError(QStringLiteral("trip %1 calls at %2 stops; a route needs two at least")
                            .arg(tripId, QString::number(ids.size())));
    const QHash<QString, Stop> known = feedStops(feed);
    std::vector<Stop> chosen;
    for (const QString& id : ids) {
        const auto stop = known.constFind(id);
        if (stop == known.cend())
            throw GtfsError(QStringLiteral("%1: trip %2 calls at stop %3, which stops.txt lacks")
                                .arg(feed.path(), tripId, id));
        chosen.push_back(*stop);
    }
    return chosen;
}

// What the speech says for a text: its reading when code page 932 holds that whole.
QString spoken(const QString& reading, const QString& text) {
    if (!reading.isEmpty() && cp932::decode(cp932::encode(reading)) == reading) return reading;
    return text;
}

}  // namespace

std::vector<GtfsRouteSummary> listGtfsRoutes(GtfsFeed& feed) {
    const GtfsTable& routes = feed.table(QStringLiteral("routes.txt"));
    const int idColumn = routes.requireColumn(u"route_id");
    const QHash<QString, QStringList> trips = routeTrips(feed);
    const QHash<QString, QStringList> stops = tripStops(feed);
    std::vector<GtfsRouteSummary> summaries;
    for (qsizetype r = 0; r < routes.rowCount(); ++r) {
        const QString id = routes.value(r, idColumn);
        const QString trip = longestTrip(trips.value(id), stops);
        summaries.push_back({id, routeName(routes, r), int(stops.value(trip).size())});
    }
    return summaries;
}

StopNameFit fitStopName(const QString& name) {
    StopNameFit fit;
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        QString character = name.mid(i, length);
        i += length;
        if (character.size() == 1 &&
            (character[0].unicode() < 0x20 || character[0].unicode() == 0x7F)) {
            character = QStringLiteral(" ");
            fit.replaced = true;
        }
        const QByteArray encoded = cp932::encode(character);
        if (cp932::decode(encoded) != character) fit.replaced = true;
        if (bytes.size() + encoded.size() > kMaxStopNameBytes) {
            fit.cut = true;
            break;
        }
        bytes += encoded;
    }
    fit.name = cp932::decode(bytes);
    return fit;
}

GtfsImportedRoute importGtfsRoute(GtfsFeed& feed, const QString& routeId, const QString& tripId) {
    GtfsImportedRoute route;
    route.routeId = routeId;
    const GtfsTable& routes = feed.table(QStringLiteral("routes.txt"));
    const int idColumn = routes.requireColumn(u"route_id");
    qsizetype routeRow = -1;
    for (qsizetype r = 0; r < routes.rowCount() && routeRow < 0; ++r)
        if (routes.value(r, idColumn) == routeId) routeRow = r;
    if (routeRow < 0)
        throw GtfsError(QStringLiteral("%1: routes.txt has no route %2").arg(feed.path(), routeId));
    route.routeName = routeName(routes, routeRow);

    route.tripId = tripId;
    const std::vector<Stop> stops = chosenStops(feed, routeId, route.tripId);
    const GtfsFares fares(feed.table(QStringLiteral("fare_rules.txt")),
                          feed.table(QStringLiteral("fare_attributes.txt")), routeId);
    route.containsRules = fares.containsRules();
    route.unusableFares = fares.unusableFares();
    const GtfsReadings readings(feed.optionalTable(QStringLiteral("translations.txt")));

    const int count = int(stops.size());
    for (int k = 1; k <= count; ++k) {
        const Stop& stop = stops[size_t(k - 1)];
        FareRow row;
        const StopNameFit fit = fitStopName(stop.name);
        if (fit.cut || fit.replaced) route.renamedStops.push_back({k, stop.name, fit});
        row.StopName = fit.name;
        row.TicketNo = int16_t(k);
        for (int i = 1; i < k && i <= FareRow::kDataColumns; ++i) {
            const GtfsFares::Fare fare = fares.fare(stops[size_t(i - 1)].zone, stop.zone);
            if (!fare.found()) {
                route.pairsWithoutFare.emplace_back(i, k);
                continue;
            }
            ++route.faresFound;
            if (fare.prices.size() > 1) route.pairsWithSeveralFares.push_back({i, k, fare.prices});
            row.Data[size_t(i - 1)] = int16_t(fare.price());
        }
        route.rows.push_back(std::move(row));
    }

    const QString stopsTable = QStringLiteral("stops");
    const QString stopName = QStringLiteral("stop_name");
    const GtfsTable& trips = feed.table(QStringLiteral("trips.txt"));
    const int tripColumn = trips.requireColumn(u"trip_id");
    const int headsignColumn = trips.column(u"trip_headsign");
    QString headsign;
    for (qsizetype r = 0; r < trips.rowCount() && headsign.isEmpty(); ++r)
        if (trips.value(r, tripColumn) == route.tripId) headsign = trips.value(r, headsignColumn);
    const QString destination =
        headsign.isEmpty()
            ? spoken(readings.reading(stopsTable, stopName, stops.back().id, stops.back().name),
                     stops.back().name)
            : spoken(readings.reading(QStringLiteral("trips"), QStringLiteral("trip_headsign"),
                                      route.tripId, headsign),
                     headsign);
    route.tape.push_back(
        {QStringLiteral("ご乗車ありがとうございます。このバスは、%1行きです。").arg(destination), 0,
         2});
    for (int k = 2; k <= count; ++k) {
        const Stop& stop = stops[size_t(k - 1)];
        const QString name =
            spoken(readings.reading(stopsTable, stopName, stop.id, stop.name), stop.name);
        if (name != stop.name) ++route.readingsUsed;
        route.tape.push_back({QStringLiteral("次は、%1です。").arg(name), 1, 1});
    }
    return route;
}
