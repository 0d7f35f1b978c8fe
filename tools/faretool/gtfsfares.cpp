#include "faretool/gtfsfares.h"

#include "faretool/toolinput.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A fare's price in yen, or nothing with the reason in `why`.
std::optional<int> yen(const QString& price, const QString& currency, QString& why) {
    if (currency.compare(QLatin1String("JPY"), Qt::CaseInsensitive) != 0) {
        why = QStringLiteral("it is in %1, not JPY")
                  .arg(currency.isEmpty() ? QStringLiteral("no currency") : quotedField(currency));
        return std::nullopt;
    }
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    if (!ok || value != std::floor(value) || value < 0 || value > INT16_MAX) {
        why = QStringLiteral("its price \"%1\" is not a whole number of yen from 0 to %2")
                  .arg(quotedField(price), QString::number(INT16_MAX));
        return std::nullopt;
    }
    return int(value);
}

}  // namespace

GtfsFares::GtfsFares(const GtfsTable& rules, const GtfsTable& attributes, const QString& routeId) {
    const int idColumn = attributes.requireColumn(u"fare_id");
    const int priceColumn = attributes.requireColumn(u"price");
    const int currencyColumn = attributes.requireColumn(u"currency_type");
    QHash<QString, std::optional<int>> prices;
    for (qsizetype r = 0; r < attributes.rowCount(); ++r) {
        const QString id = attributes.value(r, idColumn);
        QString why;
        prices[id] =
            yen(attributes.value(r, priceColumn), attributes.value(r, currencyColumn), why);
        if (!why.isEmpty()) m_unusableFares << QStringLiteral("fare %1: %2").arg(id, why);
    }

    const int fareColumn = rules.requireColumn(u"fare_id");
    const int routeColumn = rules.column(u"route_id");
    const int originColumn = rules.column(u"origin_id");
    const int destinationColumn = rules.column(u"destination_id");
    const int containsColumn = rules.column(u"contains_id");
    QSet<QString> missing;
    for (qsizetype r = 0; r < rules.rowCount(); ++r) {
        const QString route = rules.value(r, routeColumn);
        if (!route.isEmpty() && route != routeId) continue;
        if (!rules.value(r, containsColumn).isEmpty()) {
            ++m_containsRules;
            continue;
        }
        const QString id = rules.value(r, fareColumn);
        const auto price = prices.constFind(id);
        if (price == prices.cend()) {
            if (!missing.contains(id))
                m_unusableFares
                    << QStringLiteral("fare %1: fare_attributes.txt has no price for it").arg(id);
            missing.insert(id);
            continue;
        }
        if (!*price) continue;
        Rules& into = route.isEmpty() ? m_anyRouteRules : m_routeRules;
        const Zones zones{rules.value(r, originColumn), rules.value(r, destinationColumn)};
        into[zones].push_back(**price);
        for (const QString& zone : {zones.first, zones.second})
            if (!zone.isEmpty()) m_zonesNamed.insert(zone);
    }
}

void GtfsFares::collect(const Rules& rules, const Zones& key, std::vector<int>& prices) {
    const auto found = rules.constFind(key);
    if (found != rules.cend()) prices.insert(prices.end(), found->begin(), found->end());
}

std::vector<int> GtfsFares::matching(const Rules& rules, const QString& origin,
                                     const QString& destination) {
    std::vector<int> prices;
    collect(rules, {origin, destination}, prices);
    // Each key once: a stop without a zone has the empty zone, the key of rules for any zone.
    if (!destination.isEmpty()) collect(rules, {origin, QString()}, prices);
    if (!origin.isEmpty()) collect(rules, {QString(), destination}, prices);
    if (!origin.isEmpty() && !destination.isEmpty()) collect(rules, {QString(), QString()}, prices);
    std::sort(prices.begin(), prices.end());
    prices.erase(std::unique(prices.begin(), prices.end()), prices.end());
    return prices;
}

GtfsFares::Fare GtfsFares::fare(const QString& originZone, const QString& destinationZone) const {
    std::vector<int> prices = matching(m_routeRules, originZone, destinationZone);
    if (prices.empty()) prices = matching(m_anyRouteRules, originZone, destinationZone);
    return {std::move(prices)};
}
