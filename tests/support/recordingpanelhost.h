#pragma once
// A PanelHost for the panel's tests: what 設定... and a confirmed quit do is the test's own
// call (nothing when unset), and the speech engine comes from the test's factory (none when
// unset).
#include "panel/panelhost.h"

#include <functional>

class RecordingPanelHost final : public PanelHost {
public:
    std::function<void()> onShowOptions;
    std::function<void()> onSaveSettings;
    std::function<std::unique_ptr<SpeechEngine>(QString& whyNone)> engineFactory;
    int optionsShown = 0;
    int saves = 0;

    void showOptions() override {
        ++optionsShown;
        if (onShowOptions) onShowOptions();
    }
    void saveSettings() override {
        ++saves;
        if (onSaveSettings) onSaveSettings();
    }
    std::unique_ptr<SpeechEngine> createSpeechEngine(QString& whyNone) override {
        return engineFactory ? engineFactory(whyNone) : nullptr;
    }
};
