#pragma once
// The settings file's bytes: the five records laid one after the other in eleven blocks
// (the six sub-records of OptionInfo, CtrlDataInfo, FormInfo, the 17 custom colours, a cell
// count and the 24 digit formats), little-endian, without header, padding or checksum. A text
// is a uint16 byte count and that many code page 932 bytes. With every text empty the file is
// 382 bytes long, and blocks 7 to 11 form a fixed tail of 244. Where the file lives and how it
// is replaced is SettingsFile's business; what the records mean, the windows'.
//   decode(encode(records)) == records, for texts the code page holds
#include "settings/settingsrecords.h"

#include <QByteArray>

namespace inicodec {

// The bytes of an empty-texted file, and of its fixed tail.
inline constexpr int kSizeWithEmptyTexts = 382;
inline constexpr int kTailSize = 244;
// The most a file of this layout can hold: 17 texts of 65535 bytes each (their counts are 16
// bits). A longer file is not one of these.
inline constexpr int kTextCount = 17;
inline constexpr qsizetype kMaxSize = kSizeWithEmptyTexts + qsizetype(kTextCount) * 65535;

// The cell count written is always 24. A text of more than 65535 bytes cannot be counted
// and raises AppError 6.
QByteArray encode(const SettingsRecords& records);

// The cell count read is not used: exactly 24 digit formats follow it whatever it says.
// Bytes that end before the layout does raise AppError 62 and give nothing; bytes after it
// are ignored. Nothing else is checked, so a file of another layout reads as this one.
SettingsRecords decode(const QByteArray& bytes);

}  // namespace inicodec
