#pragma once
// The settings the operation panel reads while it runs, taken afresh at each use. They live
// in the options dialog; the application hands the panel a source that reads them there.
#include "fare/fareboard.h"
#include "fare/fareoperationhost.h"

#include <QString>

class PanelSettings {
public:
    virtual ~PanelSettings() = default;
    virtual FareSettings fareSettings() const = 0;
    virtual BacklightSettings backlightSettings() const = 0;
    virtual QString soundReset() const = 0;     // key and route-list sound
    virtual QString soundRouteSet() const = 0;  // route-setting and section-list sound
};
