#include "widgets/stopname/stripscroll.h"

#include <cmath>

void StripScroll::begin(int windowHeight) { m_top = windowHeight; }

bool StripScroll::step(int16_t speed, int windowHeight, int stripHeight) {
    m_top -= speed / 200.0;
    // The strip keeps its place in single precision, and the end test is made there.
    const float top = static_cast<float>(m_top);
    if (top + static_cast<float>(stripHeight) > static_cast<float>(-windowHeight)) return false;
    m_top = windowHeight;
    return true;
}

int StripScroll::shownTop() const {
    return static_cast<int>(std::lround(static_cast<float>(m_top)));
}
