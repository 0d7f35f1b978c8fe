/*
 * Turns the routes of a GTFS feed into rows of a fare table with stop names, ticket numbers and
 * prices, the announcements for the trip, and a report of what was chosen, changed or left out.
 * The constructor asks the feed for its files in a fixed order: routes first, because trips and
 * fare rules are kept by route number, then stops, trips, fares and readings. After that the const
 * methods work from these members. import() takes the route's trip, refuses one that cannot be
 * laid out, turns its stops into zone numbers, prices the pairs and lets TicketNumbering assign
 * the columns before it fills the rows. summary() goes the same way more leniently, returning what
 * it has where import() would throw.
 */
#include "faretool/gtfsimport.h"

#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfsreadings.h"
#include "faretool/gtfsstops.h"
#include "faretool/gtfstrips.h"
#include "faretool/toolinput.h"
#include "platform/cp932.h"
#include "speech/kana.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString kStops = QStringLiteral("stops");
const QString kStopName = QStringLiteral("stop_name");

// The short and the long name, each where the route has one, with one blank between.
QString joinedName(const QString& shortName, const QString& longName) {
    // With one name empty, joining the two gives just the other, without a stray blank; "12" and
    // "Harbour" give "12 Harbour".
    if (shortName.isEmpty() || longName.isEmpty()) return shortName + longName;
    return shortName + u' ' + longName;
}

// What the speech says for a text: its reading, in katakana, when code page 932 holds that
// whole.
QString spoken(const QString& reading, const QString& text) {
    const QString katakana = kana::toKatakana(reading);
    // Encoding and decoding again shows whether anything was lost: a character the code page lacks
    // does not come back as it was. The written text then stands in for the whole reading, as it
    // does for an empty one.
    if (!katakana.isEmpty() && cp932::decode(cp932::encode(katakana)) == katakana) return katakana;
    return text;
}

QString listed(const QStringList& items, qsizetype most = 5) {
    QStringList shown;
    for (qsizetype i = 0; i < items.size() && i < most; ++i) shown << items[i];
    QString text = shown.join(QStringLiteral(", "));
    // Seven items with a limit of 5 give the first five and " and 2 more".
    if (items.size() > most) text += QStringLiteral(" and %1 more").arg(items.size() - most);
    return text;
}

}  // namespace

// Encodes one character at a time, so that the cut at kMaxStopNameBytes falls between characters
// and not inside one of two bytes. The name is then decoded from the bytes kept, so it shows the
// substitutes as well as the cut.
StopNameFit fitStopName(const QString& name) {
    StopNameFit fit;
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is one character and has to be encoded together. A high surrogate at
        // the very end has no partner and is taken alone.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        QString character = name.mid(i, length);
        i += length;
        if (character.size() == 1 &&
            (character[0].unicode() < 0x20 || character[0].unicode() == 0x7F)) {
            // The flag is set here because the round trip below sees only the blank and finds
            // nothing changed: "A", a tab and "B" become "A B" with `replaced` set.
            character = QStringLiteral(" ");
            fit.replaced = true;
        }
        const QByteArray encoded = cp932::encode(character);
        if (cp932::decode(encoded) != character) fit.replaced = true;
        // Ends at the first character that does not fit: with one byte left, a two-byte character
        // stops the loop even if a one-byte character follows. That character has already been
        // through the round trip, so it can set `replaced` too.
        if (bytes.size() + encoded.size() > kMaxStopNameBytes) {
            fit.cut = true;
            break;
        }
        bytes += encoded;
    }
    fit.name = cp932::decode(bytes);
    return fit;
}

