#pragma once
// The reading dictionary yomi.csv beside the announcement files (docs/readings.md), with the
// readings of a feed's stop names merged in, so that a tape line written or edited by hand
// that names a stop is read as the operator publishes it.
//
// The import's lines stand in a block of their own between two comment lines that name the
// feed; the next import of that feed replaces the block and nothing else. Every other line is
// the user's and is kept byte for byte. The block goes at the top: a later line of the
// dictionary wins over an earlier one for the same written form, so a line of the user's
// always wins, and a name the user already reads is not written at all.
//   # fare-tool import-gtfs: begin of the readings of donanbus.zip
//   # (written by the import: …)
//   工大,コウダイ
//   # fare-tool import-gtfs: end of the readings of donanbus.zip
//   汐風台,しおかぜだい          ← the user's own
// A new file is UTF-8 with a byte-order mark and CR LF line ends; an existing one keeps its
// code page (932 unless it has the mark) and its line ends. A name a dictionary line cannot
// hold (a comma, longer than 64 characters, a character the announcement files' code page
// lacks), or whose reading is not kana, is left out; so are names that read as written.
#include "faretool/gtfsimport.h"

#include <QByteArray>
#include <QString>

#include <vector>

class YomiFile final {
public:
    struct Merged {
        QByteArray bytes;
        int written = 0;  // entries of the block
        int yourOwn = 0;  // names the user's lines read already
        int unfit = 0;    // names or readings a dictionary line cannot hold
        int cut = 0;      // left out so that the file stays within what the program reads
    };

    // existing: the file's bytes, or a null QByteArray where there is none. feed: the feed's
    // name as the block's comment lines give it.
    static Merged merge(const QByteArray& existing, const QString& feed,
                        const std::vector<GtfsNameReading>& readings);
};
