#pragma once
// What the operation panel asks of the program above it: the options dialog behind 設定...,
// the settings saved once a quit is confirmed, and the speech engine its load makes. The
// application implements it; tests use a recording fake. Without a host none of these
// happens and the announcement group stays unusable.
#include "speech/speechengine.h"

#include <QString>

#include <memory>

class PanelHost {
public:
    virtual ~PanelHost() = default;
    // Shows the options dialog and returns once it is closed.
    virtual void showOptions() = 0;
    virtual void saveSettings() = 0;
    // None where no engine can be had (or not yet), and then whyNone says why, as the
    // announcement group's tooltip shows it.
    virtual std::unique_ptr<SpeechEngine> createSpeechEngine(QString& whyNone) = 0;
};
