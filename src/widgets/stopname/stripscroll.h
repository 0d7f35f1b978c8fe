#pragma once
// Where the text strip stands while a long stop name scrolls. A pass starts with the strip's
// top at the window's bottom edge; every step raises it by Speed / 200 pixels. When the
// strip's bottom is a whole window height above the window's top (it has left at the top and
// the window has stayed empty for one more window height), it is put back below the window
// and the pause before the next pass is due. Timing is not here: see StepPacer.
//   begin(192); step(200, 192, 224) → top() == 191; after 608 such steps the strip wraps.
#include <cstdint>

class StripScroll final {
public:
    void begin(int windowHeight);
    // One step at `speed`, with the sizes as they are now. True when the strip has wrapped
    // back below the window.
    bool step(int16_t speed, int windowHeight, int stripHeight);

    double top() const { return m_top; }
    // The whole pixel row the strip is shown at.
    int shownTop() const;

private:
    double m_top = 0;
};
