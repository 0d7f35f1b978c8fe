#pragma once
// The panel's settings as a new installation has them: every folder the current one, no
// sounds, no information cells, the built-in faces.
#include "panel/panelsettings.h"

class DefaultPanelSettings final : public PanelSettings {
public:
    FareSettings fareSettings() const override { return {}; }
    BacklightSettings backlightSettings() const override { return {}; }
    QString soundReset() const override { return {}; }
    QString soundRouteSet() const override { return {}; }
};
