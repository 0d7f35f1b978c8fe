/*
 * Chooses one trip for each wanted route and gathers its stops. readTrips turns trips.txt into
 * slots, one for each candidate trip, with m_slotOf leading from a trip id to its slot. readCalls
 * then streams stop_times.txt, collects the calls of those slots and hands them to offer, which
 * sorts them and keeps them only if they beat the route's best so far. That best lives in m_trips
 * and m_chosenOrder, so readTrips must run first, and a second pass over stop_times.txt has to
 * start from the state readTrips left.
 */
#include "faretool/gtfstrips.h"

#include "faretool/gtfserror.h"
#include "faretool/gtfsfeed.h"
#include "faretool/gtfsstops.h"
#include "faretool/toolinput.h"

#include <algorithm>
#include <climits>

namespace {

// A whole number of the field, blanks around it allowed; false for anything else.
bool wholeNumber(QByteArrayView bytes, int& value) {
    qsizetype b = 0, e = bytes.size();
    while (b < e && (bytes[b] == ' ' || bytes[b] == '\t')) ++b;
    while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\t')) --e;
    bool negative = false;
    if (b < e && (bytes[b] == '-' || bytes[b] == '+')) negative = bytes[b++] == '-';
    // An empty or blank field ends here, and so does a sign with no digit after it.
    if (b == e) return false;
    long long number = 0;
    for (qsizetype i = b; i < e; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') return false;
        number = number * 10 + (bytes[i] - '0');
        // Tested after each digit, so number cannot outgrow long long however long the field is.
        // The bound is on the magnitude: 2147483647 passes, 2147483648 is refused with either
        // sign.
        if (number > INT_MAX) return false;
    }
    value = int(negative ? -number : number);
    return true;
}

constexpr qint64 kProgressRows = 1 << 20;

}  // namespace

GtfsTrips::GtfsTrips(GtfsFeed& feed, const ByteKeyMap<int>& routeOf,
                     const std::vector<bool>& wanted, const GtfsStops& stops, const QString& tripId,
                     const std::function<void(const QString&, qint64)>& progress) {
    m_stops = &stops;
    readTrips(feed, routeOf, wanted, tripId);
    // Without a candidate trip stop_times.txt is not opened at all.
    if (m_slots.empty()) return;
    // The first pass may have offered part of a trip before it finds the rows mixed. Left in
    // place, a part with as many distinct calls as the whole would win the tie in offer and keep
    // too low a duplicateCalls, so the second pass starts from these copies.
    const std::vector<GtfsTrip> firstTrips = m_trips;
    const std::vector<int> firstOrders = m_chosenOrder;
    if (!readCalls(feed, stops, false, progress)) {
        m_readTwice = true;
        m_trips = firstTrips;
        m_chosenOrder = firstOrders;
        readCalls(feed, stops, true, progress);
    }
}

// A route whose trips were all passed over because of tripId has no trip here either, though its
// tripCount is above 0.
const GtfsTrip* GtfsTrips::trip(int route) const {
    if (route < 0 || size_t(route) >= m_trips.size() || !m_haveTrip[size_t(route)]) return nullptr;
    return &m_trips[size_t(route)];
}

void GtfsTrips::readTrips(GtfsFeed& feed, const ByteKeyMap<int>& routeOf,
                          const std::vector<bool>& wanted, const QString& tripId) {
    const size_t routes = routeOf.size();
    m_tripCount.assign(routes, 0);
    m_trips.assign(routes, GtfsTrip());
    m_chosenOrder.assign(routes, INT_MAX);
    m_haveTrip.assign(routes, false);
    const std::unique_ptr<GtfsRows> rows = feed.requireRows(QStringLiteral("trips.txt"));
    const int routeColumn = rows->requireColumn(u"route_id");
    const int tripColumn = rows->requireColumn(u"trip_id");
    const int headsignColumn = rows->column(u"trip_headsign");
    const std::string asked = tripId.toStdString();
    int order = 0;
    while (rows->next()) {
        const auto route = routeOf.find(byteKey(rows->bytes(routeColumn)));
        if (route == routeOf.end()) continue;
        const int r = route->second;
        // Counted before the filters below, so the number covers trips of routes not wanted and
        // trips other than the one asked for.
        ++m_tripCount[size_t(r)];
        const std::string_view id = byteKey(rows->bytes(tripColumn));
        if (!wanted[size_t(r)] || (!asked.empty() && id != asked)) continue;
        // A trip_id listed again keeps its first row; the later one makes no slot and takes no
        // order number.
        if (!m_slotOf.emplace(std::string(id), int(m_slots.size())).second) continue;
        m_slots.push_back(
            {r, order++, QString::fromUtf8(rows->bytes(tripColumn)), rows->value(headsignColumn)});
        // The stops stay empty, so the first trip offered with at least one call replaces this
        // entry whatever its order.
        if (!m_haveTrip[size_t(r)]) {
            // Until a longer one is met, the route's first trip, with no stops.
            m_haveTrip[size_t(r)] = true;
            m_trips[size_t(r)].id = m_slots.back().id;
            m_trips[size_t(r)].headsign = m_slots.back().headsign;
            m_chosenOrder[size_t(r)] = m_slots.back().order;
        }
    }
}

