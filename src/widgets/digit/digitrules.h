#pragma once
// The rules of a seven-segment digit cell, apart from its window: the setters' range rules,
// the size classes, the face per style, spacing and weight per system, and the text a value
// lights. Zero handling runs before leading zeros, and the shift appends blanks on the right,
// so the value moves left; only the rightmost `Keta` characters are shown.
//   litText(DigitValue(int16_t(5)), {.fillZero = 3, .keta = 3}) == "005"
//   litText(DigitValue(int16_t(123)), {.shift = 1, .keta = 3}) == "23 "
#include "platform/osinfo.h"
#include "widgets/digit/digitvalue.h"

#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>

namespace digitrules {

struct Format {
    int zeroMode = 0;
    int fillZero = 0;
    int shift = 0;
    int keta = 4;
};

// The text drawn lit, right-aligned over the unlit "8"s (steps: zero handling, leading zeros,
// shift, rightmost `keta` characters). Empty for keta ≤ 0.
QString litText(const DigitValue& value, const Format& format);
// The zero handling alone (ZeroMode 0–3; other modes change nothing).
DigitValue applyZeroMode(const DigitValue& value, int zeroMode);

int16_t ruleFillZero(int16_t value, int16_t keta);
int16_t ruleZeroMode(int16_t value);
int16_t ruleShift(int16_t value, int16_t keta);
int16_t ruleKeta(int16_t value);
int16_t ruleDegitSize(int16_t value);

struct SizeClass {
    int widthPerDigitTwips;
    int heightTwips;
    int points;
};
SizeClass sizeClass(int degitSize);
// The glyph cell of one digit position in pixels.
QSize cellPixels(int degitSize);

QString faceForStyle(int degitStyle);

// The glyph cells of `keta` positions in a cell `width` pixels wide. Where they fit at their
// own size they stay as they are; where they do not (four digits in a three-digit cell), all
// shrink evenly, keeping their proportions, and stand centred on the height they had.
//   fitGlyphs({19, 29}, 0, 4, 57) == {{14.25, 21.75}, 0, 3.625}
struct GlyphFit {
    QSizeF cell;
    double charExtra = 0;
    double top = 0;  // added to the glyphs' top
    bool operator==(const GlyphFit&) const = default;
};
GlyphFit fitGlyphs(QSize glyph, int charExtra, int keta, int width);

struct DrawParams {
    int charExtra;
    bool drawBold;
};
DrawParams drawParamsFor(const OsVersion& os);

}  // namespace digitrules
