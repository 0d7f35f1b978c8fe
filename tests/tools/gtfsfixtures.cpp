/*
 * Builds small GTFS feeds in memory, as maps from member name to bytes, and writes such a map out
 * as a folder or as a zip. A builder returns a map of its own, so a test can change or add files
 * before it hands the map to a writer. The feeds differ in column order and in the columns they
 * leave out, so a reader has to go by the header. The writers check with ASSERT, which ends the
 * writer but not the test that called it.
 */
#include "gtfsfixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

FeedFiles smallFeed() {
    FeedFiles f;
    f["agency.txt"] =
        "agency_id,agency_name,agency_url,agency_timezone\n"
        "A,汐風交通,https://example.invalid/,Asia/Tokyo\n";
    f["routes.txt"] =
        "route_id,agency_id,route_short_name,route_long_name,route_type\n"
        "R1,A,1,汐風線,3\n"
        "R2,A,,港線,3\n";
    // T1b, the shorter trip of R1, stands before T1, so a reader that took a route's first trip
    // for its longest would get 3 stops instead of 5.
    f["trips.txt"] =
        "route_id,service_id,trip_id\n"
        "R1,weekday,T1b\n"
        "R1,weekday,T1\n"
        "R2,weekday,T2\n";
    // The byte-order mark can run straight into stop_id because s is no hex digit; a first column
    // starting with a to f would be swallowed by the \xBF escape.
    f["stops.txt"] =
        "\xEF\xBB\xBFstop_id,stop_name,stop_lat,stop_lon,zone_id\r\n"
        "S1,汐風駅前,42.0,141.0,Z1\r\n"
        "S2,本町,42.0,141.0,Z2\r\n"
        "S3,\"市役所, 北口\",42.0,141.0,Z3\r\n"
        "S4,€ショップ前,42.0,141.0,Z4\r\n"
        "S5,汐風ニュータウン第二団地中央公園前バスのりば,42.0,141.0,Z5\r\n";
    // Columns in an order of their own, rows out of stop order.
    f["stop_times.txt"] =
        "stop_sequence,trip_id,stop_id,arrival_time,departure_time\n"
        "30,T1,S3,08:04:00,08:04:00\n"
        "10,T1,S1,08:00:00,08:00:00\n"
        "50,T1,S5,08:08:00,08:08:00\n"
        "20,T1,S2,08:02:00,08:02:00\n"
        "40,T1,S4,08:06:00,08:06:00\n"
        "1,T1b,S1,09:00:00,09:00:00\n"
        "2,T1b,S2,09:02:00,09:02:00\n"
        "3,T1b,S3,09:04:00,09:04:00\n"
        "1,T2,S3,10:00:00,10:00:00\n"
        "2,T2,S2,10:02:00,10:02:00\n"
        "3,T2,S1,10:04:00,10:04:00\n";
    f["fare_attributes.txt"] =
        "fare_id,price,currency_type,payment_method,transfers\n"
        "F170,170,JPY,0,0\n"
        "F200,200,JPY,0,0\n"
        "F250,250,JPY,0,0\n"
        "F300,300,JPY,0,0\n"
        "F999,999,JPY,0,0\n"
        "FUSD,2,USD,0,0\n";
    // The F999 rule with Z9 has neither origin nor destination. Read without its contains_id it
    // would fit every ride of R1 and put 999 yen on Z2→Z4, which must stay without a fare.
    f["fare_rules.txt"] =
        "fare_id,route_id,origin_id,destination_id,contains_id\n"
        "F170,R1,Z1,Z2,\n"
        "F200,R1,Z1,Z3,\n"
        "F170,R1,Z2,Z3,\n"
        "F170,R1,Z3,Z4,\n"
        "F200,R1,Z3,Z4,\n"
        "F300,R1,Z1,Z5,\n"
        "F250,R1,Z2,Z5,\n"
        "F200,R1,Z3,Z5,\n"
        "FUSD,R1,Z4,Z5,\n"
        "F999,R1,,,Z9\n"
        "F250,,Z1,Z4,\n"
        "F300,,Z1,Z2,\n"
        "F999,R2,Z1,Z2,\n";
    // The ja row gives the name itself, so the reading has to be picked by ja-Hrkt and not by the
    // first row for 本町. S4 and S5 have no row and are spoken by name.
    f["translations.txt"] =
        "trans_id,lang,translation\n"
        "本町,ja,本町\n"
        "本町,ja-Hrkt,ほんまち\n"
        "本町,en,Honmachi\n"
        "\"市役所, 北口\",ja-Hrkt,しやくしょきたぐち\n";
    return f;
}

QByteArray newerTranslations() {
    // The last row writes the language as ja-hrkt, so the tag has to be matched without regard to
    // case.
    return "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
           "stops,stop_name,ja-Hrkt,ほんちょう,,,本町\n"
           "stops,stop_name,ja-Hrkt,ほんまち,S2,,\n"
           "stops,stop_name,en,Honmachi,S2,,\n"
           "stops,stop_name,ja-hrkt,しやくしょきたぐち,,,\"市役所, 北口\"\n";
}

