/*
 * Works out what a ride between two fare zones costs on one route of a GTFS feed. GtfsFareBook
 * turns fare ids and zone names into small numbers and keeps the rules by route, with those that
 * name no route held apart; GtfsFares looks at one route of a book and falls back on the latter.
 * The order matters: the book is built from the fare attributes, then read() takes in the rules
 * and sorts them, and only then may a GtfsFares be made. It points into the book's storage, which
 * a further read could move, and shares ownership of the book to keep it alive.
 */
#include "faretool/gtfsfares.h"

#include "faretool/gtfserror.h"
#include "faretool/toolinput.h"

#include <algorithm>
#include <cmath>

namespace {

// A fare's price in yen, or nothing with the reason in `why`.
std::optional<int> yen(const QString& price, const QString& currency, QString& why) {
    // The currency is compared without regard to case, so "jpy" passes, while an empty currency is
    // refused with a wording of its own.
    if (currency.compare(QLatin1String("JPY"), Qt::CaseInsensitive) != 0) {
        why = QStringLiteral("it is in %1, not JPY")
                  .arg(currency.isEmpty() ? QStringLiteral("no currency") : quotedField(currency));
        return std::nullopt;
    }
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    // "170" and "170.00" both give 170; "170.5", "-10" and "40000" are refused, the last because
    // it exceeds 32767. Not-a-number is refused as well, since it differs from its own floor.
    if (!ok || value != std::floor(value) || value < 0 || value > INT16_MAX) {
        why = QStringLiteral("its price \"%1\" is not a whole number of yen from 0 to %2")
                  .arg(quotedField(price), QString::number(INT16_MAX));
        return std::nullopt;
    }
    return int(value);
}

// What a fare id says of its riders: 2 a child's fare, 1 an adult's or a class, 0 nothing.
char riderClass(const QString& id) {
    static const QRegularExpression child(
        QStringLiteral("child|kid|infant|小児|子供|子ども|こども|小人|幼児"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(
        QStringLiteral("adult|大人|おとな|[0-9０-９一二三]等|特等|1st|2nd|3rd|first|second|third|"
                       "economy|business|class|grade|グリーン|席"),
        QRegularExpression::CaseInsensitiveOption);
    // The child words are tried first because an id can match both patterns: "child_1st" is a
    // child's fare, not a class. Either pattern may match anywhere in the id, so "adult_170" gives
    // 1 and "F170" gives 0.
    if (child.match(id).hasMatch()) return 2;
    return named.match(id).hasMatch() ? 1 : 0;
}

QString text(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

}  // namespace

GtfsFareBook::GtfsFareBook(const GtfsTable& attributes, const QString& farePattern)
    : m_pattern(farePattern) {
    if (!m_pattern.isEmpty()) {
        // * any run of characters, ? one, the rest as it stands; a fare id is no path, so *
        // runs over a slash too.
        QString expression;
        for (const QChar c : m_pattern)
            expression += c == u'*'   ? QStringLiteral(".*")
                          : c == u'?' ? QStringLiteral(".")
                                      : QRegularExpression::escape(QString(c));
        // Anchoring makes the pattern cover the whole id: "adult?" takes "adult1" but neither
        // "adult12" nor "xadult1".
        m_patternExpression.setPattern(QRegularExpression::anchoredPattern(expression));
    }
    const int idColumn = attributes.requireColumn(u"fare_id");
    const int priceColumn = attributes.requireColumn(u"price");
    const int currencyColumn = attributes.requireColumn(u"currency_type");
    for (qsizetype r = 0; r < attributes.rowCount(); ++r) {
        const QString id = attributes.value(r, idColumn);
        QString why;
        std::optional<int> price =
            yen(attributes.value(r, priceColumn), attributes.value(r, currencyColumn), why);
        const std::string key = id.toStdString();
        // A new fare gets the next index, which is shared by the four lists filled below, so they
        // must grow together. Indexes follow the order of fare_attributes.txt, on which fare()
        // relies to settle equal prices. An unusable price is stored too, with its reason, so that
        // add() can tell it from a fare that has no row.
        auto [at, added] = m_fareOf.emplace(key, int(m_fareIds.size()));
        if (added) {
            m_fareIds.push_back(id);
            m_prices.push_back(price);
            m_unusable.push_back(why);
            m_classes.push_back(riderClass(id));
        } else {
            // A fare given twice: its last row counts, as a lookup by id would find it.
            m_prices[size_t(at->second)] = price;
            m_unusable[size_t(at->second)] = why;
        }
    }
}

// A new zone's number is the length of m_zoneNames before it is added. The number 0 stands for the
// empty name, so that list must already hold an entry for it, after which the first named zone
// becomes 1.
int GtfsFareBook::internZone(QByteArrayView name) {
    if (name.isEmpty()) return 0;
    if (const auto found = m_zoneOf.find(byteKey(name)); found != m_zoneOf.end())
        return found->second;
    m_zoneOf.emplace(std::string(byteKey(name)), int(m_zoneNames.size()));
    m_zoneNames.push_back(text(name));
    return int(m_zoneNames.size()) - 1;
}

// Looks up without adding: 0 for the empty name, -1 for a zone that no kept rule names. matching()
// treats the two differently.
int GtfsFareBook::zone(const QString& name) const {
    if (name.isEmpty()) return 0;
    const auto found = m_zoneOf.find(name.toStdString());
    return found == m_zoneOf.end() ? -1 : found->second;
}

// Makes room on demand: route 3 in an empty list grows it to four entries. Growing can move the
// entries, so a reference from here must not be kept across another call.
GtfsFareBook::RouteRules& GtfsFareBook::into(int route) {
    if (route == kAnyRoute) return m_anyRoute;
    if (size_t(route) >= m_routes.size()) m_routes.resize(size_t(route) + 1);
    return m_routes[size_t(route)];
}

// A route beyond the list had nothing recorded; it gets a shared empty entry, static so that a
// caller may keep its address.
const GtfsFareBook::RouteRules& GtfsFareBook::route(int route) const {
    static const RouteRules none;
    if (route == kAnyRoute) return m_anyRoute;
    return size_t(route) < m_routes.size() ? m_routes[size_t(route)] : none;
}

// Sorts one row into the place it belongs, and the first test that applies decides. A route that
// is unknown or not wanted is dropped without trace, while a row with no route id is kept whatever
// wanted says.
void GtfsFareBook::add(const Columns& c, const std::function<QByteArrayView(int)>& field,
                       const ByteKeyMap<int>& routeOf, const std::vector<bool>& wanted) {
    const QByteArrayView routeId = field(c.route);
    int route = kAnyRoute;
    if (!routeId.isEmpty()) {
        const auto found = routeOf.find(byteKey(routeId));
        if (found == routeOf.end()) return;
        route = found->second;
        if (size_t(route) >= wanted.size() || !wanted[size_t(route)]) return;
    }
    // A rule with contains_id is only counted; it never takes part in finding a price.
    if (!field(c.contains).isEmpty()) {
        ++into(route).containsRules;
        return;
    }
    const QByteArrayView fareId = field(c.fare);
    // The pattern comes before the price lookup, so a fare it excludes is not also reported as
    // having no usable price.
    if (!m_pattern.isEmpty() && !m_patternExpression.match(text(fareId)).hasMatch()) {
        ++into(route).leftOutByPattern;
        return;
    }
    const auto fare = m_fareOf.find(byteKey(fareId));
    if (fare == m_fareOf.end()) {
        RouteRules& rules = into(route);
        const QString id = text(fareId);
        if (!rules.missingFares.contains(id)) rules.missingFares << id;
        return;
    }
    if (!m_prices[size_t(fare->second)]) {
        into(route).unusableFares.push_back(fare->second);
        return;
    }
    // Only rules whose fare has a price get this far, which is what lets fare() dereference prices
    // without a test.
    into(route).rules.push_back(
        {internZone(field(c.origin)), internZone(field(c.destination)), fare->second});
}

// Must run after the last add(): collect() searches by halves and needs the rules sorted. Sorting
// also brings equal entries together, which unique needs to remove them all. Two rules count as
// equal when neither is less than the other, so fares that differ for one pair of zones are all
// kept.
void GtfsFareBook::finish() {
    const auto tidy = [](RouteRules& r) {
        std::sort(r.rules.begin(), r.rules.end());
        r.rules.erase(
            std::unique(r.rules.begin(), r.rules.end(),
                        [](const Rule& a, const Rule& b) { return !(a < b) && !(b < a); }),
            r.rules.end());
        std::sort(r.unusableFares.begin(), r.unusableFares.end());
        r.unusableFares.erase(std::unique(r.unusableFares.begin(), r.unusableFares.end()),
                              r.unusableFares.end());
    };
    for (RouteRules& r : m_routes) tidy(r);
    tidy(m_anyRoute);
}

void GtfsFareBook::read(GtfsRows& rules, const ByteKeyMap<int>& routeOf,
                        const std::vector<bool>& wanted,
                        const std::function<void(qint64 rows)>& progress) {
    const Columns c{rules.requireColumn(u"fare_id"), rules.column(u"route_id"),
                    rules.column(u"origin_id"), rules.column(u"destination_id"),
                    rules.column(u"contains_id")};
    const auto field = [&](int column) { return rules.bytes(column); };
    while (rules.next()) {
        add(c, field, routeOf, wanted);
        // The callback may be empty; otherwise it is called whenever the row number is a multiple
        // of 1048576.
        if (progress && rules.row() % (1 << 20) == 0) progress(rules.row());
    }
    finish();
}

void GtfsFareBook::read(const GtfsTable& rules, const ByteKeyMap<int>& routeOf,
                        const std::vector<bool>& wanted) {
    const Columns c{rules.requireColumn(u"fare_id"), rules.column(u"route_id"),
                    rules.column(u"origin_id"), rules.column(u"destination_id"),
                    rules.column(u"contains_id")};
    for (qsizetype r = 0; r < rules.rowCount(); ++r) {
        // add() holds the view of the fare id while it asks for the zones, so each column needs a
        // buffer of its own; with a single one, the next field would overwrite bytes still in use.
        std::vector<QByteArray> fields(5);
        const auto field = [&](int column) -> QByteArrayView {
            // An optional column that the table lacks reads as empty, so without route_id each
            // rule applies to any route.
            if (column < 0) return {};
            QByteArray& held = column == c.fare          ? fields[0]
                               : column == c.route       ? fields[1]
                               : column == c.origin      ? fields[2]
                               : column == c.destination ? fields[3]
                                                         : fields[4];
            held = rules.value(r, column).toUtf8();
            return held;
        };
        add(c, field, routeOf, wanted);
    }
    finish();
}

// The parameter has been moved from by the time the rules are looked up, hence m_book in the
// second initialiser. m_book must therefore stay declared before m_rules.
GtfsFares::GtfsFares(std::shared_ptr<const GtfsFareBook> book, int route)
    : m_book(std::move(book)), m_rules(&m_book->route(route)) {}

// Builds a book for a single route, numbered 0; add() drops the rows of other routes. The pointer
// to the rules is taken after read(), which may move them.
GtfsFares::GtfsFares(const GtfsTable& rules, const GtfsTable& attributes, const QString& routeId) {
    auto book = std::make_shared<GtfsFareBook>(attributes);
    ByteKeyMap<int> routeOf;
    routeOf.emplace(routeId.toStdString(), 0);
    book->read(rules, routeOf, {true});
    m_book = std::move(book);
    m_rules = &m_book->route(0);
}

// Chooses between the two lists as a whole, whereas fare() falls back separately for each pair of
// zones.
const std::vector<GtfsFareBook::Rule>& GtfsFares::rules() const {
    return m_rules->rules.empty() ? m_book->route(GtfsFareBook::kAnyRoute).rules : m_rules->rules;
}

QSet<QString> GtfsFares::zonesNamed() const {
    QSet<QString> zones;
    for (const GtfsFareBook::RouteRules* r : {m_rules, &m_book->route(GtfsFareBook::kAnyRoute)})
        for (const GtfsFareBook::Rule& rule : r->rules)
            for (const int zone : {rule.origin, rule.destination})
                if (zone > 0) zones.insert(m_book->zoneName(zone));
    return zones;
}

// One fare can be noted both for the route and for any route, so equal lines are left out.
QStringList GtfsFares::unusableFares() const {
    QStringList lines;
    for (const GtfsFareBook::RouteRules* r : {m_rules, &m_book->route(GtfsFareBook::kAnyRoute)}) {
        for (const int fare : r->unusableFares) {
            const QString line =
                QStringLiteral("fare %1: %2").arg(m_book->fareId(fare), m_book->unusable(fare));
            if (!lines.contains(line)) lines << line;
        }
        for (const QString& id : r->missingFares) {
            const QString line =
                QStringLiteral("fare %1: fare_attributes.txt has no price for it").arg(id);
            if (!lines.contains(line)) lines << line;
        }
    }
    return lines;
}

void GtfsFares::collect(const std::vector<GtfsFareBook::Rule>& rules, int origin, int destination,
                        std::vector<int>& fares) const {
    // INT32_MIN comes before any fare index, so the search lands on the first rule of the pair.
    // With rules (1,2,0), (1,2,4), (1,3,1), asking for 1 and 2 collects fares 0 and 4 and stops at
    // the third.
    const GtfsFareBook::Rule low{origin, destination, INT32_MIN};
    for (auto at = std::lower_bound(rules.begin(), rules.end(), low);
         at != rules.end() && at->origin == origin && at->destination == destination; ++at)
        fares.push_back(at->fare);
}

std::vector<int> GtfsFares::matching(const std::vector<GtfsFareBook::Rule>& rules, int origin,
                                     int destination) const {
    std::vector<int> fares;
    // A zone no rule names matches only the rules for any zone; the empty zone is the key of
    // those rules, so each key is asked once.
    if (origin >= 0 && destination >= 0) collect(rules, origin, destination, fares);
    // Zones 3 and 5 ask for (3,5), (3,0), (0,5) and (0,0); an unknown origin, -1, with 5 asks for
    // just the last two. The results are joined, so an exact rule does not displace a general one.
    if (origin >= 0 && destination != 0) collect(rules, origin, 0, fares);
    if (origin != 0 && destination >= 0) collect(rules, 0, destination, fares);
    if (origin != 0 && destination != 0) collect(rules, 0, 0, fares);
    std::sort(fares.begin(), fares.end());
    fares.erase(std::unique(fares.begin(), fares.end()), fares.end());
    return fares;
}

GtfsFares::Fare GtfsFares::fare(const QString& originZone, const QString& destinationZone) const {
    return fare(zone(originZone), zone(destinationZone));
}

GtfsFares::Fare GtfsFares::fare(int originZone, int destinationZone) const {
    std::vector<int> fares = matching(m_rules->rules, originZone, destinationZone);
    if (fares.empty())
        fares = matching(m_book->route(GtfsFareBook::kAnyRoute).rules, originZone, destinationZone);
    Fare result;
    const GtfsFareBook& book = *m_book;
    // Fares are set aside only if every one of them names a class; a single id that says nothing
    // leaves the whole list as it is.
    if (fares.size() > 1 &&
        std::all_of(fares.begin(), fares.end(), [&](int f) { return book.namesAClass(f); })) {
        result.byClass = true;
        // Children's fares go only where nothing else is left.
        const auto adults = std::stable_partition(fares.begin(), fares.end(),
                                                  [&](int f) { return !book.forChildren(f); });
        // The children's fares now start at adults. If that is the beginning there are no others,
        // and they stay. Otherwise they are copied to leftOut before the erase that makes them
        // invalid here.
        if (adults != fares.begin()) {
            result.leftOut.assign(adults, fares.end());
            fares.erase(adults, fares.end());
        }
    }
    // The lowest price first; of one price, the fare that comes first in fare_attributes.txt.
    std::sort(fares.begin(), fares.end(), [&](int a, int b) {
        return std::pair(*book.price(a), a) < std::pair(*book.price(b), b);
    });
    // With fares 0, 1 and 2 at 200, 170 and 170 yen the order is 1, 2, 0, so fare becomes 1 and
    // prices 170, 200. Comparing with the last price is enough as they are sorted. If nothing
    // matched, prices stays empty.
    for (const int f : fares) {
        const int price = *book.price(f);
        if (result.prices.empty()) result.fare = f;
        if (result.prices.empty() || result.prices.back() != price) result.prices.push_back(price);
    }
    return result;
}
