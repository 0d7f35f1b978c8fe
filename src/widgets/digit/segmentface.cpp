/*
 * Turns text into seven-segment shapes made of plain polygons. Each character is looked up as a
 * bit mask; drawing builds the seven bars once per call, then places those the mask selects in
 * each character's cell. The masks and the array of bars share one bit order, so a change to
 * either needs the same change in the other. The style is the only state: it sets thickness and
 * slant and has no effect on the masks.
 */
#include "widgets/digit/segmentface.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace {

enum Segment : uint8_t { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

// The points lie on the centre line yc and each bevel takes t / 2 of the length: from 10 to 30
// with t = 4, the flat edges run from 12 to 28. A bar shorter than t would cross over itself.
QPolygonF horizontalBar(double x0, double x1, double yc, double t) {
    const double h = t / 2;
    return QPolygonF({{x0, yc},
                      {x0 + h, yc - h},
                      {x1 - h, yc - h},
                      {x1, yc},
                      {x1 - h, yc + h},
                      {x0 + h, yc + h}});
}

QPolygonF verticalBar(double xc, double y0, double y1, double t) {
    const double h = t / 2;
    return QPolygonF({{xc, y0},
                      {xc + h, y0 + h},
                      {xc + h, y1 - h},
                      {xc, y1},
                      {xc - h, y1 - h},
                      {xc - h, y0 + h}});
}

}  // namespace

SegmentFace SegmentFace::forName(QStringView face) {
    if (face == u"M_DegitB") return SegmentFace(Style::B);
    if (face == u"M_DegitC") return SegmentFace(Style::C);
    return SegmentFace(Style::A);
}

// Upper and lower case share a form except C and U, whose small letters use only the lower half.
uint8_t SegmentFace::segmentsOf(QChar ch) {
    switch (ch.unicode()) {
    case '0': return A | B | C | D | E | F;
    case '1': return B | C;
    case '2': return A | B | D | E | G;
    case '3': return A | B | C | D | G;
    case '4': return B | C | F | G;
    case '5': return A | C | D | F | G;
    case '6': return A | C | D | E | F | G;
    case '7': return A | B | C | F;
    case '8': return A | B | C | D | E | F | G;
    case '9': return A | B | C | D | F | G;
    case '-': return G;
    case '_': return D;
    case 'A':
    case 'a': return A | B | C | E | F | G;
    case 'b':
    case 'B': return C | D | E | F | G;
    case 'C': return A | D | E | F;
    case 'c': return D | E | G;
    case 'd':
    case 'D': return B | C | D | E | G;
    case 'E':
    case 'e': return A | D | E | F | G;
    case 'F':
    case 'f': return A | E | F | G;
    case 'H':
    case 'h': return B | C | E | F | G;
    case 'L':
    case 'l': return D | E | F;
    case 'n':
    case 'N': return C | E | G;
    case 'o':
    case 'O': return C | D | E | G;
    case 'P':
    case 'p': return A | B | E | F | G;
    case 'r':
    case 'R': return E | G;
    case 't':
    case 'T': return D | E | F | G;
    case 'U': return B | C | D | E | F;
    case 'u': return C | D | E;
    case 'y':
    case 'Y': return B | C | D | F | G;
    default: return 0;
    }
}

// The extra also counts after the last glyph, as in the advance of draw: 4 glyphs of 20 with an
// extra of 2 give 88.
int SegmentFace::textWidth(QStringView text, QSize cell, int charExtra) const {
    return static_cast<int>(text.size()) * (cell.width() + charExtra);
}

void SegmentFace::draw(QPainter& painter, QPointF topLeft, QStringView text, QSizeF cell,
                       double charExtra, bool bold, const QColor& color) const {
    const double w = cell.width();
    const double h = cell.height();
    // Proportions of the glyph inside its cell: the digit stands in the middle with a margin
    // that leaves a dark gap between neighbouring positions, as on the board.
    const double thickness =
        std::max(1.5, w * (m_style == Style::A ? 0.13 : 0.17) * (bold ? 1.15 : 1.0));
    const double slant = m_style == Style::C ? 0.12 : 0.0;  // x shift per pixel of height
    // The slant moves the ends sideways by up to about half of slant * h, so the margin grows by
    // that much to keep them in the cell: 20 × 40 in style C gives 3.2 + 2.4 = 5.6.
    const double marginX = w * 0.16 + (slant * h) / 2;
    const double left = marginX;
    const double right = w - marginX;
    const double top = h * 0.09 + 1;  // the cells draw their text one pixel up
    const double bottom = h - h * 0.09;
    const double middle = (top + bottom) / 2;
    const double gap = std::max(0.5, thickness * 0.18);

    // Index i must be the segment of bit i, a to g.
    QPolygonF segments[7] = {
        horizontalBar(left + gap, right - gap, top, thickness),
        verticalBar(right, top + gap, middle - gap, thickness),
        verticalBar(right, middle + gap, bottom - gap, thickness),
        horizontalBar(left + gap, right - gap, bottom, thickness),
        verticalBar(left, middle + gap, bottom - gap, thickness),
        verticalBar(left, top + gap, middle - gap, thickness),
        horizontalBar(left + gap, right - gap, middle, thickness),
    };
    // Shears about the middle line: points above it move right, points below it left.
    if (slant != 0.0) {
        for (QPolygonF& p : segments)
            for (QPointF& pt : p) pt.rx() += (middle - pt.y()) * slant;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    QPointF origin = topLeft;
    for (QChar ch : text) {
        const uint8_t lit = segmentsOf(ch);
        if (lit != 0) {
            QPainterPath path;
            for (int i = 0; i < 7; ++i)
                if (lit & (1u << i)) path.addPolygon(segments[i].translated(origin));
            // Both bar helpers list their points in the same direction, so overlapping bars would
            // stay filled; the default odd-even rule would cut a hole there.
            path.setFillRule(Qt::WindingFill);
            painter.drawPath(path);
        }
        // Blank characters advance too, which keeps the later ones in their positions.
        origin.rx() += w + charExtra;
    }
    painter.restore();
}
