#pragma once
// The seven-segment faces "M_DegitA", "M_DegitB" and "M_DegitC" of the fare board's digit
// cells, drawn as segments rather than taken from a font file, so that every glyph is exactly
// one digit position wide whatever the size class (a font's advance never matched the cells).
// What the digit cells rely on holds for every face: one advance for all glyphs; "8" lights
// all seven segments; every other glyph lights a subset of them at the same place; a space
// lights nothing. Characters without a seven-segment form draw as a space.
//   A: thin upright segments; B: the board's own, broad bevelled segments; C: slanted.
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QStringView>

#include <cstdint>

class QPainter;

class SegmentFace final {
public:
    enum class Style { A, B, C };

    explicit SegmentFace(Style style) : m_style(style) {}
    // "M_DegitB" → B, "M_DegitC" → C, any other name → A.
    static SegmentFace forName(QStringView face);

    Style style() const { return m_style; }

    // Width of the text in pixels when each glyph is cell.width() wide plus charExtra.
    int textWidth(QStringView text, QSize cell, int charExtra) const;
    // Draws the lit segments of each character, the first glyph's cell at topLeft. The cell
    // may be fractional: the segments are shapes, sharp at any size the painter draws them.
    void draw(QPainter& painter, QPointF topLeft, QStringView text, QSizeF cell, double charExtra,
              bool bold, const QColor& color) const;

    // Bit i set = segment "abcdefg"[i] lit. 0 for a character the face cannot show.
    static uint8_t segmentsOf(QChar ch);

private:
    Style m_style;
};
