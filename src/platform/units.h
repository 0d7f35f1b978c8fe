#pragma once
// The stored files count sizes and places in twips and keep colours in Windows' byte order:
// twips (1/1440 inch, 15 to a pixel at 96 dpi) and colours as 0x00BBGGRR.
//   twipsToPixels(7770) == 518;  bgrToColor(0x0080C0FF) == QColor(255, 192, 128)
#include <QColor>

#include <cstdint>

constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
QColor bgrToColor(int32_t bgr);
int32_t colorToBgr(const QColor& color);
