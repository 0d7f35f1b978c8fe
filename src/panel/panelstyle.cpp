/*
 * Blends colours channel by channel and writes them into widget palettes, with separate entries
 * for the enabled and the disabled look. Stored colours pass through bgrToColor first. Each setter
 * copies the widget's palette, changes a few roles and hands the copy back, so roles it does not
 * touch keep their values.
 */
#include "panel/panelstyle.h"

#include "platform/units.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

// Moves each channel from a towards b by bShare, where 0 gives a and 1 gives b. Adding 0.5 before
// the cut to int rounds to nearest: 0 towards 200 at 0.6 gives 120, and 255 gives 222.
QColor mixed(const QColor& a, const QColor& b, double bShare) {
    const auto mix = [bShare](int x, int y) { return int(x + (y - x) * bShare + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Active and Inactive are set together so that the colour stays the same when the window loses the
// focus. Disabled is left to the caller.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

}  // namespace

namespace panelstyle {

// Washed out towards light grey, so that one dark grey caption reads on every face.
QColor disabledFace(const QColor& face) { return mixed(face, QColor(200, 200, 200), 0.6); }

// One caption colour is enough because disabledFace brings each channel to between 120 and 222,
// always lighter than 96.
QColor disabledCaption(const QColor&) { return QColor(96, 96, 96); }

QColor dimmedText(const QColor& text, const QColor& background) {
    return mixed(text, background, 0.4);
}

void paintBlack(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// With a negative background the text is dimmed towards the palette's present Window colour, and
// neither the fill nor the background roles change.
void setColors(QWidget* widget, int32_t text, int32_t background) {
    QPalette palette = widget->palette();
    const QColor behind = background >= 0 ? bgrToColor(background)
                                          : palette.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        setEnabledColor(palette, role, bgrToColor(text));
        // A disabled caption is dimmed towards what lies behind it, yet stays readable.
        palette.setColor(QPalette::Disabled, role, dimmedText(bgrToColor(text), behind));
    }
    if (background >= 0) {
        palette.setColor(QPalette::Window, bgrToColor(background));
        palette.setColor(QPalette::Base, bgrToColor(background));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void setButtonColor(QWidget* button, int32_t face) {
    QPalette palette = button->palette();
    setEnabledColor(palette, QPalette::Button, bgrToColor(face));
    setEnabledColor(palette, QPalette::ButtonText, Qt::black);
    // A locked button must not look pressable: shaded face, dimmed caption.
    palette.setColor(QPalette::Disabled, QPalette::Button, disabledFace(bgrToColor(face)));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledCaption(bgrToColor(face)));
    button->setPalette(palette);
}

}  // namespace panelstyle
