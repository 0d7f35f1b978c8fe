#pragma once
// The fare of a ride on one route between two zones, by GTFS fare_rules.txt and the prices of
// fare_attributes.txt; the zones are the stops' zone_id in stops.txt.
//
// A rule matches a ride when its origin_id is empty or the boarding zone and its
// destination_id is empty or the alighting zone. Rules that name the route are asked first;
// rules without a route_id stand in only for a ride that none of the route's rules matches.
// Where matching rules give different prices, the lowest is the fare, as a rider pays the
// cheapest fare that applies, and the lookup says so: a loop that calls at one stop twice
// has two fares between the same zones, which zones alone cannot tell apart.
//   k_210,100310,0391_A,0384_A,     fare(100310, "0391_A", "0384_A") == 210
//   k_200,,,,                       a ride that no rule of its route matches: 200
//
// Fare classes: where every fare that matches a ride names a rider or a class in its fare_id
// (adult, child, 大人, 小児, 1等, 2nd, …), as a ferry's fares do, the fares for children are
// left out and the lowest of the rest, the adult fare of the lowest class, is the fare:
//   2nd_adult 3000, 2nd_child 1500, 1st_adult 6000  →  3000, by class, 2nd_child left out
// A fare pattern (--fare-id, wildcards * and ?, matched against the whole fare_id) keeps
// only the rules of the fares it matches, so the user chooses the class.
//
// Left out, and counted for the report: rules with a contains_id (zones passed through), and
// fares that are not a whole number of yen (currency_type JPY) that 16 bits hold or that
// fare_attributes.txt lacks. Rules of other routes play no part; nor do transfers or rider
// categories.
//
// fare_rules.txt grows with the routes times their stops (a route of 50 stops has over a
// thousand rules), so it is read once for every route wanted (GtfsFareBook), the rules kept
// as numbers, zones and fares each stored once; GtfsFares is one route's view of them.
#include "faretool/bytekeys.h"
#include "faretool/gtfsrows.h"
#include "faretool/gtfstable.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GtfsFareBook final {
public:
    struct Rule {
        int origin;  // zone numbers: 0 is the empty zone, which matches any
        int destination;
        int fare;  // index of the fare in fare_attributes.txt
        bool operator<(const Rule& other) const {
            return std::tie(origin, destination, fare) <
                   std::tie(other.origin, other.destination, other.fare);
        }
    };
    struct RouteRules {
        std::vector<Rule> rules;  // sorted by zones
        int containsRules = 0;
        int leftOutByPattern = 0;
        std::vector<int> unusableFares;  // fares the rules name that have no usable price
        QStringList missingFares;        // fare ids the rules name that fare_attributes lacks
    };

    // Throws GtfsError for an attributes table without its columns. farePattern: only the
    // fares whose id it matches play a part; empty for all.
    explicit GtfsFareBook(const GtfsTable& attributes, const QString& farePattern = QString());

    // Reads fare_rules.txt once, keeping the rules of the routes routeOf numbers and `wanted`
    // marks, and the rules without a route. routeOf: route id → route number.
    void read(GtfsRows& rules, const ByteKeyMap<int>& routeOf, const std::vector<bool>& wanted,
              const std::function<void(qint64 rows)>& progress = {});
    void read(const GtfsTable& rules, const ByteKeyMap<int>& routeOf,
              const std::vector<bool>& wanted);

    // The route's rules; the rules without a route for kAnyRoute.
    static constexpr int kAnyRoute = -1;
    const RouteRules& route(int route) const;

    // The zone's number, 0 for the empty zone, -1 for a zone that no rule names.
    int zone(const QString& name) const;
    const QString& zoneName(int zone) const { return m_zoneNames[size_t(zone)]; }
    const QString& fareId(int fare) const { return m_fareIds[size_t(fare)]; }
    std::optional<int> price(int fare) const { return m_prices[size_t(fare)]; }
    // Why the fare has no usable price ("it is in USD, not JPY"); empty when it has one.
    const QString& unusable(int fare) const { return m_unusable[size_t(fare)]; }
    // The fare's id names a rider or a class; and a child's fare.
    bool namesAClass(int fare) const { return m_classes[size_t(fare)] != 0; }
    bool forChildren(int fare) const { return m_classes[size_t(fare)] == 2; }
    const QString& farePattern() const { return m_pattern; }

private:
    struct Columns {
        int fare, route, origin, destination, contains;
    };
    void add(const Columns& c, const std::function<QByteArrayView(int)>& field,
             const ByteKeyMap<int>& routeOf, const std::vector<bool>& wanted);
    int internZone(QByteArrayView name);
    RouteRules& into(int route);
    void finish();

    QString m_pattern;
    QRegularExpression m_patternExpression;
    ByteKeyMap<int> m_fareOf;
    std::vector<QString> m_fareIds;
    std::vector<std::optional<int>> m_prices;
    std::vector<QString> m_unusable;
    std::vector<char> m_classes;  // 0 none, 1 a class or an adult, 2 a child
    ByteKeyMap<int> m_zoneOf;
    std::vector<QString> m_zoneNames{QString()};
    std::vector<RouteRules> m_routes;
    RouteRules m_anyRoute;
};

class GtfsFares final {
public:
    struct Fare {
        // Every price that applies, lowest first, children's fares left out where the fare
        // ids tell them; empty when none.
        std::vector<int> prices;
        int fare = -1;             // the fare of the lowest price
        bool byClass = false;      // the fares that apply are classes (fare ids tell it)
        std::vector<int> leftOut;  // children's fares left out
        bool found() const { return !prices.empty(); }
        int price() const { return prices.front(); }
    };

    GtfsFares(std::shared_ptr<const GtfsFareBook> book, int route);
    // One route's fares from whole tables, as the tests and the fuzzer give them.
    GtfsFares(const GtfsTable& rules, const GtfsTable& attributes, const QString& routeId);

    Fare fare(const QString& originZone, const QString& destinationZone) const;
    // By zone numbers (zone()), what the import asks for each stop pair.
    Fare fare(int originZone, int destinationZone) const;
    int zone(const QString& name) const { return m_book->zone(name); }
    const GtfsFareBook& book() const { return *m_book; }

    // The route's own rules, or the rules without a route where it has none.
    const std::vector<GtfsFareBook::Rule>& rules() const;
    int containsRules() const { return m_rules->containsRules; }
    int leftOutByPattern() const { return m_rules->leftOutByPattern; }
    // The zones the rules that play a part name as origin or destination.
    QSet<QString> zonesNamed() const;
    // One line per fare_id left out, saying why; each once.
    QStringList unusableFares() const;

private:
    void collect(const std::vector<GtfsFareBook::Rule>& rules, int origin, int destination,
                 std::vector<int>& fares) const;
    std::vector<int> matching(const std::vector<GtfsFareBook::Rule>& rules, int origin,
                              int destination) const;

    std::shared_ptr<const GtfsFareBook> m_book;
    const GtfsFareBook::RouteRules* m_rules;
};
