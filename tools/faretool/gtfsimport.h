#pragma once
// Turns one route of a GTFS-JP feed into what the board drives: a fare table and its
// announcement tape.
//
// The route's trip with the most stops (the first of them in trips.txt), or the trip asked
// for, gives the stops in stop_sequence order. Row k of the table is stop k: the stop's name
// fitted to what a fare file holds (fitStopName), ticket number k, and Data(i) for i < k the
// fare from stop i to stop k by the two stops' zones (gtfsfares.h), 0 where no fare applies
// and from i = k on. Ticket numbers above 150 have no data column. A trip of more than 301
// stops, the board's table, is refused, and so is one of fewer than two, for which no section
// can be set.
//
// The tape opens with a boarding line that leaves the fares where they are, then has one line
// "次は、<name>です。" for each stop from the second on, which steps the fares with
// pre-announcement sound 1. The name is its reading in kana where translations.txt gives one
// (gtfsreadings.h), so the speech says it right, and the stop's whole name otherwise. The
// boarding line names the trip's headsign, by its own reading, or by the last stop's when the
// headsign is that stop's name; without a headsign it names the last stop.
//   stop 2 工大, reading こうだい  →  row 2 {工大, 2, Data 170, 0, …}
//                                   tape line 2 "次は、こうだいです。",1,1
//
// Left out: times, calendars, shapes, transfers and rider categories (child fares).
#include "fare/faretable.h"
#include "faretool/gtfsfeed.h"
#include "sound/broadcastfile.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct GtfsRouteSummary {
    QString id;
    QString name;
    int stops = 0;  // of its longest trip
    // The lowest and highest fare the import would write; 0 and 0 when it finds none.
    int lowestFare = 0;
    int highestFare = 0;
};

// The feed's routes in the order of routes.txt; fares are looked up only where the feed has
// fare_rules.txt and fare_attributes.txt.
std::vector<GtfsRouteSummary> listGtfsRoutes(GtfsFeed& feed);

// A name in code page 932 of at most kMaxStopNameBytes bytes, cut on a character boundary.
// The strip scrolls a name of any length, but one of more than 20 full-width cells takes so
// long to pass that a rider loses its start before its end, and the ticket prints it too.
// A character the code page lacks becomes "?", a control character a blank.
//   "弥生ショッピングセンター" (24 bytes) stays;  "€ショップ前" → "?ショップ前", replaced
constexpr int kMaxStopNameBytes = 40;
struct StopNameFit {
    QString name;
    bool cut = false;
    bool replaced = false;
};
StopNameFit fitStopName(const QString& name);

struct GtfsImportedRoute {
    struct RenamedStop {
        int row;
        QString from;
        StopNameFit to;
    };
    struct SeveralFares {
        int from;  // stop numbers, 1-based
        int to;
        std::vector<int> prices;  // lowest first; the first is in the table
    };
    // A stop the trip calls at more than once, a loop: zones cannot tell its calls apart.
    struct RepeatedStop {
        QString id;
        QString name;
        std::vector<int> calls;  // stop numbers, 1-based
    };

    QString routeId;
    QString routeName;
    QString tripId;
    std::vector<FareRow> rows;
    std::vector<BroadcastEntry> tape;

    int faresFound = 0;
    std::vector<std::pair<int, int>> pairsWithoutFare;  // (from, to), stop numbers
    std::vector<SeveralFares> pairsWithSeveralFares;
    std::vector<RenamedStop> renamedStops;
    int readingsUsed = 0;   // next-stop lines that speak a reading
    int containsRules = 0;  // fare rules left out for their contains_id
    QStringList unusableFares;

    // Fares above 999 yen, which the board's three-digit cells show without their thousands.
    int faresOver999 = 0;
    int highestFare = 0;
    std::pair<int, int> highestFarePair;  // (from, to), stop numbers; the first such pair
    QStringList zonesNoStopHas;           // named by the route's rules, sorted
    std::vector<RepeatedStop> repeatedStops;
    int duplicateCalls = 0;  // rows of stop_times.txt that repeat another row of the trip
    QString readingsUnused;  // why translations.txt could not be read; empty when it could
};

// route: the route's route_id or, when no route has that id, its route_short_name. Throws
// GtfsError for a route or trip the feed lacks, a short name that several routes share, a
// trip the board cannot hold, or a feed whose files do not fit together.
GtfsImportedRoute importGtfsRoute(GtfsFeed& feed, const QString& route,
                                  const QString& tripId = QString());
