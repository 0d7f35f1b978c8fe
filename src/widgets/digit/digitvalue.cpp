/*
 * A tagged value: m_kind tells which member counts, and the methods switch on it. equals rests on
 * number, which parses a text anew at each call, while toVariant and fromVariant carry the value
 * through storage with its type.
 */
#include "widgets/digit/digitvalue.h"

#include <cmath>

namespace {

// Whether a text reads as a number, as the board's loose comparisons take it: blanks around a
// decimal number with an optional sign, fraction and exponent.
std::optional<double> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool sawDigit = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            if (c.unicode() > '9') return std::nullopt;  // full-width digits are not numbers
            sawDigit = true;
        } else if (c != u'+' && c != u'-' && c != u'.' && c != u'e' && c != u'E') {
            return std::nullopt;
        }
    }
    if (!sawDigit) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> DigitValue::number() const {
    switch (m_kind) {
    case Kind::Integer: return double(m_integer);
    case Kind::Double: return m_double;
    case Kind::Text: return parseNumber(m_text);
    case Kind::Empty: break;
    }
    return std::nullopt;
}

bool DigitValue::equals(double n) const {
    // Empty has no number, so it is answered before number is asked.
    if (m_kind == Kind::Empty) return n == 0.0;
    const auto v = number();
    return v && *v == n;
}

bool DigitValue::isEmptyText() const {
    return m_kind == Kind::Empty || (m_kind == Kind::Text && m_text.isEmpty());
}

QString DigitValue::text() const {
    switch (m_kind) {
    case Kind::Integer: return QString::number(m_integer);
    // The upper case is for the exponent: 1e20 gives "1E+20".
    case Kind::Double: return QString::number(m_double, 'g', 15).toUpper();
    case Kind::Text: return m_text;
    case Kind::Empty: break;
    }
    return {};
}

QVariant DigitValue::toVariant() const {
    switch (m_kind) {
    case Kind::Integer:
        // Stored by size, not by the constructor used: 500 given as 32 bits is saved as 16 and
        // still reads back equal, since both widths share one kind.
        if (m_integer >= INT16_MIN && m_integer <= INT16_MAX)
            return QVariant::fromValue<qint16>(qint16(m_integer));
        return QVariant::fromValue<qint32>(m_integer);
    case Kind::Double: return QVariant(m_double);
    case Kind::Text: return QVariant(m_text);
    case Kind::Empty: break;
    }
    return {};
}

DigitValue DigitValue::fromVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short: return DigitValue(int16_t(v.value<qint16>()));
    case QMetaType::Int: return DigitValue(int32_t(v.toInt()));
    case QMetaType::Double: return DigitValue(v.toDouble());
    case QMetaType::QString: return DigitValue(v.toString());
    // A null variant and types not listed above read as empty.
    default: return {};
    }
}
