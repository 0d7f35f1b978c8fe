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

class GtfsFeed final {
public:
    // Throws GtfsError when the path is neither a folder nor a zip that can be read.
    explicit GtfsFeed(const QString& path);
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
    bool read(const QString& where, const QString& fileName, QByteArray& bytes) const;

    QString m_path;
    std::unique_ptr<zip, ZipCloser> m_zip;
    std::map<QString, std::unique_ptr<GtfsTable>> m_tables;  // nullptr: looked for, not there
};
