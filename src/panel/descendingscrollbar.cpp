#include "panel/descendingscrollbar.h"

#include <QKeyEvent>

DescendingScrollBar::DescendingScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void DescendingScrollBar::keyPressEvent(QKeyEvent* event) {
    // A scroll bar's controls are inverted for the wheel's sake, which also turns its left and
    // right arrow keys against the thumb; here the arrow keys move the thumb their own way.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Right) {
            triggerAction(SliderSingleStepAdd);
            return;
        }
        if (event->key() == Qt::Key_Left) {
            triggerAction(SliderSingleStepSub);
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}
