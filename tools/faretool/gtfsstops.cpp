/*
 * Loads stops.txt into a list with an index by id, links each stop to its parent by list position,
 * and picks the stop whose name should stand for a platform.
 */
#include "faretool/gtfsstops.h"

#include "faretool/gtfsfeed.h"

#include <QRegularExpression>

GtfsStops::GtfsStops(GtfsFeed& feed) {
    const std::unique_ptr<GtfsRows> rows = feed.requireRows(QStringLiteral("stops.txt"));
    const int idColumn = rows->requireColumn(u"stop_id");
    const int nameColumn = rows->requireColumn(u"stop_name");
    const int zoneColumn = rows->column(u"zone_id");
    const int parentColumn = rows->column(u"parent_station");
    std::vector<std::string> parents;
    while (rows->next()) {
        const std::string id(byteKey(rows->bytes(idColumn)));
        // emplace leaves an existing entry alone, so a repeated id keeps its first position while
        // its data is replaced there.
        const auto [at, added] = m_index.emplace(id, int(m_stops.size()));
        GtfsStop stop{QString::fromStdString(id), rows->value(nameColumn), rows->value(zoneColumn)};
        // A stop given twice: its last row counts, as a lookup by id would find it.
        if (added) {
            m_stops.push_back(std::move(stop));
            parents.emplace_back(byteKey(rows->bytes(parentColumn)));
        } else {
            m_stops[size_t(at->second)] = std::move(stop);
            parents[size_t(at->second)] = std::string(byteKey(rows->bytes(parentColumn)));
        }
    }
    // Parents are resolved only after the last row because a stop may come before its parent in
    // the file. An id that no row has gives -1.
    for (size_t s = 0; s < m_stops.size(); ++s)
        if (!parents[s].empty()) m_stops[s].parent = find(parents[s]);
}

int GtfsStops::find(std::string_view id) const {
    const auto found = m_index.find(id);
    return found == m_index.end() ? -1 : found->second;
}

bool GtfsStops::namesAPlatform(const QString& name) {
    // The leading \S demands something before the platform part, so "のりば" alone does not match but
    // "駅前3番のりば" does. A bare 番 needs a number or letter before it, which keeps "交番" out, and the
    // pattern must reach the end of the name.
    static const QRegularExpression platform(
        QStringLiteral("\\S[\\s　]*[（(]?[\\s　]*(?:"
                       "(?:[0-9０-９]+|[A-Za-zＡ-Ｚａ-ｚ]|[一二三四五六七八九十]+)?[\\s　]*"
                       "(?:番?(?:のりば|乗り場|乗場|のり場)|ホーム|番線)"
                       "|(?:[0-9０-９]+|[A-Za-zＡ-Ｚａ-ｚ])[\\s　]*番"
                       ")[\\s　]*[）)]?$"));
    return platform.match(name).hasMatch();
}

// The index must be a valid position, not the -1 of a failed find(). Goes up one level at most,
// and stays at the stop itself when the parent's name is blank.
int GtfsStops::nameStop(int index, bool keepPlatforms) const {
    const GtfsStop& stop = m_stops[size_t(index)];
    if (keepPlatforms || stop.parent < 0 || m_stops[size_t(stop.parent)].name.trimmed().isEmpty())
        return index;
    return namesAPlatform(stop.name) ? stop.parent : index;
}
