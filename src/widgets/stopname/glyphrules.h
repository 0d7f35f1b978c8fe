#pragma once
// How one cell of the stop-name strip is drawn in vertical writing, before any pixel is set:
// which characters are replaced, moved or turned on their side, and which face draws them.
// Characters whose horizontal forms read wrongly in a vertical column get their vertical
// forms: the long vowel mark becomes a vertical stroke, brackets and arrows are mirrored
// across the diagonal, the full stop and comma move to the top right. The face follows the
// font choice and the code page 932 class of the cell's first character. Nothing is drawn
// here; GlyphCanvas draws, ChimeiCtl_B sets the dots.
//   verticalForm(u"ー", 0) == {u"丨", 0, 0, false};  verticalForm(u"→", 0).transposed
//   faceFor(u"山", 2) == GlyphFace::Gothic;  faceFor(u"ゴ", 2) == GlyphFace::Mincho
#include <QString>

#include <cstdint>

namespace glyphrules {

enum class GlyphFace { Gothic, Mincho };

// The font choices the options dialog offers; any other value draws like Gothic.
enum class FontChoice : int16_t {
    Gothic = 0,
    Mincho = 1,
    KanjiGothic = 2,  // kanji Gothic, the rest Mincho
    KanjiMincho = 3,  // kanji Mincho, the rest Gothic
    AlnumGothic = 4,  // full-width digits and Latin letters Gothic, the rest Mincho
};

struct VerticalForm {
    QString text;  // what is drawn
    int dx = 0;    // where the character cell's top-left goes on the 16 × 16 canvas
    int dy = 0;
    bool transposed = false;  // dots mirrored across the top-left to bottom-right diagonal

    bool operator==(const VerticalForm&) const = default;
};

// Compares the whole cell: a cell of two half-width characters never matches.
VerticalForm verticalForm(const QString& cell, int16_t fontMode);

// Code page 932 code of the first character: one byte, or lead byte × 256 + trail byte.
// 0 for the empty text.
int firstCharCode(const QString& text);

GlyphFace faceFor(const QString& text, int16_t fontMode);

// The installed family that draws a face ("ＭＳ ゴシック" / "ＭＳ 明朝" as mapped here).
QString familyFor(GlyphFace face);

}  // namespace glyphrules
