#pragma once
// Panel settings of the test's own: fixed values it sets, each starting as a first run's
// settings store holds it (no folders and no sounds, built-in faces, the pre-announcement
// always the one sound, played before the line).
#include "panel/panelsettings.h"

class FakePanelSettings final : public PanelSettings {
public:
    FareSettings fare;
    BacklightSettings backlight;
    QString reset;     // the key and route-list sound
    QString routeSet;  // the section-list sound
    TapeSettings tape;

    FareSettings fareSettings() const override { return fare; }
    BacklightSettings backlightSettings() const override { return backlight; }
    QString soundReset() const override { return reset; }
    QString soundRouteSet() const override { return routeSet; }
    TapeSettings tapeSettings() const override { return tape; }
};
