#pragma once
// The operation panel's settings as the options dialog holds them at the moment of asking.
#include "panel/panelsettings.h"

class PanelOptions final : public PanelSettings {
public:
    FareSettings fareSettings() const override;
    BacklightSettings backlightSettings() const override;
    QString soundReset() const override;
    QString soundRouteSet() const override;
    TapeSettings tapeSettings() const override;
};