GtfsImporter::GtfsImporter(GtfsFeed& feed, const QString& route, const QString& tripId,
                           GtfsImportSettings settings, const Progress& progress)
    : m_feed(feed), m_settings(std::move(settings)) {
    // The table lives in the feed's cache and only a pointer to it is kept, so the feed has to
    // outlive the importer.
    m_routes = &feed.table(QStringLiteral("routes.txt"));
    const int idColumn = m_routes->requireColumn(u"route_id");
    // A route's number is its row in routes.txt. Trips, fare rules and the `wanted` marks below
    // are all indexed by it.
    for (qsizetype r = 0; r < m_routes->rowCount(); ++r)
        m_routeOf.emplace(m_routes->value(r, idColumn).toStdString(), int(r));
    if (!route.isEmpty()) {
        // The id is tried before the short name: if "5" is the id of one route and the short name
        // of another, the route with that id is taken.
        const auto found = m_routeOf.find(route.toStdString());
        if (found != m_routeOf.end()) {
            m_asked = found->second;
        } else {
            const int shortColumn = m_routes->column(u"route_short_name");
            QList<int> named;
            for (qsizetype r = 0; r < m_routes->rowCount() && shortColumn >= 0; ++r)
                if (m_routes->value(r, shortColumn).trimmed() == route) named << int(r);
            if (named.isEmpty())
                throw GtfsError(
                    QStringLiteral("%1: routes.txt has no route %2, by id or short name")
                        .arg(feed.path(), quotedField(route)));
            // A short name shared by several routes is refused with their ids listed, since taking
            // the first could import the wrong one.
            if (named.size() > 1) {
                QStringList ids;
                for (const int r : named) ids << m_routes->value(r, idColumn);
                throw GtfsError(
                    QStringLiteral("%1: the short name %2 is routes %3; give one of their ids")
                        .arg(feed.path(), quotedField(route), ids.join(QStringLiteral(", "))));
            }
            m_asked = named.first();
        }
    }
    // Only the destinations of the boarding lines come from it, so a file that cannot be read
    // costs them and nothing else.
    try {
        m_routesJp = feed.optionalTable(QStringLiteral("routes_jp.txt"));
    } catch (const GtfsError&) {
        m_routesJp = nullptr;
    }

    const auto told = [&](const QString& where, qint64 rows) {
        if (progress) progress(QStringLiteral("%1: %2 rows read").arg(where).arg(rows));
    };
    m_stops = std::make_unique<GtfsStops>(feed);
    // Without a route asked for, m_asked is negative and the marks all start true; otherwise just
    // the asked route is marked. The same marks go to the trips and to the fare rules, so both
    // keep the same routes.
    std::vector<bool> wanted(size_t(m_routes->rowCount()), m_asked < 0);
    if (m_asked >= 0) wanted[size_t(m_asked)] = true;
    m_trips = std::make_unique<GtfsTrips>(feed, m_routeOf, wanted, *m_stops,
                                          m_asked >= 0 ? tripId : QString(), told);
    // A trip id counts only together with a route, as in the call above. It is kept for import(),
    // which names it when the route has no such trip.
    m_tripAsked = m_asked >= 0 ? tripId : QString();

    const GtfsTable* attributes = feed.optionalTable(QStringLiteral("fare_attributes.txt"));
    std::unique_ptr<GtfsRows> rules = feed.rows(QStringLiteral("fare_rules.txt"));
    // Prices need both files. With one missing m_fareBook stays null, which summary() takes as no
    // fares to show and import() as an error.
    if (attributes && rules) {
        m_fareBook = std::make_shared<GtfsFareBook>(*attributes, m_settings.farePattern);
        m_fareBook->read(*rules, m_routeOf, wanted,
                         [&](qint64 rows) { told(rules->where(), rows); });
    } else {
        // When both are missing, fare_rules.txt is the one named.
        m_fareFilesMissing =
            rules ? QStringLiteral("fare_attributes.txt") : QStringLiteral("fare_rules.txt");
    }

    // A translations file the import cannot read costs the readings, not the fares.
    try {
        m_readings =
            std::make_unique<GtfsReadings>(feed.optionalTable(QStringLiteral("translations.txt")));
    } catch (const GtfsError& e) {
        m_readingsUnused = e.message();
        // Made without a table so that m_readings is set in either case, and stopReading() can use
        // it without a check.
        m_readings = std::make_unique<GtfsReadings>(nullptr);
    }
    // Runs after m_readings is set, because stopReading() asks it. Where several stops share a
    // name, the first with a reading supplies the one spokenDestination() falls back on.
    for (int s = 0; s < m_stops->size(); ++s) {
        const GtfsStop& stop = (*m_stops)[s];
        m_stopZones.insert(stop.zone);
        const QString reading = kana::toKatakana(stopReading(s));
        if (!reading.isEmpty() && !m_nameReadings.contains(stop.name))
            m_nameReadings.insert(stop.name, reading);
    }
}

