#pragma once
// The panel's look: black frames, coloured keys and captions given as the stored 0x00BBGGRR
// colours. Colours go through the palette so the platform style still draws the controls.
#include <cstdint>

class QColor;
class QWidget;

namespace panelstyle {

void paintBlack(QWidget* widget);
// Text colour and background (−1: leave the background, for transparent labels).
void setColors(QWidget* widget, int32_t text, int32_t background);
// Every colour group is set: a disabled button shows a shaded face and a dimmed caption.
void setButtonColor(QWidget* button, int32_t face);

// The disabled look of a coloured face, its caption, and of a caption on a background.
QColor disabledFace(const QColor& face);
QColor disabledCaption(const QColor& face);
QColor dimmedText(const QColor& text, const QColor& background);

}  // namespace panelstyle
