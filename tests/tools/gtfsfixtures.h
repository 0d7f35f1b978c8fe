#pragma once
// Small GTFS-JP feeds for the import tests, made file by file so each test sees what it reads.
//
// smallFeed(): two routes over five stops S1..S5, each stop in its own zone Z1..Z5.
//   route R1 "1 汐風線": trip T1 calls at S1..S5 (its stop_times out of order, sequences 10..50);
//                        the shorter trip T1b at S1..S3
//   route R2 "港線":     trip T2 calls at S3, S2, S1
// fare rules of R1 (F170 170, F200 200, F250 250, F300 300 yen):
//   Z1→Z2 170  Z1→Z3 200  Z2→Z3 170  Z3→Z4 170 and 200  Z1→Z5 300  Z2→Z5 250  Z3→Z5 200
//   Z4→Z5 only in dollars (FUSD), so no fare; Z2→Z4 none at all; and one contains_id rule
// rules without a route: Z1→Z4 250, Z1→Z2 300 (R1 has its own); of R2: Z1→Z2 999.
// S3 is named "市役所, 北口" (quoted in stops.txt), S4 "€ショップ前" (a character code page 932
// lacks), S5 a name of 44 bytes; stops.txt has a byte-order mark and CR LF line ends.
// translations.txt (older layout) reads 本町 ほんまち and 市役所, 北口 しやくしょきたぐち.
//
// lineFeed(n): one route L, one trip calling at n stops P1..Pn, all in zone Z, and one rule
// without route or zones: any ride 170 yen.
#include <QByteArray>
#include <QString>

#include <QList>

#include <map>
#include <vector>

using FeedFiles = std::map<QString, QByteArray>;

FeedFiles smallFeed();
FeedFiles lineFeed(int stops);

// A route Q over the stops given as "id,name,zone", one trip QT calling at them in order, and
// the fare rules given as "fare_id,origin,destination" of route Q with the prices of
// `attributes` ("fare_id,price").
FeedFiles routeFeed(const QList<QByteArray>& stops, const QList<QByteArray>& rules,
                    const QList<QByteArray>& attributes, const QByteArray& headsign = {});

// A route S of fare sections, sectionSizes[s] stops in section s + 1 (zone Zs), and a last stop
// in a section of its own where nobody boards (pickup_type 1), one trip ST calling at them in
// order: stops P1, P2, …, named 停留所1, 停留所2, …. A ride from section a to section b costs
// 170 + 30 (b - a) yen, 170 within a section, so the stops of one section have the same fare
// to every later stop.
FeedFiles sectionFeed(const std::vector<int>& sectionSizes);

// translations.txt of smallFeed() in the newer layout, one reading keyed by record id and one
// by field value, with a reading by value for S2 that its reading by record outranks.
QByteArray newerTranslations();

void writeFeedFolder(const QString& folder, const FeedFiles& files);
// Members named as the map names them, "sub/stops.txt" in a subfolder.
void writeFeedZip(const QString& path, const FeedFiles& files);
