#include "panel/panelstyle.h"

#include "platform/units.h"

#include <QPalette>
#include <QWidget>

namespace panelstyle {

void paintBlack(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setColors(QWidget* widget, int32_t text, int32_t background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, bgrToColor(text));
    palette.setColor(QPalette::Text, bgrToColor(text));
    if (background >= 0) {
        palette.setColor(QPalette::Window, bgrToColor(background));
        palette.setColor(QPalette::Base, bgrToColor(background));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setButtonColor(QWidget* button, int32_t face) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, bgrToColor(face));
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
}

}  // namespace panelstyle
