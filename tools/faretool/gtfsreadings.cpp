/*
 * Builds lookup maps of kana readings from a feed's translations table and answers queries from
 * them. The constructor tells the layout by the header and fills either the map keyed by text or
 * the two maps keyed by table and field, so lookups need not know which layout was read. Readings
 * are stored as given and cut at a bracket only when asked for.
 */
#include "faretool/gtfsreadings.h"

#include "faretool/gtfserror.h"

#include <algorithm>

namespace {

// Some feeds add an alternative or a qualifier in brackets, "コクブ(コクフ)": the speech says
// the part before it. A reading that is nothing but a bracket is no reading.
QString oneReading(const QString& reading) {
    // Starts at the full length so that a reading without a bracket stays whole; the minimum picks
    // whichever bracket kind comes first. "コクブ(コクフ)" has its bracket at 3, so left(3) gives コクブ.
    qsizetype bracket = reading.size();
    for (const QChar open : {u'(', u'（'})
        if (const qsizetype at = reading.indexOf(open); at >= 0) bracket = std::min(bracket, at);
    return reading.left(bracket).trimmed();
}

bool isKana(const QString& language) {
    return language.compare(QLatin1String("ja-Hrkt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

GtfsReadings::GtfsReadings(const GtfsTable* translations) {
    if (!translations) return;
    const GtfsTable& t = *translations;
    // trans_id decides first: a header with it is read as the older layout even if it also names
    // table_name.
    if (t.column(u"trans_id") >= 0) {
        const int text = t.column(u"trans_id");
        const int language = t.requireColumn(u"lang");
        const int translation = t.requireColumn(u"translation");
        for (qsizetype r = 0; r < t.rowCount(); ++r)
            if (isKana(t.value(r, language)))
                m_byText.insert(t.value(r, text), t.value(r, translation));
        return;
    }
    if (t.column(u"table_name") < 0)
        throw GtfsError(QStringLiteral("%1: the header is of neither translations layout "
                                       "(trans_id,lang,translation or table_name,field_name,…)")
                            .arg(t.fileName()));
    const int table = t.column(u"table_name");
    const int field = t.requireColumn(u"field_name");
    const int language = t.requireColumn(u"language");
    const int translation = t.requireColumn(u"translation");
    const int recordId = t.column(u"record_id");
    const int fieldValue = t.column(u"field_value");
    for (qsizetype r = 0; r < t.rowCount(); ++r) {
        if (!isKana(t.value(r, language))) continue;
        const QString record = t.value(r, recordId);
        const QString value = t.value(r, fieldValue);
        // A row lands in one map at most: with a record id its field_value is ignored, with
        // neither it is dropped. A repeated key keeps its last row's reading.
        if (!record.isEmpty())
            m_byRecord[{t.value(r, table), t.value(r, field), record}] = t.value(r, translation);
        else if (!value.isEmpty())
            m_byFieldValue[{t.value(r, table), t.value(r, field), value}] = t.value(r, translation);
    }
}

QString GtfsReadings::reading(const QString& table, const QString& field, const QString& recordId,
                              const QString& text) const {
    // The first entry found ends the lookup even if its reading is cut to nothing, so a record's
    // "(キュウドウ)" gives the empty text and not the reading of the text.
    if (const auto found = m_byRecord.find({table, field, recordId}); found != m_byRecord.end())
        return oneReading(found->second);
    if (const auto found = m_byFieldValue.find({table, field, text}); found != m_byFieldValue.end())
        return oneReading(found->second);
    return oneReading(m_byText.value(text));
}
