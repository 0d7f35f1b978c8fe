/*
 * Joins the group's buttons to the announcement tape and serves as the tape's host. Clicks go from
 * the buttons into the tape, and the tape's calls come back through the host methods to the group
 * box, the settings and the fare operation.
 */
#include "panel/tapegroup.h"

#include "fare/fareoperation.h"
#include "panel/panelsettings.h"

#include <QGroupBox>
#include <QPushButton>

// The tape receives this object while it is still being built. It is declared as the last member,
// so the controls and references its host methods use are already set. The click handlers hold
// `this`, so the object must outlive the clicks.
TapeGroup::TapeGroup(const Controls& controls, const PanelSettings& settings,
                     FareOperation& operation, QWidget& panel)
    : m_controls(controls),
      m_settings(settings),
      m_operation(operation),
      m_panel(panel),
      m_tape(*this) {
    QObject::connect(controls.next, &QPushButton::clicked, controls.group,
                     [this] { m_tape.cmdTapeNext_Click(); });
    QObject::connect(controls.back, &QPushButton::clicked, controls.group,
                     [this] { m_tape.cmdTapeBack_Click(); });
    QObject::connect(controls.stop, &QPushButton::clicked, controls.group,
                     [this] { m_tape.TapeStop(); });
    QObject::connect(controls.adjust, &QPushButton::clicked, controls.group,
                     [this] { m_tape.TapeAdjust(); });
}

TapeSettings TapeGroup::tapeSettings() const { return m_settings.tapeSettings(); }

void TapeGroup::setGroupEnabled(bool enabled) { m_controls.group->setEnabled(enabled); }

void TapeGroup::setGroupCaption(const QString& caption) { m_controls.group->setTitle(caption); }

void TapeGroup::setGroupToolTip(const QString& text) { m_controls.group->setToolTip(text); }

// Sets each button's own flag only; a button inside a disabled group box stays locked until the
// group is enabled too.
void TapeGroup::enableButtons() {
    for (QPushButton* b : {m_controls.next, m_controls.back, m_controls.stop, m_controls.adjust})
        b->setEnabled(true);
}

void TapeGroup::stepData(int index) { m_operation.Step(index); }

QWidget* TapeGroup::dialogOwner() { return &m_panel; }
