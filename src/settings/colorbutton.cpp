#include "settings/colorbutton.h"

#include "platform/companion.h"
#include "platform/units.h"

#include <qdrawutil.h>
#include <QPainter>

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    // Enter in a text box of the dialog must not open a colour chooser.
    setAutoDefault(false);
}

void ColorButton::setColor(int32_t color) {
    m_color = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(bgrToColor(m_color));
    qDrawWinButton(&painter, rect(), palette(), isDown(), &fill);
}

void GetBtnColor(ColorButton* objBtn, CustomColors& customColors) {
    int32_t color = objBtn->color();
    if (Zr3ChooseColor(objBtn->window(), color, customColors) != 0) objBtn->setColor(color);
}