GtfsImporter::~GtfsImporter() = default;

int GtfsImporter::routeCount() const { return int(m_routes->rowCount()); }

QString GtfsImporter::routeName(int route) const {
    return joinedName(m_routes->value(route, m_routes->column(u"route_short_name")).trimmed(),
                      m_routes->value(route, m_routes->column(u"route_long_name")).trimmed());
}

QString GtfsImporter::stopReading(int stop) const {
    const GtfsStop& s = (*m_stops)[stop];
    return m_readings->reading(kStops, kStopName, s.id, s.name);
}

// Gives a flat n by n matrix with the boarding stop as row and the alighting stop as column: with
// 4 stops, the ride from stop 1 to stop 3, counted from 0, is at 1 * 4 + 3 = 7. Only cells with
// the boarding stop before the alighting one are filled; 0 stands for no fare.
std::vector<int> GtfsImporter::prices(const std::vector<int>& zones, const GtfsFares& fares) const {
    const size_t n = zones.size();
    std::vector<int> matrix(n * n, 0);
    for (size_t k = 1; k < n; ++k)
        for (size_t i = 0; i < k; ++i) {
            const GtfsFares::Fare fare = fares.fare(zones[i], zones[k]);
            if (fare.found()) matrix[i * n + k] = fare.price();
        }
    return matrix;
}

GtfsRouteSummary GtfsImporter::summary(int route) const {
    GtfsRouteSummary s;
    s.id = m_routes->value(route, m_routes->requireColumn(u"route_id"));
    s.shortName = m_routes->value(route, m_routes->column(u"route_short_name")).trimmed();
    s.longName = m_routes->value(route, m_routes->column(u"route_long_name")).trimmed();
    s.name = joinedName(s.shortName, s.longName);
    s.trips = m_trips->tripCount(route);
    const GtfsTrip* trip = m_trips->trip(route);
    if (!trip) return s;
    const int n = int(trip->stops.size());
    s.stops = n;
    // A trip longer than the table keeps its stop count but gets no fares or tickets, so the
    // matrix is never built for it.
    if (!m_fareBook || n > FareTable::kRows) return s;
    const GtfsFares fares(m_fareBook, route);
    std::vector<int> zones;
    // A negative stop has no entry in m_stops to look up, so it takes 0, the number of the empty
    // zone.
    for (const int stop : trip->stops)
        zones.push_back(stop < 0 ? 0 : fares.zone((*m_stops)[stop].zone));
    const std::vector<int> matrix = prices(zones, fares);
    const auto fare = [&](int i, int k) { return matrix[size_t(i) * size_t(n) + size_t(k)]; };
    const TicketNumbering numbering(n, fare, trip->boards, m_settings.tickets);
    s.ticketNumbers = numbering.numbers();
    s.numbering = numbering.used();
    // The pairs the import writes: each stop from every earlier one whose ticket has a column.
    for (int k = 1; k < n; ++k)
        for (int i = 0; i < k; ++i) {
            if (numbering.ticket(i) > FareRow::kDataColumns || fare(i, k) == 0) continue;
            // highestFare at 0 means no fare has been seen, so the first one sets both bounds. The
            // lowest must be handled before the highest is raised: with 210 and then 180, the
            // first sets both to 210 and the second lowers only the lowest.
            if (s.highestFare == 0 || fare(i, k) < s.lowestFare) s.lowestFare = fare(i, k);
            s.highestFare = std::max(s.highestFare, fare(i, k));
        }
    return s;
}

