#include "board/boardface.h"

#include "board/boardlayout.h"
#include "platform/fontfaces.h"
#include "widgets/digit/digitrules.h"
#include "widgets/digit/segmentface.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace boardface {

namespace {

// Vertical writing, one character under another; brackets turn a quarter so they open
// downward and upward as they do in vertical text.
void drawVertical(QPainter& p, const QString& text, int centreX, int top, int step,
                  const QFont& font) {
    p.setFont(font);
    int y = top;
    for (QChar ch : text) {
        const bool turn = QStringLiteral("（）・ー").contains(ch);
        const QRect cell(centreX - step / 2, y, step, step);
        if (turn) {
            p.save();
            p.translate(cell.center());
            p.rotate(90);
            p.drawText(QRect(-step / 2, -step / 2, step, step), Qt::AlignCenter, ch);
            p.restore();
        } else {
            p.drawText(cell, Qt::AlignCenter, ch);
        }
        y += step;
    }
}

}  // namespace

void paint(QPainter& p) {
    const int kWidth = kSize.width();
    const int kHeight = kSize.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), kSize), QColor(0xC0, 0xC0, 0xC0));

    // Frame: light grey with a lighter top-left and darker bottom-right edge, rounded.
    const QRectF outer(0.5, 0.5, kWidth - 1, kHeight - 1);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(QColor(0xD8, 0xD8, 0xD4));
    p.drawRoundedRect(outer, 7, 7);
    p.setPen(QPen(QColor(0xF4, 0xF4, 0xF0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), 6, 6);

    // The black board inside the frame.
    const QRectF board(5, 4, kWidth - 10, kHeight - 8);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(board, 3, 3);

    const QFont gothic = fontfaces::gothic();
    p.setPen(Qt::white);

    // Stop-name strip with its caption.
    const QRect strip = boardlayout::stripRect();
    p.fillRect(strip.adjusted(-2, -2, 2, 2), QColor(0x50, 0x50, 0x50));
    p.fillRect(strip, QColor(0x80, 0x80, 0x80));
    QFont caption = gothic;
    caption.setPixelSize(14);
    caption.setBold(true);
    p.setFont(caption);
    p.drawText(QRect(strip.left() - 4, 5, strip.width() + 8, 16), Qt::AlignCenter,
               QStringLiteral("次は"));

    // 運賃 and its note, between the strip and the grid.
    const int captionX = strip.right() + 16;
    QFont big = gothic;
    big.setPixelSize(20);
    big.setBold(true);
    drawVertical(p, QStringLiteral("運賃"), captionX, 62, 26, big);
    // The note is as large as the room beside 運賃 allows: below 11 pixels its kanji lose
    // their strokes.
    QFont note = gothic;
    note.setPixelSize(11);
    p.setPen(QColor(0xE0, 0xE0, 0xE0));
    drawVertical(p, QStringLiteral("（小児半額・10円未満切上げ）"), captionX + 23, 20, 12, note);

    // 整理券 over the grid.
    p.setPen(Qt::white);
    QFont title = gothic;
    title.setPixelSize(12);
    title.setBold(true);
    p.setFont(title);
    const QRect firstLabel = boardlayout::labelRect(1);
    const QRect lastLabel = boardlayout::labelRect(6);
    p.drawText(QRect(firstLabel.left(), 4, lastLabel.right() - firstLabel.left(), 14),
               Qt::AlignCenter, QStringLiteral("整　理　券"));

    // The grid: a dark grey field, a black band over each row for its labels (light enough
    // beside the band that the band shows as one), unlit cells.
    const QRect gridField(boardlayout::cellRect(1).left() - 4, boardlayout::labelRect(1).top() - 1,
                          boardlayout::cellRect(6).right() - boardlayout::cellRect(1).left() + 9,
                          boardlayout::cellRect(24).bottom() - boardlayout::labelRect(1).top() + 4);
    p.fillRect(gridField, QColor(0x40, 0x40, 0x40));
    const SegmentFace segments = SegmentFace::forName(digitrules::faceForStyle(1));
    const QSize cellSize = digitrules::cellPixels(2);
    for (int row = 0; row < 4; ++row) {
        const QRect l1 = boardlayout::labelRect(row * 6 + 1);
        p.fillRect(QRect(gridField.left(), l1.top(), gridField.width(), l1.height()), Qt::black);
        for (int col = 1; col <= 6; ++col) {
            const QRect cell = boardlayout::cellRect(row * 6 + col);
            p.fillRect(cell.adjusted(-1, -1, 1, 1), QColor(0x10, 0x10, 0x10));
            p.fillRect(cell, QColor(0x80, 0x80, 0x80));
            segments.draw(p, QPointF(cell.left(), cell.top() - 1), u"888", cellSize, 0, true,
                          QColor(0x96, 0x96, 0x96));
        }
    }
    p.restore();
}

QImage render(double devicePixelsPerPixel) {
    const double k = devicePixelsPerPixel > 0 ? devicePixelsPerPixel : 1.0;
    QImage face(int(std::ceil(kSize.width() * k)), int(std::ceil(kSize.height() * k)),
                QImage::Format_RGB32);
    face.fill(QColor(0xC0, 0xC0, 0xC0));
    {
        QPainter p(&face);
        p.scale(k, k);
        paint(p);
    }
    face.setDevicePixelRatio(k);
    return face;
}

}  // namespace boardface
