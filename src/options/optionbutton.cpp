/*
 * Paints the button in three steps through the current style, indicator, wrapped caption and focus
 * outline, and takes a press wherever its rectangle is hit.
 */
#include "options/optionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // A copy, because option is passed to the style again below and should keep the whole button's
    // rectangle.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    indicator.rect.moveTop((height() - indicator.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    // right() is the last column inside, hence + 1: an indicator 13 wide at 0 has right() 12, and
    // the spacing starts at 13.
    const int left = indicator.rect.right() + 1 +
                     style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    const QRect textRect(left, 0, width() - left, height());
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(
            textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
