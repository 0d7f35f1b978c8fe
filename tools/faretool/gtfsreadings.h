#pragma once
// Readings in kana (language ja-Hrkt) of a feed's texts, from translations.txt in either of
// its two layouts, told apart by the header:
//   the older one of GTFS-JP, keyed by the Japanese text itself
//     trans_id,lang,translation
//     工大,ja-Hrkt,こうだい
//   and the newer one of GTFS, keyed by table, field and record id, or by the field's value
//     table_name,field_name,language,translation,record_id,record_sub_id,field_value
//     stops,stop_name,ja-Hrkt,こうだい,0391_A,,
// In the newer layout a reading for the record wins over one for the text. Other languages
// and a feed without the file give no reading. A reading is cut before a bracket, ( or （,
// as the speech says one reading: "コクブ(コクフ)" reads コクブ, "(キュウドウ)" gives none.
#include "faretool/gtfstable.h"

#include <QHash>
#include <QString>

#include <map>
#include <tuple>

class GtfsReadings final {
public:
    // translations: nullptr when the feed has none. Throws GtfsError for a header of neither
    // layout.
    explicit GtfsReadings(const GtfsTable* translations);

    // The reading of `text`, the value of `field` in `table` for the record `recordId`, or
    // the empty text when the feed gives none.
    QString reading(const QString& table, const QString& field, const QString& recordId,
                    const QString& text) const;

private:
    using Key = std::tuple<QString, QString, QString>;  // table, field, record id or text

    QHash<QString, QString> m_byText;       // older layout
    std::map<Key, QString> m_byRecord;      // newer layout
    std::map<Key, QString> m_byFieldValue;  // newer layout
};
