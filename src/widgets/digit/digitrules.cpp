/*
 * Pure functions without state, on which the digit cell rests. litText makes the characters to
 * light: zero handling, padding, shift, then the cut to the rightmost places. The rule functions
 * bring a setter's value into range, and the rest give the sizes, face and spacing to draw with.
 */
#include "widgets/digit/digitrules.h"

#include "platform/units.h"

#include <cmath>

namespace digitrules {

DigitValue applyZeroMode(const DigitValue& v, int zeroMode) {
    switch (zeroMode) {
    case 0:
        if (v.equals(0) || v.isEmptyText()) return DigitValue(QString());
        break;
    case 1:
        if (v.equals(0) || v.isEmptyText()) return DigitValue(int16_t(0));
        break;
    case 2:
        // Returns at once, so the 0 that −1 turns into is not blanked by the next line.
        if (v.equals(-1)) return DigitValue(int16_t(0));
        if (v.equals(0)) return DigitValue(QString());
        break;
    case 3:
        if (v.equals(-1) || v.equals(0) || v.isEmptyText()) return DigitValue(int16_t(0));
        break;
    default: break;
    }
    return v;
}

namespace {

// The value formatted with a pattern of `digits` zeros: rounded half away from zero to a whole
// number, at least that many digits, a minus sign in front.
QString zeroPadded(double number, int digits) {
    const double rounded = std::round(number);
    const double magnitude = std::fabs(rounded);
    // A qint64 ends near 9.22e18; a larger value is printed straight from the double, as the cast
    // could not hold it.
    QString body = magnitude < 9.0e18 ? QString::number(static_cast<qint64>(magnitude))
                                      : QString::number(magnitude, 'f', 0);
    body = body.rightJustified(digits, u'0');
    // The sign comes on top of the padding: −5 with three digits gives "-005". −0.4 rounds to zero
    // and gets no sign.
    return rounded < 0 ? u'-' + body : body;
}

}  // namespace

QString litText(const DigitValue& value, const Format& format) {
    if (format.keta <= 0) return {};
    const DigitValue v = applyZeroMode(value, format.zeroMode);
    QString text = v.text();
    if (format.fillZero >= 1) {
        // A value blanked by the zero handling has no number, so it is not padded back into zeros;
        // other text is left alone too.
        if (const auto number = v.number()) text = zeroPadded(*number, format.fillZero);
    }
    if (format.shift >= 1) text += QString(format.shift, u' ');
    return text.right(format.keta);
}

int16_t ruleFillZero(int16_t value, int16_t keta) { return value > keta ? keta : value; }

int16_t ruleZeroMode(int16_t value) { return value >= 4 ? 0 : value; }

int16_t ruleShift(int16_t value, int16_t keta) {
    // Leaves at least one place for the value: with keta 4, a shift of 5 becomes 3.
    if (value > keta - 1) value = int16_t(keta - 1);
    return value < 0 ? 0 : value;
}

int16_t ruleKeta(int16_t value) { return (value <= 0 || value >= 16) ? 4 : value; }

int16_t ruleDegitSize(int16_t value) {
    return (value == 1 || value == 2 || value == 3) ? value : 0;
}

SizeClass sizeClass(int degitSize) {
    switch (degitSize) {
    case 1: return {255, 390, 24};
    case 2: return {285, 435, 27};
    case 3: return {165, 225, 14};
    default: return {195, 300, 18};
    }
}

QSize cellPixels(int degitSize) {
    const SizeClass s = sizeClass(degitSize);
    return {twipsToPixels(s.widthPerDigitTwips), twipsToPixels(s.heightTwips)};
}

QString faceForStyle(int degitStyle) {
    switch (degitStyle) {
    case 1: return QStringLiteral("M_DegitB");
    case 2: return QStringLiteral("M_DegitC");
    default: return QStringLiteral("M_DegitA");
    }
}

GlyphFit fitGlyphs(QSize glyph, int charExtra, int keta, int width) {
    const double need = double(keta) * (glyph.width() + charExtra);
    if (keta <= 0 || need <= width) return {QSizeF(glyph), double(charExtra), 0.0};
    const double f = width / need;
    // Four cells of 19 need 76 pixels; in 57 the factor is 0.75, and a height of 29 loses 7.25,
    // half of which goes above.
    return {QSizeF(glyph) * f, charExtra * f, glyph.height() * (1 - f) / 2};
}

DrawParams drawParamsFor(const OsVersion& os) {
    if (os.platformId == 1 || os.majorVersion == 4) return {1, false};
    return {0, true};
}

}  // namespace digitrules
