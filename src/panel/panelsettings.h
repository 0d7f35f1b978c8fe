#pragma once
// The settings the operation panel and its announcement group read while they run, taken
// afresh at each use. They live in the settings store; the application hands the panel, once,
// a view that reads them there (StorePanelSettings), and no part of the panel reads a setting
// any other way.
#include "fare/fareboard.h"
#include "fare/fareoperationhost.h"
#include "fare/tapehost.h"

#include <QString>

class PanelSettings {
public:
    virtual ~PanelSettings() = default;
    virtual FareSettings fareSettings() const = 0;
    virtual BacklightSettings backlightSettings() const = 0;
    virtual QString soundReset() const = 0;         // key and route-list sound
    virtual QString soundRouteSet() const = 0;      // route-setting and section-list sound
    virtual TapeSettings tapeSettings() const = 0;  // the pre-announcement
};
