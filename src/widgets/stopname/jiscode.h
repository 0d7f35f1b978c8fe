#pragma once
// The JIS code (row × 256 + cell, each 0x21..0x7E) by which the Japanese bitmap faces index
// a character, found through the C library's EUC converters: EUC's two bytes less 0x80
// each. 0 when the character has no code in that set.
//   jisX0208(U'駅') == 0x3158;  jisX0208(U'～') == 0x2141 (the Windows form maps as 〜)
//   jisX0213Plane1(U'﨑') == 0x4F72;  jisX0208(U'﨑') == 0
//   jisX0201(U'A') == 0x41;  jisX0201(U'ｱ') == 0xB1;  jisX0201(U'~') == 0
#include <cstdint>

namespace jiscode {

// JIS X 0208, with the Windows forms of its characters (full-width tilde, minus, double
// bar, not sign...) taken as the characters they stand for. Codes outside the 94 × 94 set
// (half-width kana, JIS X 0212) give 0; the rows JIS X 0208 leaves empty may come back and
// simply find no glyph.
uint16_t jisX0208(char32_t ch);
// Plane 1 of JIS X 0213 (EUC-JIS-2004). Plane 2 gives 0.
uint16_t jisX0213Plane1(char32_t ch);
// The one-byte code of JIS X 0201, by which the half-width 8 × 16 faces index their glyphs:
// the printable ASCII characters but backslash and tilde, whose places hold ¥ and ‾, and the
// half-width katakana (U+FF61..U+FF9F at 0xA1..0xDF). 0 for anything else.
uint16_t jisX0201(char32_t ch);

}  // namespace jiscode
