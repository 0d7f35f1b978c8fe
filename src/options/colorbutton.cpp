#include "options/colorbutton.h"

#include "platform/companion.h"
#include "platform/units.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QPainter>

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    // Enter in a text box of the dialog must not open a colour chooser.
    setAutoDefault(false);
}

void ColorButton::setColor(int32_t color) {
    m_color = color;
    update();
}

QColor ColorButton::shownColor() const {
    const QColor colour = bgrToColor(m_color);
    if (isEnabled()) return colour;
    // Inside a disabled frame the swatch is washed three quarters of the way towards the
    // button face, as the device's platform shades a disabled control: it still tells which
    // colour is set, but no longer looks as if it could be pressed.
    const QColor face = palette().color(QPalette::Disabled, QPalette::Button);
    const auto wash = [](int c, int f) { return (c + 3 * f + 2) / 4; };
    return QColor(wash(colour.red(), face.red()), wash(colour.green(), face.green()),
                  wash(colour.blue(), face.blue()));
}

void ColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush fill(shownColor());
    qDrawWinButton(&painter, rect(), palette(), isDown(), &fill);
}

void ColorButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QPushButton::changeEvent(event);
}

void GetBtnColor(ColorButton* objBtn, CustomColors& customColors) {
    int32_t color = objBtn->color();
    if (Zr3ChooseColor(objBtn->window(), color, customColors) != 0) objBtn->setColor(color);
}
