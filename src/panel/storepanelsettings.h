#pragma once
// The operation panel's settings read from the settings store at the moment of asking.
#include "panel/panelsettings.h"

class SettingsStore;

class StorePanelSettings final : public PanelSettings {
public:
    explicit StorePanelSettings(const SettingsStore& store) : m_store(store) {}

    FareSettings fareSettings() const override;
    BacklightSettings backlightSettings() const override;
    QString soundReset() const override;
    QString soundRouteSet() const override;
    TapeSettings tapeSettings() const override;

private:
    const SettingsStore& m_store;
};
