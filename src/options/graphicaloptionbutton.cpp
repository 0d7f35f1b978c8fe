#include "options/graphicaloptionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

GraphicalOptionButton::GraphicalOptionButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    // An option, not a command: Enter in a text box of the dialog must not select it.
    setAutoDefault(false);
}

void GraphicalOptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}
