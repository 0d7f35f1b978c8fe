#pragma once
// Turns routes of a GTFS-JP feed into what the board drives: a fare table and its
// announcement tape.
//
// The route's trip with the most stops (the first of them in trips.txt), or the trip asked
// for, gives the stops in stop_sequence order (gtfstrips.h). Row k of the table is stop k: the
// stop's name fitted to what a fare file holds (fitStopName), the ticket number stop k issues
// (ticketnumbering.h), and Data(t) the fare that the holder of ticket t owes at stop k: the
// fare from the first stop that issues t, by the two stops' zones (gtfsfares.h), 0 where no
// fare applies and at that stop and before. Ticket numbers above 150 have no data column. A
// trip of more than 301 stops, the board's table, is refused, and so is one of fewer than two,
// for which no section can be set. A stop that is a platform of a station is named by the
// station (gtfsstops.h) unless the platforms are kept.
//
// The tape opens with a boarding line that leaves the fares where they are, then has one line
// "次は、<name>です。" for each stop from the second on, which steps the fares with
// pre-announcement sound 1. The name is its reading where translations.txt gives one
// (gtfsreadings.h), in katakana, which the voices read as written where hiragana is read as
// words; the stop's whole name otherwise. The boarding line names the destination: the first
// stop's stop_headsign, else the trip's trip_headsign, else routes_jp.txt's destination_stop,
// else the last stop; by its own reading, else by the reading of the stop of that name.
//   stop 2 工大, reading こうだい  →  row 2 {工大, 2, Data 170, 0, …}
//                                   tape line 2 "次は、コウダイです。",1,1
//
// The feed is read once for all the routes asked for, each file row by row or whole as
// gtfsfeed.h tells, so the time and memory follow the routes written, not the feed.
//
// Left out: times, calendars, shapes, transfers and rider categories (child fares).
#include "fare/faretable.h"
#include "faretool/bytekeys.h"
#include "faretool/gtfsfeed.h"
#include "faretool/ticketnumbering.h"
#include "sound/broadcastfile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GtfsFares;
class GtfsFareBook;
class GtfsReadings;
class GtfsStops;
class GtfsTrips;
struct GtfsTrip;

struct GtfsImportSettings {
    TicketMode tickets = TicketMode::Auto;
    bool keepPlatforms = false;  // name a platform by its own name, not its station's
    QString farePattern;         // only the fares whose fare_id it matches; empty for all
};

struct GtfsRouteSummary {
    QString id;
    QString name;
    QString shortName;
    QString longName;
    int trips = 0;
    int stops = 0;  // of its longest trip
    // The lowest and highest fare the import would write; 0 and 0 when it finds none.
    int lowestFare = 0;
    int highestFare = 0;
    int ticketNumbers = 0;  // what its boarding stops need, numbered as the import would
    TicketMode numbering = TicketMode::PerStop;
};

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

    int pairs = 0;  // stop pairs whose boarding stop's ticket has a data column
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

    // The ticket numbers (ticketnumbering.h).
    TicketMode numbering = TicketMode::PerStop;
    int ticketNumbers = 0;
    int boardingStops = 0;
    std::vector<int> stopsWithoutCell;  // 1-based boarding stops whose ticket has no cell
    int ticketsWithoutColumn = 0;       // the highest ticket, where it is above 150

    // Fares of several classes (gtfsfares.h): the stop pairs, the fares written and those
    // left out as children's.
    int pairsByClass = 0;
    QStringList classFaresChosen;
    QStringList classFaresLeftOut;
    QString farePattern;
    QStringList patternFares;  // the fares the pattern chose that the route's rules name
    int rulesLeftOutByPattern = 0;

    // Why the route is not worth writing, where it is not: no fare for any stop pair, with
    // which fare rule's zones match which stops. Ticket numbers without a cell are the other
    // cause (stopsWithoutCell).
    QString noFares;
    bool refused() const { return !noFares.isEmpty() || !stopsWithoutCell.empty(); }
};

// A stop name and its reading in katakana, for a reading dictionary.
struct GtfsNameReading {
    QString name;
    QString reading;
};

class GtfsImporter final {
public:
    using Progress = std::function<void(const QString& what)>;

    // Reads what the routes asked for need: route, its route_id or, when no route has that id,
    // its route_short_name; empty for every route. tripId: that trip of the route instead of
    // its longest. Throws GtfsError for a route the feed lacks, a short name several routes
    // share, or files that cannot be read.
    GtfsImporter(GtfsFeed& feed, const QString& route, const QString& tripId,
                 GtfsImportSettings settings, const Progress& progress = {});
    ~GtfsImporter();
    GtfsImporter(const GtfsImporter&) = delete;
    GtfsImporter& operator=(const GtfsImporter&) = delete;

    // Routes in the order of routes.txt.
    int routeCount() const;
    // The route asked for; -1 when every route was.
    int askedRoute() const { return m_asked; }
    GtfsRouteSummary summary(int route) const;
    // Throws GtfsError for a route or trip the board cannot hold, or files that do not fit
    // together.
    GtfsImportedRoute import(int route) const;
    // Every stop name of the feed with its reading in katakana, in the order of stops.txt,
    // each name once (its first reading); names with several readings in `ambiguous`.
    std::vector<GtfsNameReading> nameReadings(QStringList* ambiguous = nullptr) const;
    // Why translations.txt could not be read; empty when it could or there is none.
    const QString& readingsUnused() const { return m_readingsUnused; }

private:
    QString routeName(int route) const;
    QString spokenDestination(const GtfsTrip& trip, int route, int lastStop) const;
    QString stopReading(int stop) const;
    std::vector<int> prices(const std::vector<int>& zones, const GtfsFares& fares) const;
    QString noFareReason(const GtfsFares& fares, const std::vector<int>& stops) const;

    GtfsFeed& m_feed;
    GtfsImportSettings m_settings;
    const GtfsTable* m_routes = nullptr;
    const GtfsTable* m_routesJp = nullptr;
    ByteKeyMap<int> m_routeOf;
    int m_asked = -1;
    QString m_tripAsked;
    std::unique_ptr<GtfsStops> m_stops;
    std::unique_ptr<GtfsTrips> m_trips;
    std::shared_ptr<GtfsFareBook> m_fareBook;
    std::unique_ptr<GtfsReadings> m_readings;
    QString m_readingsUnused;
    QString m_fareFilesMissing;              // which fare file the feed lacks
    QSet<QString> m_stopZones;               // every zone a stop of stops.txt lies in
    QHash<QString, QString> m_nameReadings;  // stop name → its first reading, in katakana
};
