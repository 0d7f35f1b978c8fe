#pragma once
// A GTFS feed, given as a folder of its .txt files or as a .zip holding them at its top level.
// Files are read by the names the caller asks for ("stops.txt") and parsed once; nothing is
// ever extracted, so no name stored inside a zip reaches the file system. A member in a
// subfolder of the zip is not found, as a feed keeps its files at the top.
#include "faretool/gtfstable.h"

#include <QString>

#include <map>
#include <memory>

struct zip;

// What a feed may make the tool read, in bytes unpacked, so that a zip bomb or a huge file
// ends with a message instead of filling the memory. A real feed's largest file,
// stop_times.txt, is a few hundred megabytes at the most.
struct GtfsFeedLimits {
    qint64 fileBytes = qint64(256) << 20;
    qint64 totalBytes = qint64(512) << 20;
    qsizetype tableRows = GtfsTable::kMaxRows;
};

class GtfsFeed final {
public:
    using Limits = GtfsFeedLimits;

    // Throws GtfsError when the path is neither a folder nor a zip that can be read.
    explicit GtfsFeed(const QString& path, Limits limits = {});
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    const QString& path() const { return m_path; }
    // The file, parsed; throws GtfsError when the feed lacks it or it cannot be read.
    const GtfsTable& table(const QString& fileName);
    // The file, parsed, or nullptr when the feed lacks it.
    const GtfsTable* optionalTable(const QString& fileName);

private:
    struct ZipCloser {
        void operator()(zip* archive) const;
    };

    // The file's bytes, or false when the feed lacks it; `where` names it in errors.
    bool read(const QString& where, const QString& fileName, QByteArray& bytes);
    bool readFromFolder(const QString& where, const QString& fileName, QByteArray& bytes);
    bool readFromZip(const QString& where, const QString& fileName, QByteArray& bytes);
    // Counts a file's bytes against the limits before they are read; throws GtfsError past
    // either.
    void take(const QString& where, qint64 bytes);

    QString m_path;
    Limits m_limits;
    qint64 m_bytesRead = 0;
    std::unique_ptr<zip, ZipCloser> m_zip;
    std::map<QString, std::unique_ptr<GtfsTable>> m_tables;  // nullptr: looked for, not there
};