// Takes the first candidate that has a text, in the order listed, even when no reading is found
// for it; the text itself is then spoken. Only when all of them are empty does the last stop's
// name stand in.
QString GtfsImporter::spokenDestination(const GtfsTrip& trip, int route, int lastStop) const {
    const GtfsStop& last = (*m_stops)[lastStop];
    const QString lastReading = stopReading(lastStop);
    struct Candidate {
        QString text;
        QString table;
        QString field;
        QString record;
    };
    const QString routeId = m_routes->value(route, m_routes->column(u"route_id"));
    QString destination;
    if (m_routesJp) {
        const int idColumn = m_routesJp->column(u"route_id");
        const int destinationColumn = m_routesJp->column(u"destination_stop");
        // Goes on past rows of the route whose destination is blank and stops at the first that
        // gives one.
        for (qsizetype r = 0; r < m_routesJp->rowCount() && destination.isEmpty(); ++r)
            if (m_routesJp->value(r, idColumn) == routeId)
                destination = m_routesJp->value(r, destinationColumn).trimmed();
    }
    const Candidate candidates[] = {
        {trip.firstStopHeadsign.trimmed(), QStringLiteral("stop_times"),
         QStringLiteral("stop_headsign"), trip.id},
        {trip.headsign.trimmed(), QStringLiteral("trips"), QStringLiteral("trip_headsign"),
         trip.id},
        {destination, QStringLiteral("routes_jp"), QStringLiteral("destination_stop"), routeId},
    };
    for (const Candidate& c : candidates) {
        if (c.text.isEmpty()) continue;
        QString reading = m_readings->reading(c.table, c.field, c.record, c.text);
        // Feeds that key readings by stop id give none for a destination that names a stop.
        if (reading.isEmpty() && c.text == last.name) reading = lastReading;
        // The last resort is the reading of a stop with the same name, on this trip or not. The
        // order matters: a reading made for this very record comes before one borrowed from a
        // stop.
        if (reading.isEmpty()) reading = m_nameReadings.value(c.text);
        return spoken(reading, c.text);
    }
    return spoken(lastReading, last.name);
}

QString GtfsImporter::noFareReason(const GtfsFares& fares, const std::vector<int>& stops) const {
    const std::vector<GtfsFareBook::Rule>& rules = fares.rules();
    // rules() already falls back on the rules without a route, so an empty list means that neither
    // kind is left. Both counts of rules dropped by the pattern are therefore asked before the
    // feed itself is said to have none.
    if (rules.empty()) {
        if (fares.leftOutByPattern() > 0 ||
            m_fareBook->route(GtfsFareBook::kAnyRoute).leftOutByPattern > 0)
            return QStringLiteral(
                       "none of the fare rules of the route has a fare_id that "
                       "--fare-id \"%1\" matches")
                .arg(m_settings.farePattern);
        return QStringLiteral(
            "fare_rules.txt has no rule for the route that gives a fare, nor "
            "one for every route");
    }
    const GtfsFareBook& book = fares.book();
    // Each zone of the trip with the stops that lie in it.
    QHash<int, QList<int>> stopsIn;
    QStringList tripZones;
    for (size_t k = 0; k < stops.size(); ++k) {
        const QString& zone = stops[k] < 0 ? QString() : (*m_stops)[stops[k]].zone;
        const int number = fares.zone(zone);
        if (!stopsIn.contains(number))
            tripZones << (zone.isEmpty() ? QStringLiteral("none") : quotedField(zone));
        // Calls are numbered from 1, as the report gives them; zoneText() takes the 1 off again to
        // look up the stop.
        stopsIn[number] << int(k) + 1;
    }
    const auto zoneText = [&](int zone) {
        if (zone == 0) return QStringLiteral("any zone");
        QString text = QStringLiteral("zone ") + quotedField(book.zoneName(zone));
        const QList<int> at = stopsIn.value(zone);
        if (at.isEmpty()) return text + QStringLiteral(" (no stop of the trip)");
        // This stop can be looked up: one with a negative index lies in the empty zone, number 0,
        // and zone 0 has returned above.
        if (at.size() == 1)
            return text + QStringLiteral(" (stop %1, ").arg(at.first()) +
                   quotedField((*m_stops)[stops[size_t(at.first() - 1)]].name) + u')';
        QStringList numbers;
        for (const int s : at) numbers << QString::number(s);
        return text + QStringLiteral(" (stops %1)").arg(listed(numbers));
    };
    QStringList described;
    for (const GtfsFareBook::Rule& rule : rules)
        described << quotedField(book.fareId(rule.fare)) + QStringLiteral(" from ") +
                         zoneText(rule.origin) + QStringLiteral(" to ") +
                         zoneText(rule.destination);
    return QStringLiteral(
               "its %1 fare rules (%2) fit no ride of the trip, whose stops lie in "
               "zones %3")
        .arg(QString::number(rules.size()), listed(described, 3), listed(tripZones));
}

