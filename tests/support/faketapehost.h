#pragma once
// A TapeHost that records what the announcement tape does to the panel: the group's state and
// caption and the data steps it asks for. Its sounds the tape plays itself (see SoundLog).
#include "fare/tapehost.h"

#include <QStringList>

#include <vector>

class FakeTapeHost final : public TapeHost {
public:
    TapeSettings settings;
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    bool groupEnabled = false;
    bool buttonsEnabled = false;
    QString caption = QStringLiteral("(none)");
    QString toolTip = QStringLiteral("(none)");
    std::vector<int> steps;  // 0 back, 1 forward

    TapeSettings tapeSettings() const override { return settings; }
    void setGroupEnabled(bool enabled) override { groupEnabled = enabled; }
    void setGroupCaption(const QString& text) override { caption = text; }
    void setGroupToolTip(const QString& text) override { toolTip = text; }
    void enableButtons() override { buttonsEnabled = true; }
    void stepData(int index) override { steps.push_back(index); }
    // Stands for the panel window; never used as a widget.
    QWidget* dialogOwner() override { return reinterpret_cast<QWidget*>(&m_owner); }
    QString osName() const override { return os; }

private:
    int m_owner = 0;
};
