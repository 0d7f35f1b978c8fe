#pragma once
// What a kanji the voice's dictionary does not know is read as. A form of a name that only
// differs from an everyday kanji by its shape (髙 for 高, 﨑 for 崎) is read as that kanji,
// within its word; another is spelled by the first reading KANJIDIC gives it (Debian's
// kanjidic: the 6,355 kanji of JIS X 0208 with their readings, plain text):
//   variantOf(U'髙') == U'高'; reading(U'椥') == "ナギ"
// The file is read at the first reading asked for, and only its first 4 MB.
#include <QString>

class KanjiReadings final {
public:
    static QString debianFile();
    // The everyday kanji of a variant form, 0 for none.
    static char32_t variantOf(char32_t kanji);
    // The katakana of the kanji's first reading in file, empty when it has none there.
    static QString reading(char32_t kanji, const QString& file = debianFile());
};