// Without keepAll one trip's calls are held at a time and offered when the trip id changes; with
// it every slot has its own Calls, and all are offered after the last row.
bool GtfsTrips::readCalls(GtfsFeed& feed, const GtfsStops& stops, bool keepAll,
                          const std::function<void(const QString&, qint64)>& progress) {
    const std::unique_ptr<GtfsRows> rows = feed.requireRows(QStringLiteral("stop_times.txt"));
    const int tripColumn = rows->requireColumn(u"trip_id");
    const int stopColumn = rows->requireColumn(u"stop_id");
    const int sequenceColumn = rows->requireColumn(u"stop_sequence");
    const int pickupColumn = rows->column(u"pickup_type");
    const int headsignColumn = rows->column(u"stop_headsign");
    // Marks the slots already offered, which is how a trip that comes back is noticed.
    std::vector<char> done(m_slots.size(), 0);
    std::vector<Calls> all(keepAll ? m_slots.size() : 0);
    Calls current;
    int slot = -1;
    std::string tripKey;
    // Tells the first row apart: an empty trip_id there would equal the still empty tripKey and
    // skip the lookup.
    bool started = false;
    while (rows->next()) {
        if (progress && rows->row() % kProgressRows == 0) progress(rows->where(), rows->row());
        const std::string_view trip = byteKey(rows->bytes(tripColumn));
        if (!started || trip != tripKey) {
            if (!keepAll && slot >= 0) {
                offer(slot, current);
                done[size_t(slot)] = 1;
                current.clear();
            }
            started = true;
            tripKey.assign(trip);
            const auto found = m_slotOf.find(tripKey);
            slot = found == m_slotOf.end() ? -1 : found->second;
            // Only trips with a slot count here, so mixed rows of other trips do not cost a second
            // read.
            if (!keepAll && slot >= 0 && done[size_t(slot)]) return false;
        }
        // Rows of other trips leave before their fields are checked, so a bad stop_sequence stops
        // the import only in a candidate trip.
        if (slot < 0) continue;
        Calls& into = keepAll ? all[size_t(slot)] : current;
        Call call{0, 0, -1, true};
        if (!wholeNumber(rows->bytes(sequenceColumn), call.sequence))
            throw GtfsError(
                QStringLiteral(
                    "%1: row %2 after the header: stop_sequence \"%3\" is not a whole number")
                    .arg(rows->where(), QString::number(rows->row()),
                         quotedField(rows->value(sequenceColumn))));
        const QByteArrayView stopId = rows->bytes(stopColumn);
        call.stop = stops.find(byteKey(stopId));
        // The id is pushed first, so the first missing one gets -1 and the second -2; offer gets
        // the index back as -stop - 1, here 0 and 1.
        if (call.stop < 0) {
            into.missing.push_back(QString::fromUtf8(stopId));
            call.stop = -int(into.missing.size());
        }
        int pickup = 0;
        // Only a readable 1 forbids boarding; an empty field or one that is not a number leaves
        // the stop open to riders.
        call.boards = !(wholeNumber(rows->bytes(pickupColumn), pickup) && pickup == 1);
        if (const QByteArrayView headsign = rows->bytes(headsignColumn); !headsign.isEmpty()) {
            call.headsign = int(into.headsigns.size());
            into.headsigns.push_back(QString::fromUtf8(headsign));
        }
        // Tested before the push, so 65,536 rows are accepted and the next one throws. Repeated
        // rows count too, as they are dropped only in offer.
        if (into.calls.size() >= size_t(kMaxTripRows))
            throw GtfsError(QStringLiteral("%1: trip %2 has more than %3 rows, more than any trip "
                                           "calls at; nothing is imported")
                                .arg(rows->where(), quotedField(m_slots[size_t(slot)].id),
                                     QString::number(kMaxTripRows)));
        if (keepAll && ++m_keptRows > kMaxKeptRows)
            throw GtfsError(QStringLiteral("%1: the rows of its trips are mixed, and the trips "
                                           "asked for have more than %2 of them; sort the file "
                                           "by trip_id")
                                .arg(rows->where(), QString::number(kMaxKeptRows)));
        into.calls.push_back(call);
    }
    // No later row closes the last trip in the file, so it is offered here.
    if (keepAll) {
        for (size_t s = 0; s < all.size(); ++s) offer(int(s), all[s]);
    } else if (slot >= 0) {
        offer(slot, current);
    }
    return true;
}

