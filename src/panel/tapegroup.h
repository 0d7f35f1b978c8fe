#pragma once
// The operation panel's announcement group grpM_Tape and its buttons 戻し, 送り, ■ and 調整,
// wired to the announcement tape. The pre-announcement settings are read from the panel's
// settings at each step; a line's data step presses the panel's データ戻し / データ送り.
#include "fare/announcementtape.h"
#include "fare/tapehost.h"

class FareOperation;
class PanelSettings;
class QGroupBox;
class QPushButton;
class QWidget;

class TapeGroup final : public TapeHost {
public:
    // The panel's group and its four buttons.
    struct Controls {
        QGroupBox* group = nullptr;
        QPushButton* back = nullptr;
        QPushButton* next = nullptr;
        QPushButton* stop = nullptr;
        QPushButton* adjust = nullptr;
    };
    // The operation steps the data; the panel owns the dialogs the tape opens.
    TapeGroup(const Controls& controls, const PanelSettings& settings, FareOperation& operation,
              QWidget& panel);

    AnnouncementTape& tape() { return m_tape; }

    TapeSettings tapeSettings() const override;
    void setGroupEnabled(bool enabled) override;
    void setGroupCaption(const QString& caption) override;
    void setGroupToolTip(const QString& text) override;
    void enableButtons() override;
    void stepData(int index) override;
    QWidget* dialogOwner() override;

private:
    Controls m_controls;
    const PanelSettings& m_settings;
    FareOperation& m_operation;
    QWidget& m_panel;
    AnnouncementTape m_tape;
};
