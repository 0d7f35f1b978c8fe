#include "panel/tapegroup.h"

#include "panel/frmctl.h"
#include "settings/settingssource.h"
#include "sound/mdlsound.h"

#include <QGroupBox>
#include <QPushButton>

TapeGroup::TapeGroup(frmCtl& panel) : m_panel(panel), m_tape(*this) {
    QObject::connect(panel.cmdTapeNext, &QPushButton::clicked, panel.grpM_Tape,
                     [this] { m_tape.cmdTapeNext_Click(); });
    QObject::connect(panel.cmdTapeBack, &QPushButton::clicked, panel.grpM_Tape,
                     [this] { m_tape.cmdTapeBack_Click(); });
    QObject::connect(panel.cmdTapeStop, &QPushButton::clicked, panel.grpM_Tape,
                     [this] { m_tape.TapeStop(); });
    QObject::connect(panel.cmdTapeSet, &QPushButton::clicked, panel.grpM_Tape,
                     [this] { m_tape.TapeAdjust(); });
}

TapeSettings TapeGroup::tapeSettings() const {
    using S = Setting;
    TapeSettings t;
    t.preSoundAlways = settings::selected(S::PreSoundAlways);
    t.preSoundSync = settings::selected(S::PreSoundSync) ? -1 : 0;
    t.soundPre = settings::text(S::SoundPre);
    t.soundPre1 = settings::text(S::SoundPre1);
    t.soundPre2 = settings::text(S::SoundPre2);
    t.soundPre3 = settings::text(S::SoundPre3);
    return t;
}

void TapeGroup::setGroupEnabled(bool enabled) { m_panel.grpM_Tape->setEnabled(enabled); }

void TapeGroup::setGroupCaption(const QString& caption) { m_panel.grpM_Tape->setTitle(caption); }

void TapeGroup::enableButtons() {
    for (QPushButton* b :
         {m_panel.cmdTapeNext, m_panel.cmdTapeBack, m_panel.cmdTapeStop, m_panel.cmdTapeSet})
        b->setEnabled(true);
}

void TapeGroup::playSound(const QString& path, const QString& alias, int16_t sync, int16_t waitMs) {
    SndPlay(path, alias, sync, waitMs);
}

void TapeGroup::stepData(int index) { m_panel.fareOperation().Step(index); }

QWidget* TapeGroup::dialogOwner() { return &m_panel; }
