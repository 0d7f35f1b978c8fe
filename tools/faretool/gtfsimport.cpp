#include "faretool/gtfsimport.h"

#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfsreadings.h"
#include "faretool/toolinput.h"
#include "platform/cp932.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

struct Stop {
    QString id;
    QString name;
    QString zone;
};

struct TripCalls {
    QStringList stops;       // in stop_sequence order
    int duplicateCalls = 0;  // rows that repeat another row of the trip, left out
    QString conflict;        // two stops at one stop_sequence; empty when there are none
};

// Each trip's stops in stop_sequence order, from stop_times.txt.
QHash<QString, TripCalls> tripStops(GtfsFeed& feed) {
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
                    .arg(times.fileName(), QString::number(r + 1),
                         quotedField(times.value(r, sequenceColumn))));
        calls[times.value(r, tripColumn)].emplace_back(sequence, times.value(r, stopColumn));
    }
    QHash<QString, TripCalls> stops;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        std::stable_sort(it->begin(), it->end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        TripCalls& trip = stops[it.key()];
        for (size_t c = 0; c < it->size(); ++c) {
            const auto& call = (*it)[c];
            if (c > 0 && (*it)[c - 1].first == call.first) {
                if ((*it)[c - 1].second == call.second) {
                    ++trip.duplicateCalls;
                    continue;
                }
                if (trip.conflict.isEmpty())
                    trip.conflict =
                        QStringLiteral(
                            "stop_sequence %1 is given to stop %2 and to "
                            "stop %3")
                            .arg(QString::number(call.first), quotedField((*it)[c - 1].second),
                                 quotedField(call.second));
            }
            trip.stops << call.second;
        }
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

// The short and the long name, each where the route has one, with one blank between.
QString routeName(const GtfsTable& routes, qsizetype row) {
    const QString shortName = routes.value(row, routes.column(u"route_short_name")).trimmed();
    const QString longName = routes.value(row, routes.column(u"route_long_name")).trimmed();
    if (shortName.isEmpty() || longName.isEmpty()) return shortName + longName;
    return shortName + u' ' + longName;
}

// The longest of the trips, the first of them on a tie; empty when there are none.
QString longestTrip(const QStringList& trips, const QHash<QString, TripCalls>& stops) {
    QString longest;
    qsizetype most = -1;
    for (const QString& trip : trips) {
        const qsizetype count = stops.value(trip).stops.size();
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
std::vector<Stop> chosenStops(GtfsFeed& feed, GtfsImportedRoute& route) {
    const QStringList trips = routeTrips(feed).value(route.routeId);
    if (trips.isEmpty())
        throw GtfsError(QStringLiteral("%1: trips.txt has no trip of route %2")
                            .arg(feed.path(), route.routeId));
    const QHash<QString, TripCalls> stops = tripStops(feed);
    if (route.tripId.isEmpty()) {
        route.tripId = longestTrip(trips, stops);
    } else if (!trips.contains(route.tripId)) {
        throw GtfsError(QStringLiteral("%1: route %2 has no trip %3 in trips.txt")
                            .arg(feed.path(), route.routeId, route.tripId));
    }
    const TripCalls calls = stops.value(route.tripId);
    if (!calls.conflict.isEmpty())
        throw GtfsError(QStringLiteral("%1: stop_times.txt: trip %2: %3, so the order of its "
                                       "stops is unknown")
                            .arg(feed.path(), route.tripId, calls.conflict));
    route.duplicateCalls = calls.duplicateCalls;
    const QStringList& ids = calls.stops;
    if (ids.size() > FareTable::kRows)
        throw GtfsError(
            QStringLiteral("trip %1 calls at %2 stops; the board's table holds %3")
                .arg(route.tripId, QString::number(ids.size()), QString::number(FareTable::kRows)));
    if (ids.size() < 2)
        throw GtfsError(QStringLiteral("trip %1 calls at %2 stops; a route needs two at least")
                            .arg(route.tripId, QString::number(ids.size())));
    const QHash<QString, Stop> known = feedStops(feed);
    std::vector<Stop> chosen;
    for (const QString& id : ids) {
        const auto stop = known.constFind(id);
        if (stop == known.cend())
            throw GtfsError(QStringLiteral("%1: trip %2 calls at stop %3, which stops.txt lacks")
                                .arg(feed.path(), route.tripId, quotedField(id)));
        chosen.push_back(*stop);
    }
    return chosen;
}

// The stops the trip calls at more than once, in the order of their first call.
std::vector<GtfsImportedRoute::RepeatedStop> repeatedStops(const std::vector<Stop>& stops) {
    std::vector<GtfsImportedRoute::RepeatedStop> repeated;
    QHash<QString, size_t> seen;
    for (size_t k = 0; k < stops.size(); ++k) {
        const auto found = seen.constFind(stops[k].id);
        if (found == seen.cend()) {
            seen.insert(stops[k].id, k);
            continue;
        }
        const auto same = std::find_if(repeated.begin(), repeated.end(),
                                       [&](const auto& r) { return r.id == stops[k].id; });
        if (same == repeated.end())
            repeated.push_back({stops[k].id, stops[k].name, {int(*found) + 1, int(k) + 1}});
        else
            same->calls.push_back(int(k) + 1);
    }
    return repeated;
}

// The zones named by fare rules that no stop of stops.txt lies in, sorted.
QStringList zonesNoStopHas(GtfsFeed& feed, const GtfsFares& fares) {
    QSet<QString> stopZones;
    for (const Stop& stop : feedStops(feed)) stopZones.insert(stop.zone);
    QStringList missing;
    for (const QString& zone : fares.zonesNamed())
        if (!stopZones.contains(zone)) missing << zone;
    missing.sort();
    return missing;
}

// The route whose route_id is `route`, or else the one whose route_short_name is; its row.
qsizetype findRoute(GtfsFeed& feed, const GtfsTable& routes, const QString& route) {
    const int idColumn = routes.requireColumn(u"route_id");
    for (qsizetype r = 0; r < routes.rowCount(); ++r)
        if (routes.value(r, idColumn) == route) return r;
    const int shortColumn = routes.column(u"route_short_name");
    QList<qsizetype> named;
    for (qsizetype r = 0; r < routes.rowCount() && shortColumn >= 0; ++r)
        if (routes.value(r, shortColumn).trimmed() == route) named << r;
    if (named.size() == 1) return named.first();
    if (named.isEmpty())
        throw GtfsError(QStringLiteral("%1: routes.txt has no route %2, by id or short name")
                            .arg(feed.path(), quotedField(route)));
    QStringList ids;
    for (qsizetype r : named) ids << routes.value(r, idColumn);
    throw GtfsError(QStringLiteral("%1: the short name %2 is routes %3; give one of their ids")
                        .arg(feed.path(), quotedField(route), ids.join(QStringLiteral(", "))));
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
    const QHash<QString, TripCalls> stops = tripStops(feed);
    const GtfsTable* rules = feed.optionalTable(QStringLiteral("fare_rules.txt"));
    const GtfsTable* attributes = feed.optionalTable(QStringLiteral("fare_attributes.txt"));
    const QHash<QString, Stop> known =
        rules && attributes ? feedStops(feed) : QHash<QString, Stop>();
    std::vector<GtfsRouteSummary> summaries;
    for (qsizetype r = 0; r < routes.rowCount(); ++r) {
        const QString id = routes.value(r, idColumn);
        const QStringList ids = stops.value(longestTrip(trips.value(id), stops)).stops;
        GtfsRouteSummary summary{id, routeName(routes, r), int(ids.size())};
        if (rules && attributes && ids.size() <= FareTable::kRows) {
            const GtfsFares fares(*rules, *attributes, id);
            // The pairs the import writes: each stop from every earlier one with a column.
            for (qsizetype k = 1; k < ids.size(); ++k)
                for (qsizetype i = 0; i < k && i < FareRow::kDataColumns; ++i) {
                    const GtfsFares::Fare fare =
                        fares.fare(known.value(ids[i]).zone, known.value(ids[k]).zone);
                    if (!fare.found()) continue;
                    const int price = fare.price();
                    if (summary.highestFare == 0 || price < summary.lowestFare)
                        summary.lowestFare = price;
                    summary.highestFare = std::max(summary.highestFare, price);
                }
        }
        summaries.push_back(summary);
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

GtfsImportedRoute importGtfsRoute(GtfsFeed& feed, const QString& routeAsked,
                                  const QString& tripId) {
    GtfsImportedRoute route;
    const GtfsTable& routes = feed.table(QStringLiteral("routes.txt"));
    const qsizetype routeRow = findRoute(feed, routes, routeAsked);
    route.routeId = routes.value(routeRow, routes.requireColumn(u"route_id"));
    route.routeName = routeName(routes, routeRow);

    route.tripId = tripId;
    const std::vector<Stop> stops = chosenStops(feed, route);
    route.repeatedStops = repeatedStops(stops);
    const GtfsFares fares(feed.table(QStringLiteral("fare_rules.txt")),
                          feed.table(QStringLiteral("fare_attributes.txt")), route.routeId);
    route.containsRules = fares.containsRules();
    route.unusableFares = fares.unusableFares();
    route.zonesNoStopHas = zonesNoStopHas(feed, fares);
    // A translations file the import cannot read costs the readings, not the fares.
    std::optional<GtfsReadings> readings;
    try {
        readings.emplace(feed.optionalTable(QStringLiteral("translations.txt")));
    } catch (const GtfsError& e) {
        route.readingsUnused = e.message();
        readings.emplace(nullptr);
    }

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
            if (fare.price() > 999) {
                ++route.faresOver999;
                if (fare.price() > route.highestFare) {
                    route.highestFare = fare.price();
                    route.highestFarePair = {i, k};
                }
            }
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
    const Stop& last = stops.back();
    const QString lastReading = readings->reading(stopsTable, stopName, last.id, last.name);
    QString destination;
    if (headsign.isEmpty()) {
        destination = spoken(lastReading, last.name);
    } else {
        QString reading = readings->reading(
            QStringLiteral("trips"), QStringLiteral("trip_headsign"), route.tripId, headsign);
        // Feeds that key readings by stop id give none for a headsign that names the last stop.
        if (reading.isEmpty() && headsign == last.name) reading = lastReading;
        destination = spoken(reading, headsign);
    }
    route.tape.push_back(
        {QStringLiteral("ご乗車ありがとうございます。このバスは、%1行きです。").arg(destination), 0,
         2});
    for (int k = 2; k <= count; ++k) {
        const Stop& stop = stops[size_t(k - 1)];
        const QString name =
            spoken(readings->reading(stopsTable, stopName, stop.id, stop.name), stop.name);
        if (name != stop.name) ++route.readingsUsed;
        route.tape.push_back({QStringLiteral("次は、%1です。").arg(name), 1, 1});
    }
    return route;
}
