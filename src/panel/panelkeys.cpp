#include "panel/panelkeys.h"

#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// As long as animateClick shows a button down.
constexpr int kPressShownMs = 100;

void nameKey(QPushButton* button, const QString& keyName) {
    const QString note = QStringLiteral("キー: %1").arg(keyName);
    const QString tip = button->toolTip();
    button->setToolTip(tip.isEmpty() ? note : tip + QStringLiteral("（%1）").arg(note));
}

}  // namespace

PanelKeys::PanelKeys(QWidget& panel) : QObject(&panel), m_panel(panel) {
    for (int digit = 0; digit <= 9; ++digit) {
        const QByteArray name = "frmCtl.CommandButton1_" + QByteArray::number(digit);
        add(Qt::Key_0 + digit, name.constData(), QString::number(digit));
    }
    addReset();
    add(Qt::Key_Right, "frmCtl.Command2_1", QStringLiteral("→"));
    add(Qt::Key_Left, "frmCtl.Command2_0", QStringLiteral("←"));
    add(Qt::Key_Space, "frmCtl.cmdTapeNext", QStringLiteral("Space"));
}

int PanelKeys::frontFrame() const {
    const QWidget* list = m_panel.findChild<QWidget*>(QStringLiteral("frmCtl.Frame1_0"));
    const QWidget* keypad = m_panel.findChild<QWidget*>(QStringLiteral("frmCtl.Frame1_1"));
    if (!list || !keypad || list->parent() != keypad->parent()) return keypad ? 1 : 0;
    // Siblings are listed bottom to top: the one later is in front.
    const QObjectList& order = keypad->parent()->children();
    return order.indexOf(keypad) > order.indexOf(list) ? 1 : 0;
}

void PanelKeys::press(QPushButton* button) {
    if (!button || !button->isEnabled() || !button->isVisibleTo(&m_panel)) return;
    // click() rather than animateClick(): two quick presses of one key are two presses.
    button->click();
    button->setDown(true);
    QTimer::singleShot(kPressShownMs, button, [button] { button->setDown(false); });
}

void PanelKeys::add(int key, const char* objectName, const QString& keyName) {
    auto* button = m_panel.findChild<QPushButton*>(QString::fromLatin1(objectName));
    if (!button) return;
    nameKey(button, keyName);
    for (const QKeySequence& sequence :
         {QKeySequence(key), QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key(key)))}) {
        auto* shortcut = new QShortcut(sequence, &m_panel);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, button] { press(button); });
    }
}

void PanelKeys::addReset() {
    const auto reset = [this](int frame) {
        return m_panel.findChild<QPushButton*>(QStringLiteral("frmCtl.Command1_%1").arg(frame));
    };
    for (int frame = 0; frame < 2; ++frame)
        if (QPushButton* b = reset(frame)) nameKey(b, QStringLiteral("Enter"));
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const QKeySequence& sequence :
             {QKeySequence(key), QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key(key)))}) {
            auto* shortcut = new QShortcut(sequence, &m_panel);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, reset] { press(reset(frontFrame())); });
        }
    }
}