GtfsImportedRoute GtfsImporter::import(int r) const {
    GtfsImportedRoute route;
    route.routeId = m_routes->value(r, m_routes->requireColumn(u"route_id"));
    route.routeName = routeName(r);
    if (m_trips->tripCount(r) == 0)
        throw GtfsError(QStringLiteral("%1: trips.txt has no trip of route %2")
                            .arg(m_feed.path(), route.routeId));
    const GtfsTrip* trip = m_trips->trip(r);
    // The route has trips, as checked above, so a null here means that the trip asked for is not
    // one of them.
    if (!trip)
        throw GtfsError(QStringLiteral("%1: route %2 has no trip %3 in trips.txt")
                            .arg(m_feed.path(), route.routeId, m_tripAsked));
    route.tripId = trip->id;
    if (!trip->conflict.isEmpty())
        throw GtfsError(QStringLiteral("%1: stop_times.txt: trip %2: %3, so the order of its "
                                       "stops is unknown")
                            .arg(m_feed.path(), route.tripId, trip->conflict));
    route.duplicateCalls = trip->duplicateCalls;
    const int n = int(trip->stops.size());
    if (n > FareTable::kRows)
        throw GtfsError(
            QStringLiteral("trip %1 calls at %2 stops; the board's table holds %3")
                .arg(route.tripId, QString::number(n), QString::number(FareTable::kRows)));
    // Fewer than two stops make no ride. The check also ensures that named.back() further down has
    // an element.
    if (n < 2)
        throw GtfsError(QStringLiteral("trip %1 calls at %2 stops; a route needs two at least")
                            .arg(route.tripId, QString::number(n)));
    // From here on the trip's stops are looked up in m_stops without a check, so a trip with an
    // unknown stop has to end before that.
    if (!trip->missingStop.isEmpty())
        throw GtfsError(QStringLiteral("%1: trip %2 calls at stop %3, which stops.txt lacks")
                            .arg(m_feed.path(), route.tripId, quotedField(trip->missingStop)));
    if (!m_fareBook)
        throw GtfsError(
            QStringLiteral("%1: the feed has no %2").arg(m_feed.path(), m_fareFilesMissing));

    const GtfsFares fares(m_fareBook, r);
    route.containsRules = fares.containsRules();
    route.unusableFares = fares.unusableFares();
    for (const QString& zone : fares.zonesNamed())
        if (!m_stopZones.contains(zone)) route.zonesNoStopHas << zone;
    // A QSet has no fixed order; sorting gives the same report for the same feed.
    route.zonesNoStopHas.sort();
    route.readingsUnused = m_readingsUnused;

    // The stops as riders see them, and the calls of one stop.
    const std::vector<int>& stops = trip->stops;
    // Two lists run in step from here. `stops` holds the stops as the trip calls at them and
    // serves for zones and repeated calls; `named` holds the stops whose names and readings riders
    // see and hear, which may differ when platforms are not kept.
    std::vector<int> named;
    for (const int stop : stops) named.push_back(m_stops->nameStop(stop, m_settings.keepPlatforms));
    QHash<int, size_t> seen;
    for (size_t k = 0; k < stops.size(); ++k) {
        const auto found = seen.constFind(stops[k]);
        // `seen` keeps the place of a stop's first call. For the calls A, B, A, C, A the third
        // call makes an entry with calls 1 and 3, and the fifth adds 5 to it.
        if (found == seen.cend()) {
            seen.insert(stops[k], k);
            continue;
        }
        const GtfsStop& stop = (*m_stops)[stops[k]];
        const auto same = std::find_if(route.repeatedStops.begin(), route.repeatedStops.end(),
                                       [&](const auto& rs) { return rs.id == stop.id; });
        if (same == route.repeatedStops.end())
            route.repeatedStops.push_back(
                {stop.id, (*m_stops)[named[k]].name, {int(*found) + 1, int(k) + 1}});
        else
            same->calls.push_back(int(k) + 1);
    }

    std::vector<int> zones;
    for (const int stop : stops) zones.push_back(fares.zone((*m_stops)[stop].zone));
    // Laid out like the matrix of prices(), but with the whole Fare kept, because the report below
    // also needs the other prices and the class fares left out. Cells that are not filled hold an
    // empty Fare, which price() turns into 0.
    std::vector<GtfsFares::Fare> found(size_t(n) * size_t(n));
    for (int k = 1; k < n; ++k)
        for (int i = 0; i < k; ++i)
            found[size_t(i) * size_t(n) + size_t(k)] =
                fares.fare(zones[size_t(i)], zones[size_t(k)]);
    const auto at = [&](int i, int k) -> const GtfsFares::Fare& {
        return found[size_t(i) * size_t(n) + size_t(k)];
    };
    const auto price = [&](int i, int k) { return at(i, k).found() ? at(i, k).price() : 0; };
    const TicketNumbering numbering(n, price, trip->boards, m_settings.tickets);
    route.numbering = numbering.used();
    route.ticketNumbers = numbering.numbers();
    route.boardingStops = numbering.boardingStops();
    for (const int stop : numbering.stopsWithoutCell()) route.stopsWithoutCell.push_back(stop + 1);
    const int tickets = numbering.used() == TicketMode::PerStop ? n : numbering.numbers();
    // Holds the full number of tickets, not the excess, and is set only when they outnumber the
    // columns.
    if (tickets > FareRow::kDataColumns) route.ticketsWithoutColumn = tickets;

    QSet<int> chosen, leftOut;
    for (int k = 0; k < n; ++k) {
        FareRow row;
        const StopNameFit fit = fitStopName((*m_stops)[named[size_t(k)]].name);
        if (fit.cut || fit.replaced)
            route.renamedStops.push_back({k + 1, (*m_stops)[named[size_t(k)]].name, fit});
        row.StopName = fit.name;
        row.TicketNo = int16_t(numbering.ticket(k));
        for (int t = 1; t <= std::min(tickets, int(FareRow::kDataColumns)); ++t) {
            const int first = numbering.firstStop(t);
            // Ticket t has column t - 1 and is priced from its first stop. Where that stop is this
            // one or a later one there is no ride, and the cell stays as FareRow made it. The cast
            // loses nothing, as the fare book leaves out prices that 16 bits do not hold.
            if (first < k) row.Data[size_t(t - 1)] = int16_t(price(first, k));
        }
        route.rows.push_back(std::move(row));

        for (int i = 0; i < k; ++i) {
            // A boarding stop whose ticket has no column is not written to the table, so its rides
            // count neither as pairs nor as lacking a fare.
            if (numbering.ticket(i) > FareRow::kDataColumns) continue;
            ++route.pairs;
            const GtfsFares::Fare& fare = at(i, k);
            if (!fare.found()) {
                route.pairsWithoutFare.emplace_back(i + 1, k + 1);
                continue;
            }
            ++route.faresFound;
            // A pair is reported either as priced by class or as having several fares, not both:
            // several prices among classes are expected and need no warning.
            if (fare.byClass) {
                ++route.pairsByClass;
                chosen.insert(fare.fare);
                for (const int f : fare.leftOut) leftOut.insert(f);
            } else if (fare.prices.size() > 1) {
                route.pairsWithSeveralFares.push_back({i + 1, k + 1, fare.prices});
            }
            if (fare.price() > 999) {
                ++route.faresOver999;
                // Unlike in summary(), the highest fare is noted only among those over 999. Of
                // equal fares the first pair found stays.
                if (fare.price() > route.highestFare) {
                    route.highestFare = fare.price();
                    route.highestFarePair = {i + 1, k + 1};
                }
            }
        }
    }
    const auto ids = [&](const QSet<int>& fareSet) {
        // Sorted by fare number, which is the fare's place in fare_attributes.txt, so the ids are
        // listed in that file's order.
        QList<int> sorted(fareSet.begin(), fareSet.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList names;
        for (const int f : sorted) names << m_fareBook->fareId(f);
        return names;
    };
    route.classFaresChosen = ids(chosen);
    route.classFaresLeftOut = ids(leftOut);
    if (!m_settings.farePattern.isEmpty()) {
        route.farePattern = m_settings.farePattern;
        QSet<int> used;
        for (const GtfsFareBook::Rule& rule : fares.rules()) used.insert(rule.fare);
        route.patternFares = ids(used);
        // The rules without a route are counted as well, since they stand in where the route's own
        // do not match.
        route.rulesLeftOutByPattern =
            fares.leftOutByPattern() + m_fareBook->route(GtfsFareBook::kAnyRoute).leftOutByPattern;
    }
    // With no pair counted there is nothing to explain; the reason is sought only when rides were
    // asked for and not one has a fare.
    if (route.pairs > 0 && route.faresFound == 0) route.noFares = noFareReason(fares, stops);

    // One opening text and one for each stop after the first, so a trip of n stops gives n
    // announcements.
    route.tape.push_back({QStringLiteral("ご乗車ありがとうございます。このバスは、%1行きです。")
                              .arg(spokenDestination(*trip, r, named.back())),
                          0, 2});
    for (int k = 1; k < n; ++k) {
        const GtfsStop& stop = (*m_stops)[named[size_t(k)]];
        const QString name = spoken(stopReading(named[size_t(k)]), stop.name);
        // Counts the stops whose spoken text differs from the written name. A name already written
        // as its katakana reading is not counted, nor is the destination in the opening text.
        if (name != stop.name) ++route.readingsUsed;
        route.tape.push_back({QStringLiteral("次は、%1です。").arg(name), 1, 1});
    }
    return route;
}

// The first reading found for a name is the one returned, in the order of the stops. Readings are
// compared in katakana, so えき and エキ agree. A name with differing readings is added to `ambiguous`
// once, however many stops differ, and nothing is noted when the caller passes no list.
std::vector<GtfsNameReading> GtfsImporter::nameReadings(QStringList* ambiguous) const {
    std::vector<GtfsNameReading> out;
    QHash<QString, QString> first;
    for (int s = 0; s < m_stops->size(); ++s) {
        const QString& name = (*m_stops)[s].name;
        const QString reading = kana::toKatakana(stopReading(s));
        if (name.isEmpty() || reading.isEmpty()) continue;
        const auto known = first.constFind(name);
        if (known == first.cend()) {
            first.insert(name, reading);
            out.push_back({name, reading});
        } else if (*known != reading && ambiguous && !ambiguous->contains(name)) {
            *ambiguous << name;
        }
    }
    return out;
}
