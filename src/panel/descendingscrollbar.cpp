#include "panel/descendingscrollbar.h"

#include <QKeyEvent>

DescendingScrollBar::DescendingScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

bool DescendingScrollBar::event(QEvent* event) {
    // The panel's window-wide keys take → and ← for データ送り and データ戻し; a slider that has
    // the focus keeps them for its thumb, as any focused control keeps its own keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) {
            event->accept();
            return true;
        }
    }
    return QScrollBar::event(event);
}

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
