#pragma once
// `fare-tool import-gtfs`: lists a GTFS-JP feed's routes, imports one (N.hy3 and Ntp.csv), or
// imports every route with trips (--all) with an index of them, routes.csv; each import also
// merges the feed's readings into yomi.csv beside the files (docs/gtfs-import.md).
//   fare-tool import-gtfs feed.zip                                   the routes
//   fare-tool import-gtfs feed.zip --route 101500 --number 15        one route
//   fare-tool import-gtfs feed.zip --all --first 1 --out routes/     every route
// A route the board cannot show well, with ticket numbers that have no fare cell or with no
// fare at all, is refused with the reason unless --force; so is a file of the same name.
#include "faretool/faretoolcommands.h"
#include "faretool/gtfsimport.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace faretool {

struct GtfsImportOptions {
    QString feed;
    QString route;
    QString number;
    QString trip;
    QString out = QStringLiteral(".");
    bool all = false;
    QString first;                  // --first N with --all; empty for 1
    bool shortNameNumbers = false;  // --numbers short-name with --all
    GtfsImportSettings settings;
    bool force = false;  // replace files of the same name, write refused routes
};

// The file stem of a route number the keypad can enter, 0 to 99999: "00012" → "12".
std::optional<QString> gtfsRouteStem(const QString& number);

// Writes a file whole, or says on standard error why it could not and returns false.
using FileWriter = std::function<bool(const QString& path, const QByteArray& bytes)>;

// The options as the command line has checked them: --number and --first are route numbers,
// --number is given with --route.
int runGtfsImport(const GtfsImportOptions& options, Streams& io, const FileWriter& write);

}  // namespace faretool
