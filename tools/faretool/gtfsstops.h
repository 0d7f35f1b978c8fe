#pragma once
// The stops of a GTFS feed (stops.txt), read once row by row and looked up by id.
//
// A stop that is a platform of a station, its name the station's with the platform after it,
// is named by its station where a rider reads or hears it, as the strip and the announcements
// name the place and not the pole:
//   0012_1,室蘭駅前１番のりば,…,parent_station 0012   and   0012,室蘭駅前,…,location_type 1
//   nameStop(platform) is the station: the strip shows 室蘭駅前
// A platform's name is a name that ends in のりば, 乗り場, 乗場, ホーム or 番線, with or without a
// number before it, or in a number and 番 ("…１番のりば", "…(A乗り場)", "… 3番").
#include "faretool/bytekeys.h"

#include <QString>

#include <vector>

class GtfsFeed;

struct GtfsStop {
    QString id;
    QString name;
    QString zone;
    int parent = -1;  // the station, where parent_station names one stops.txt has
};

class GtfsStops final {
public:
    // Reads stops.txt; throws GtfsError when the feed lacks it or it cannot be read.
    explicit GtfsStops(GtfsFeed& feed);

    int size() const { return int(m_stops.size()); }
    const GtfsStop& operator[](int index) const { return m_stops[size_t(index)]; }
    // The stop's index, or -1 when stops.txt lacks it.
    int find(std::string_view id) const;
    // The stop whose name names `index` for riders: its station where its name is a
    // platform's, else itself. keepPlatforms: always itself.
    int nameStop(int index, bool keepPlatforms) const;

    // Whether `name` ends in a platform and has something before it.
    static bool namesAPlatform(const QString& name);

private:
    std::vector<GtfsStop> m_stops;
    ByteKeyMap<int> m_index;
};
