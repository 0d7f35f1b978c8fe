/*
 * Converts twips to and from pixels and 0x00BBGGRR integers to and from QColor, holding no state.
 */
#include "platform/units.h"

#include <cmath>

int twipsToPixels(int twips) {
    // Rounds to the nearest pixel instead of truncating: 7 twips give 0, 8 give 1.
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

QColor bgrToColor(int32_t bgr) {
    const auto v = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

int32_t colorToBgr(const QColor& color) {
    return static_cast<int32_t>(static_cast<uint32_t>(color.red()) |
                                (static_cast<uint32_t>(color.green()) << 8) |
                                (static_cast<uint32_t>(color.blue()) << 16));
}
