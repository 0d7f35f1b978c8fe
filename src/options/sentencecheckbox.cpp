/*
 * Paints a check box caption in pieces, leaving room for lists that overlap it. setLists stores
 * the widgets and requests a repaint; paintEvent splits the caption at its blank runs and moves a
 * running x past each list's current geometry.
 */
#include "options/sentencecheckbox.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kGapPixels = 4;
}  // namespace

SentenceCheckBox::SentenceCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

// The lists are not owned, yet each paint dereferences them, so they must be non-null and outlive
// the box's painting.
void SentenceCheckBox::setLists(std::vector<QWidget*> lists) {
    m_lists = std::move(lists);
    update();
}

void SentenceCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QFontMetrics metrics = fontMetrics();
    static const QRegularExpression blankRun(QStringLiteral("[ \u3000]{2,}"));
    int x = contents.left();
    qsizetype from = 0;
    size_t run = 0;
    const auto drawWords = [&](const QString& words) {
        const int w = metrics.horizontalAdvance(words);
        painter.drawItemText(QRect(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                             isEnabled(), words, QPalette::WindowText);
        x += w;
    };
    for (auto it = blankRun.globalMatch(text()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        drawWords(text().mid(from, m.capturedStart() - from));
        // geometry() is in the parent's coordinates and right() is the last pixel inside: a list
        // at 50, 40 wide, over a box at 10 gives 89 + 1 - 10 + 4 = 84. Runs without a list keep
        // their own width.
        if (run < m_lists.size())
            x = m_lists[run++]->geometry().right() + 1 - this->x() + kGapPixels;
        else
            x += metrics.horizontalAdvance(m.captured());
        from = m.capturedEnd();
    }
    drawWords(text().mid(from));
    // x has passed the last words, so the frame spans the gaps too.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(contents.left(), 0, x - contents.left(), height());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
