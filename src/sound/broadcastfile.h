#pragma once
// A route's announcement file ("<route>tp.csv", code page 932, CR LF lines): one entry per
// line, "text,step flag,pre-announcement flag". The text may be in double quotes, and then
// commas inside it are part of it ("" stands for one quote). Lines are counted as the file
// has them: a final line without a line end counts, a final line end adds no line.
// Lenient where the file is loose, so one odd line never silences a whole tape: a missing or
// non-numeric flag reads as 0, items after the third are ignored, a blank line is an entry
// with nothing to say.
//   "\"次は、中央駅です。\",1,2"  →  {Text "次は、中央駅です。", StepFlag 1, PreSoundFlag 2}
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct BroadcastEntry {
    QString Text;
    int16_t StepFlag = 0;
    int16_t PreSoundFlag = 0;
    bool operator==(const BroadcastEntry&) const = default;
};

// The largest announcement file that is read; a larger one is a failed load. A route's
// announcements are some kilobytes; reading a file of gigabytes whole could exhaust memory.
inline constexpr qint64 kMaxBroadcastFileBytes = qint64(4) << 20;

std::vector<BroadcastEntry> parseBroadcastFile(const QByteArray& bytes);
BroadcastEntry parseBroadcastLine(const QString& line);

// The same layout written out, for tools and tests that make announcement files: every text in
// double quotes, each line ended by CR LF. A line break inside a text would split its entry in
// two, so one is written as a blank.
QByteArray encodeBroadcastFile(const std::vector<BroadcastEntry>& entries);
