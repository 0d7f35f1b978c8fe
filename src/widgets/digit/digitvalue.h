#pragma once
// The value a digit cell shows: empty, a number or a text, like the variant the board hands
// it (16-bit integers for fares, doubles, texts for the reset display). The cell's zero
// handling compares it with 0 and −1 loosely, as stored settings expect: a text that reads as
// a number equals that number ("00" equals 0), a text that does not never equals a number,
// and a number never equals the empty text. The empty value equals both 0 and "".
//   DigitValue(u"00"_s).equals(0) == true;  DigitValue(12.6).text() == "12.6"
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class DigitValue final {
public:
    enum class Kind { Empty, Integer, Double, Text };

    DigitValue() = default;  // empty
    DigitValue(int16_t v) : m_kind(Kind::Integer), m_integer(v) {}
    DigitValue(int32_t v) : m_kind(Kind::Integer), m_integer(v) {}
    DigitValue(double v) : m_kind(Kind::Double), m_double(v) {}
    DigitValue(const QString& v) : m_kind(Kind::Text), m_text(v) {}
    DigitValue(const char16_t* v) : DigitValue(QString::fromUtf16(v)) {}

    Kind kind() const { return m_kind; }
    // The number it is or reads as; nothing for a text that is not a number, and for empty.
    std::optional<double> number() const;
    bool isNumeric() const { return number().has_value(); }
    bool equals(double n) const;
    bool isEmptyText() const;
    // The text the cell draws: integers in decimal, doubles with up to 15 significant digits.
    QString text() const;

    // For the persisted "Value" entry, which keeps the type: empty is a null QVariant.
    QVariant toVariant() const;
    static DigitValue fromVariant(const QVariant& v);

    bool operator==(const DigitValue& other) const = default;

private:
    Kind m_kind = Kind::Empty;
    int32_t m_integer = 0;
    double m_double = 0.0;
    QString m_text;
};
