#pragma once
// Kana as readings are written and compared. A reading may be given in hiragana or katakana,
// full- or half-width; the voices are given katakana. Two readings sound the same when they
// differ only in how a long vowel is written (トウ, トオ, トー) or in marks the engine adds
// (its accent mark ’, punctuation):
//   soundKey(u"とうだいした") == soundKey(u"トーダイシタ")
#include <QString>

namespace kana {

// Hiragana and half-width katakana as full-width katakana; everything else as it is.
QString toKatakana(const QString& text);
// True when text, taken to katakana, is one or more kana (the long vowel mark included).
bool isReading(const QString& text);
// The katakana of text with long vowels as ー and everything that is not kana left out.
QString soundKey(const QString& text);
bool isKanji(QChar c);
bool isKatakana(QChar c);

}  // namespace kana
