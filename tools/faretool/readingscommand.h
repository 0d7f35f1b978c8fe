#pragma once
// fare-tool readings: every line of an announcement file with the katakana the voice speaks
// for it, after the built-in readings and a yomi.csv (the one beside the file, as the board
// reads it, or the one given), so misreadings are found before a drive. One line each:
//   3<TAB>次は、汐風台です。<TAB>ツギワ、シオカゼダイデス。
// With --doubtful, only the places whose reading may be wrong (ReadingDoubts), one a line
// with the word and why:
//   5<TAB>次は、椥辻です。<TAB>ツギワ、ナギツジデス、<TAB>ナギ<TAB>a kanji the dictionary …
#include "faretool/faretoolcommands.h"

namespace faretool {

int readings(const QStringList& arguments, Streams& io);

}  // namespace faretool
