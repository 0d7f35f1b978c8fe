/*
 * Turns typed route and section texts into bounded numbers, and applies the key presses that build
 * those texts.
 */
#include "fare/keypad.h"

namespace {

// The decimal value of a digit text; anything after the digits is ignored, empty is 0.
qint64 leadingNumber(const QString& text) {
    qint64 value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c.unicode() - u'0');
        // Stopping past 1,000,000,000 keeps a long text from overflowing qint64: "12345678901"
        // gives 1234567890, cut rather than wrapped.
        if (value > 1'000'000'000) break;
    }
    return value;
}

}  // namespace

int16_t sectionNumber(const QString& sectionText) {
    const qint64 n = leadingNumber(sectionText);
    if (n == 0) return 1;
    if (n >= 301) return 300;
    return int16_t(n);
}

QString routeStem(const QString& routeNumber) {
    return QString::number(leadingNumber(routeNumber));
}

void Keypad::press(int key) {
    if (key == kRouteKey) {
        m_target = -1;
        m_route.clear();
    } else if (key == kSectionKey) {
        m_target = 0;
        m_section.clear();
    } else if (key >= 0 && key <= 9) {
        QString& display = m_target == -1 ? m_route : m_section;
        const int limit = m_target == -1 ? kRouteDigits : kSectionDigits;
        // A digit beyond the limit is dropped, so a sixth route digit leaves the first five.
        if (display.size() < limit) display += QChar(u'0' + key);
    }
}
