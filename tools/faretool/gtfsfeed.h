#pragma once
// A GTFS feed, given as a folder of its .txt files or as a .zip holding them. Files are read by
// the names the caller asks for ("stops.txt"); nothing is ever extracted, so no name stored
// inside a zip reaches the file system. A zip as a code host's "Download ZIP" gives it, with
// the feed in one folder (DonanbusGTFS-master/routes.txt), is read from that folder; a zip
// holding feeds in several folders is refused, naming them.
//
// A file is read either whole, parsed into a GtfsTable and kept (table()), for the small ones
// that are looked up again and again, or row by row (rows()), for those that grow with the
// timetable: stop_times.txt of a gigabyte then costs a megabyte of memory.
#include "faretool/gtfsrows.h"
#include "faretool/gtfstable.h"

#include <QString>

#include <map>
#include <memory>

struct zip;

// What a feed may make the tool read, in bytes unpacked, so that a zip bomb or a huge file
// ends with a message instead of filling the memory or the time.
struct GtfsFeedLimits {
    // A file read whole, and all of them together: they are held in memory.
    qint64 fileBytes = qint64(256) << 20;
    qint64 totalBytes = qint64(512) << 20;
    qsizetype tableRows = GtfsTable::kMaxRows;
    // A file read row by row costs time, not memory: twice the stop_times.txt of a feed of
    // 20 million rows.
    qint64 streamBytes = qint64(2) << 30;
    qint64 streamRows = 64'000'000;
    // A zip member that declares more than ratioFloorBytes unpacked may unpack to at most
    // packRatio times its packed size. Timetable text packs some ten times; a zip bomb packs
    // its rows or zeros a thousand times.
    qint64 ratioFloorBytes = qint64(16) << 20;
    qint64 packRatio = 100;
};

class GtfsFeed final {
public:
    using Limits = GtfsFeedLimits;

    // Throws GtfsError when the path is neither a folder nor a zip that can be read, or a zip
    // of several feeds.
    explicit GtfsFeed(const QString& path, Limits limits = {});
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    const QString& path() const { return m_path; }
    // The folder inside the zip that holds the feed ("DonanbusGTFS-master/"), empty for the
    // top and for a folder feed.
    const QString& folderInZip() const { return m_prefix; }

    // The file, parsed; throws GtfsError when the feed lacks it or it cannot be read.
    const GtfsTable& table(const QString& fileName);
    // The file, parsed, or nullptr when the feed lacks it.
    const GtfsTable* optionalTable(const QString& fileName);
    // The file opened to be read row by row, or nullptr when the feed lacks it. Each call
    // reads it anew.
    std::unique_ptr<GtfsRows> rows(const QString& fileName);
    // Like rows(), but a missing file is an error.
    std::unique_ptr<GtfsRows> requireRows(const QString& fileName);

private:
    struct ZipCloser {
        void operator()(zip* archive) const;
    };

    QString where(const QString& fileName) const;
    // The member's index in the zip, or -1.
    qint64 zipIndex(const QString& fileName) const;
    // The file's bytes, or false when the feed lacks it; `where` names it in errors.
    bool read(const QString& where, const QString& fileName, QByteArray& bytes);
    bool readFromFolder(const QString& where, const QString& fileName, QByteArray& bytes);
    bool readFromZip(const QString& where, const QString& fileName, QByteArray& bytes);
    std::unique_ptr<ByteSource> openInFolder(const QString& where, const QString& fileName);
    std::unique_ptr<ByteSource> openInZip(const QString& where, const QString& fileName);
    // The zip member's declared size, judged against `most` and the pack ratio before a byte
    // of it is unpacked; throws GtfsError past either.
    qint64 declaredSize(const QString& where, qint64 index, qint64 most) const;
    // Counts a whole file's bytes against the limits before they are read; throws GtfsError
    // past either.
    void take(const QString& where, qint64 bytes);
    // The folder of the zip that holds the feed; throws GtfsError for several.
    QString feedFolder() const;

    QString m_path;
    Limits m_limits;
    qint64 m_bytesRead = 0;
    std::unique_ptr<zip, ZipCloser> m_zip;
    QString m_prefix;
    std::map<QString, std::unique_ptr<GtfsTable>> m_tables;  // nullptr: looked for, not there
};
