#pragma once
// The route and section as the driver enters them, turned into what the route setting uses,
// and the keypad's entry rules. The keypad has no delete key: 系統 or 区間 starts that entry
// anew. Digits typed before 系統 go to the section, as on the device.
//   sectionNumber(u"") == 1; sectionNumber(u"999") == 300; routeStem(u"00012") == "12"
#include <QString>

#include <cstdint>

int16_t sectionNumber(const QString& sectionText);
QString routeStem(const QString& routeNumber);

class Keypad final {
public:
    static constexpr int kRouteKey = 10;
    static constexpr int kSectionKey = 11;
    static constexpr int kRouteDigits = 5;
    static constexpr int kSectionDigits = 3;

    // Key 0..9 a digit, 10 系統, 11 区間.
    void press(int key);

    const QString& routeText() const { return m_route; }
    const QString& sectionText() const { return m_section; }
    int16_t target() const { return m_target; }  // −1 route, 0 section

private:
    QString m_route;
    QString m_section;
    int16_t m_target = 0;
};
