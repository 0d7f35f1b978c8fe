#pragma once
// What the announcement tape drives and asks for outside its rules: the announcement group
// and its buttons on the panel, the fare data step, the window that owns the engine's dialog,
// and the settings of the pre-announcement sound. Its sounds it plays itself (SndPlay). The panel's
// tape group implements it; tests use a recording fake.
#include "platform/osinfo.h"

#include <QString>

#include <cstdint>

class QWidget;

// The settings the tape reads, taken afresh at each step.
struct TapeSettings {
    bool preSoundAlways = true;  // PreSoundAlways chosen; else PreSoundByFlag
    int16_t preSoundSync = -1;   // PreSoundSync as the sound player takes it: True = −1
    QString soundPre;
    QString soundPre1, soundPre2, soundPre3;
};

class TapeHost {
public:
    virtual ~TapeHost() = default;

    virtual TapeSettings tapeSettings() const = 0;
    // The group grpM_Tape as a whole, its caption, and its four buttons' own enabled states.
    virtual void setGroupEnabled(bool enabled) = 0;
    virtual void setGroupCaption(const QString& caption) = 0;
    // The group's tooltip: why the tape cannot speak, or empty.
    virtual void setGroupToolTip(const QString& text) = 0;
    virtual void enableButtons() = 0;
    // The fare data step: 0 back, 1 forward.
    virtual void stepData(int index) = 0;
    virtual QWidget* dialogOwner() = 0;
    virtual QString osName() const { return GetOsInfo(); }
};