// With n stops there are n(n-1)/2 rides, all at one price, so a test can reach the size limits of
// the fare table without any fare being missing.
FeedFiles lineFeed(int stops) {
    FeedFiles f;
    f["routes.txt"] = "route_id,route_long_name\nL,長い線\n";
    f["trips.txt"] = "route_id,service_id,trip_id\nL,daily,LT\n";
    QByteArray stopRows = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    for (int k = 1; k <= stops; ++k) {
        const QByteArray id = "P" + QByteArray::number(k);
        stopRows += id + ",停留所" + QByteArray::number(k) + ",Z\n";
        times += "LT," + id + "," + QByteArray::number(k) + "\n";
    }
    f["stops.txt"] = stopRows;
    f["stop_times.txt"] = times;
    f["fare_attributes.txt"] = "fare_id,price,currency_type\nF,170,JPY\n";
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF,,,\n";
    return f;
}

FeedFiles routeFeed(const QList<QByteArray>& stops, const QList<QByteArray>& rules,
                    const QList<QByteArray>& attributes, const QByteArray& headsign) {
    FeedFiles f;
    // Both names are empty, so reports have only the id Q to show.
    f["routes.txt"] = "route_id,route_short_name,route_long_name\nQ,,\n";
    f["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nQ,daily,QT," + headsign + "\n";
    f["stops.txt"] = "stop_id,stop_name,zone_id\n";
    f["stop_times.txt"] = "trip_id,stop_id,stop_sequence\n";
    for (qsizetype k = 0; k < stops.size(); ++k) {
        f["stops.txt"] += stops[k] + "\n";
        f["stop_times.txt"] +=
            "QT," + stops[k].split(',').first() + "," + QByteArray::number(k + 1) + "\n";
    }
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n";
    for (const QByteArray& rule : rules) {
        // Both commas are needed even where a zone is empty: "F,," splits into F and two empty
        // parts, while "F,Z1" would leave parts[2] past the end of the list.
        const QList<QByteArray> parts = rule.split(',');
        f["fare_rules.txt"] += parts[0] + ",Q," + parts[1] + "," + parts[2] + "\n";
    }
    f["fare_attributes.txt"] = "fare_id,price,currency_type\n";
    for (const QByteArray& a : attributes) f["fare_attributes.txt"] += a + ",JPY\n";
    return f;
}

FeedFiles sectionFeed(const std::vector<int>& sectionSizes) {
    FeedFiles f;
    f["routes.txt"] = "route_id,route_short_name,route_long_name\nS,,区間線\n";
    f["trips.txt"] = "route_id,service_id,trip_id\nS,daily,ST\n";
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence,pickup_type\n";
    // For {2, 1} there are 3 sections: P1 and P2 in Z1, P3 in Z2, and the added P4 in Z3 with
    // pickup_type 1. The prices are F0 170, F1 200 and F2 230, so P1→P3 costs 200.
    const int sections = int(sectionSizes.size()) + 1;
    int k = 0;
    for (int s = 1; s <= sections; ++s) {
        const int size = s < sections ? sectionSizes[size_t(s - 1)] : 1;
        for (int i = 0; i < size; ++i) {
            const QByteArray n = QByteArray::number(++k);
            stops += "P" + n + ",停留所" + n + ",Z" + QByteArray::number(s) + "\n";
            times += "ST,P" + n + "," + n + "," + (s < sections ? "0" : "1") + "\n";
        }
    }
    f["stops.txt"] = stops;
    f["stop_times.txt"] = times;
    QByteArray attributes = "fare_id,price,currency_type\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    for (int d = 0; d < sections; ++d)
        attributes +=
            "F" + QByteArray::number(d) + "," + QByteArray::number(170 + 30 * d) + ",JPY\n";
    // b starts at a because the trip runs one way, from lower to higher sections; 3 sections give
    // 6 rules.
    for (int a = 1; a <= sections; ++a)
        for (int b = a; b <= sections; ++b)
            rules += "F" + QByteArray::number(b - a) + ",S,Z" + QByteArray::number(a) + ",Z" +
                     QByteArray::number(b) + "\n";
    f["fare_attributes.txt"] = attributes;
    f["fare_rules.txt"] = rules;
    return f;
}

void writeFeedFolder(const QString& folder, const FeedFiles& files) {
    for (const auto& [name, bytes] : files) {
        // WriteOnly empties a file that exists, so a feed can be written again over itself, but
        // files that the new map lacks stay. Folders are not made here.
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }
}

void writeFeedZip(const QString& path, const FeedFiles& files) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, bytes] : files) {
        // libzip reads the buffer when the archive closes, below, while `files` still holds it.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // Until this call nothing has been written to the path, so a failed write shows up here and
    // not in the loop.
    ASSERT_EQ(zip_close(archive), 0);
}
