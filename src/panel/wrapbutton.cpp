/*
 * Has the style draw the button without its caption, then paints the caption itself, wrapped and
 * centred.
 */
#include "panel/wrapbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Left in, the text would also be drawn by the style, beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Breaks between any characters, so a caption without blanks wraps too.
    painter.drawText(area, Qt::AlignCenter | Qt::TextWrapAnywhere, caption);
}
