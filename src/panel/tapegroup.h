#pragma once
// The operation panel's announcement group grpM_Tape and its buttons 戻し, 送り, ■ and 調整,
// wired to the announcement tape. The pre-announcement settings are read from the options
// dialog at each step; a line's data step presses the panel's データ戻し / データ送り.
#include "sound/announcementtape.h"
#include "sound/tapehost.h"

class frmCtl;

class TapeGroup final : public TapeHost {
public:
    explicit TapeGroup(frmCtl& panel);

    AnnouncementTape& tape() { return m_tape; }

    TapeSettings tapeSettings() const override;
    void setGroupEnabled(bool enabled) override;
    void setGroupCaption(const QString& caption) override;
    void enableButtons() override;
    void playSound(const QString& path, const QString& alias, int16_t sync,
                   int16_t waitMs) override;
    void stepData(int index) override;
    QWidget* dialogOwner() override;

private:
    frmCtl& m_panel;
    AnnouncementTape m_tape;
};