void GtfsTrips::offer(int slotIndex, Calls& calls) {
    std::vector<Call>& v = calls.calls;
    if (v.empty()) return;
    // Stable, so rows with the same stop_sequence stay in file order. That decides which stop a
    // conflict names first and whose headsign counts as the first call's.
    std::stable_sort(v.begin(), v.end(),
                     [](const Call& a, const Call& b) { return a.sequence < b.sequence; });
    // The same stop id twice at one sequence is one call; two missing ids count as the same
    // when their text is.
    const auto sameStop = [&](const Call& a, const Call& b) {
        // A known stop never equals a missing one, as their signs differ. Two missing ids are
        // compared by text, since each row with a missing id gets a number of its own.
        if (a.stop >= 0 || b.stop >= 0) return a.stop == b.stop;
        return calls.missing[size_t(-a.stop - 1)] == calls.missing[size_t(-b.stop - 1)];
    };
    // Must skip the same rows as the loop that fills trip.stops, because the count is compared
    // with the size of an earlier result. S1 at 10, S1 at 10 and S2 at 20 count as 2.
    size_t count = 0;
    for (size_t c = 0; c < v.size(); ++c)
        if (!(c > 0 && v[c - 1].sequence == v[c].sequence && sameStop(v[c - 1], v[c]))) ++count;
    const Slot& slot = m_slots[size_t(slotIndex)];
    GtfsTrip& best = m_trips[size_t(slot.route)];
    // More stops win, and on a tie the trip listed earlier in trips.txt. If the best has 12 stops
    // and order 3, a trip of 12 stops replaces it with order 1 but not with order 5, so the order
    // of trips in stop_times.txt does not matter.
    if (count < best.stops.size() ||
        (count == best.stops.size() && slot.order >= m_chosenOrder[size_t(slot.route)]))
        return;
    GtfsTrip trip;
    trip.id = slot.id;
    trip.headsign = slot.headsign;
    if (v.front().headsign >= 0)
        trip.firstStopHeadsign = calls.headsigns[size_t(v.front().headsign)];
    const auto idOf = [&](const Call& c) {
        return c.stop >= 0 ? (*m_stops)[c.stop].id : calls.missing[size_t(-c.stop - 1)];
    };
    for (size_t c = 0; c < v.size(); ++c) {
        if (c > 0 && v[c - 1].sequence == v[c].sequence) {
            if (sameStop(v[c - 1], v[c])) {
                ++trip.duplicateCalls;
                continue;
            }
            // Only the first conflict is written down, but both stops go into the trip.
            if (trip.conflict.isEmpty())
                trip.conflict =
                    QStringLiteral("stop_sequence %1 is given to stop %2 and to stop %3")
                        .arg(QString::number(v[c].sequence), quotedField(idOf(v[c - 1])),
                             quotedField(idOf(v[c])));
        }
        // The codes for missing ids mean nothing without calls.missing, so all become -1 and only
        // the first id's text is kept. stops and boards grow together and share their indices.
        trip.stops.push_back(v[c].stop >= 0 ? v[c].stop : -1);
        trip.boards.push_back(v[c].boards);
        if (v[c].stop < 0 && trip.missingStop.isEmpty()) trip.missingStop = idOf(v[c]);
    }
    best = std::move(trip);
    m_chosenOrder[size_t(slot.route)] = slot.order;
}
