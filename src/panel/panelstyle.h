#pragma once
// The panel's look: black frames, coloured keys and captions given as the stored 0x00BBGGRR
// colours. Colours go through the palette so the platform style still draws the controls.
#include <cstdint>

class QWidget;

namespace panelstyle {

void paintBlack(QWidget* widget);
// Text colour and background (−1: leave the background, for transparent labels).
void setColors(QWidget* widget, int32_t text, int32_t background);
void setButtonColor(QWidget* button, int32_t face);

}  // namespace panelstyle
