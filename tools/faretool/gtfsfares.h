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
// Left out, and counted for the report: rules with a contains_id (zones passed through), and
// fares that are not a whole number of yen (currency_type JPY) that 16 bits hold or that
// fare_attributes.txt lacks. Rules of other routes play no part; nor do transfers or rider
// categories.
#include "faretool/gtfstable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class GtfsFares final {
public:
    struct Fare {
        std::vector<int> prices;  // every price that applies, lowest first; empty when none
        bool found() const { return !prices.empty(); }
        int price() const { return prices.front(); }
    };

    GtfsFares(const GtfsTable& rules, const GtfsTable& attributes, const QString& routeId);

    Fare fare(const QString& originZone, const QString& destinationZone) const;

    int containsRules() const { return m_containsRules; }
    // The zones the rules that play a part name as origin or destination.
    const QSet<QString>& zonesNamed() const { return m_zonesNamed; }
    // One line per fare_id left out, saying why; each once.
    const QStringList& unusableFares() const { return m_unusableFares; }

private:
    using Zones = std::pair<QString, QString>;  // origin, destination; empty matches any
    using Rules = QHash<Zones, std::vector<int>>;

    static void collect(const Rules& rules, const Zones& key, std::vector<int>& prices);
    static std::vector<int> matching(const Rules& rules, const QString& origin,
                                     const QString& destination);

    Rules m_routeRules;
    Rules m_anyRouteRules;
    int m_containsRules = 0;
    QStringList m_unusableFares;
    QSet<QString> m_zonesNamed;
};
