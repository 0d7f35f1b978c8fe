#pragma once
// The trip the import takes for each route wanted: the one with the most stops (the first of
// them as trips.txt lists them), or the trip asked for, with its stops in stop_sequence order.
//
// trips.txt and stop_times.txt are read once, row by row, and of stop_times.txt only the rows
// of the trips wanted are decoded: trip_id, stop_id, stop_sequence, pickup_type and
// stop_headsign. Feeds list a trip's rows together, so each trip is complete when the next
// begins; it is then kept only while it is the longest of its route, and memory follows the
// routes, not the timetable. A feed whose trips' rows are mixed is read a second time, keeping
// every call of the trips wanted.
//   stop_times: T1,S3,30  T1,S1,10  T1,S2,20  →  trip T1: stops S1, S2, S3
// A row given twice is read once and counted; two stops at one stop_sequence are kept, and the
// first such conflict is told, for the import to refuse. A trip of more than kMaxTripRows rows,
// or mixed rows of more than kMaxKeptRows for the trips wanted, are refused: no trip calls at
// so many stops, and the rows are what the memory holds.
#include "faretool/bytekeys.h"

#include <QString>

#include <functional>
#include <vector>

class GtfsFeed;
class GtfsStops;

struct GtfsTrip {
    QString id;
    QString headsign;           // trip_headsign
    QString firstStopHeadsign;  // stop_headsign of its first call
    std::vector<int> stops;     // indices in GtfsStops; -1 for a stop stops.txt lacks
    std::vector<bool> boards;   // riders may board there: pickup_type is not 1
    QString missingStop;        // the first stop id stops.txt lacks, in sequence order
    int duplicateCalls = 0;     // rows that repeat another row of the trip, left out
    QString conflict;           // two stops at one stop_sequence; empty when there are none
};

class GtfsTrips final {
public:
    static constexpr qsizetype kMaxTripRows = 1 << 16;
    static constexpr qsizetype kMaxKeptRows = 24'000'000;

    // wanted[r]: whether route r (its index in routeOf) is wanted. tripId: only that trip,
    // of the one route wanted; empty for the longest trip of each. progress: told the rows
    // read now and then. Throws GtfsError for files that cannot be read, a stop_sequence that
    // is not a whole number and a trip asked for that the route lacks.
    GtfsTrips(GtfsFeed& feed, const ByteKeyMap<int>& routeOf, const std::vector<bool>& wanted,
              const GtfsStops& stops, const QString& tripId,
              const std::function<void(const QString&, qint64)>& progress = {});

    // How many trips trips.txt gives the route.
    int tripCount(int route) const { return m_tripCount[size_t(route)]; }
    // The route's trip, nullptr for a route not wanted or without trips. Its stops are empty
    // when stop_times.txt has no row of it.
    const GtfsTrip* trip(int route) const;
    // The rows of trips were mixed and read twice.
    bool readTwice() const { return m_readTwice; }

private:
    struct Call {
        int sequence;
        int stop;      // as in GtfsTrip::stops, or -(k + 1) for missing id k
        int headsign;  // index in the trip's headsigns, -1 for none
        bool boards;
    };
    struct Calls {
        std::vector<Call> calls;
        std::vector<QString> headsigns;
        std::vector<QString> missing;
        void clear() {
            calls.clear();
            headsigns.clear();
            missing.clear();
        }
    };
    struct Slot {
        int route;
        int order;  // in trips.txt
        QString id;
        QString headsign;
    };

    void readTrips(GtfsFeed& feed, const ByteKeyMap<int>& routeOf, const std::vector<bool>& wanted,
                   const QString& tripId);
    // False when a trip's rows come back after another trip's: the rows are mixed.
    bool readCalls(GtfsFeed& feed, const GtfsStops& stops, bool keepAll,
                   const std::function<void(const QString&, qint64)>& progress);
    void offer(int slot, Calls& calls);

    const GtfsStops* m_stops = nullptr;
    std::vector<int> m_tripCount;
    std::vector<Slot> m_slots;
    ByteKeyMap<int> m_slotOf;
    std::vector<GtfsTrip> m_trips;  // by route
    std::vector<int> m_chosenOrder;
    std::vector<bool> m_haveTrip;
    qsizetype m_keptRows = 0;
    bool m_readTwice = false;
};
