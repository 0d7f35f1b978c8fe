/*
 * Gives the operation panel its keyboard: application-wide shortcuts that call the panel's press
 * methods, so a key obeys the same enabling rule as its button. The constructor binds the keys and
 * writes them into the tooltips, then watches the controls that can hold the focus. When such a
 * control needs a key for itself, the event filter claims it before the shortcut can fire. The
 * panel's controls must exist before this object is made, since they are looked up once.
 */
#include "panel/panelkeys.h"

#include "panel/frmctl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace {

// Appends to a tooltip already there: "A" with the note "B" becomes "A（B）", and an empty one
// becomes just "B". The button must not be null.
void nameKey(QPushButton* button, const QString& note) {
    const QString tip = button->toolTip();
    button->setToolTip(tip.isEmpty() ? note : tip + QStringLiteral("（%1）").arg(note));
}

// Searches nested frames as well, and gives null when no button has the name.
QPushButton* named(const frmCtl& panel, const QString& name) {
    return panel.findChild<QPushButton*>(QStringLiteral("frmCtl.") + name);
}

}  // namespace

PanelKeys::PanelKeys(frmCtl& panel) : QObject(&panel), m_panel(panel) {
    for (int digit = 0; digit <= 9; ++digit)
        bind(
            Qt::Key_0 + digit, [&panel, digit] { return panel.pressKey(digit); },
            named(panel, QStringLiteral("CommandButton1_%1").arg(digit)), QString::number(digit));
    bind(
        Qt::Key_R, [&panel] { return panel.pressKey(10); },
        named(panel, QStringLiteral("CommandButton1_10")), QStringLiteral("R"));
    bind(
        Qt::Key_S, [&panel] { return panel.pressKey(11); },
        named(panel, QStringLiteral("CommandButton1_11")), QStringLiteral("S"));
    // Both reset buttons get the same note, since Enter presses the one of the frame in front.
    for (int frame = 0; frame < 2; ++frame)
        nameKey(named(panel, QStringLiteral("Command1_%1").arg(frame)),
                QStringLiteral("キー: Enter"));
    // Qt tells the main Return key from the keypad's Enter, so each needs its own binding.
    bind(Qt::Key_Return, [&panel] { return panel.pressReset(); }, nullptr, {});
    bind(Qt::Key_Enter, [&panel] { return panel.pressReset(); }, nullptr, {});
    bind(
        Qt::Key_Right, [&panel] { return panel.pressStep(1); },
        named(panel, QStringLiteral("Command2_1")), QStringLiteral("→"));
    bind(
        Qt::Key_Left, [&panel] { return panel.pressStep(0); },
        named(panel, QStringLiteral("Command2_0")), QStringLiteral("←"));
    // No button is passed, because the tooltip needs a longer note than bind writes.
    bind(Qt::Key_Space, [&panel] { return panel.pressTapeNext(); }, nullptr, {});
    nameKey(named(panel, QStringLiteral("cmdTapeNext")),
            QStringLiteral("キー: Space（ボタンにフォーカスがないとき）"));

    // The controls that take the keyboard, for the keys they keep.
    for (QWidget* w : panel.findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
            qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

void PanelKeys::bind(int key, const std::function<bool()>& command, QPushButton* named,
                     const QString& keyName) {
    if (named) nameKey(named, QStringLiteral("キー: %1").arg(keyName));
    // Keys of the numeric keypad carry KeypadModifier, so each key is bound with and without it.
    for (const QKeySequence& sequence :
         {QKeySequence(key), QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key(key)))}) {
        // Application-wide: the board's window takes the panel's keys too. A modal dialog
        // over the windows holds them back, as it holds back the mouse.
        auto* shortcut = new QShortcut(sequence, &m_panel);
        shortcut->setContext(Qt::ApplicationShortcut);
        // The command is copied because the parameter is gone when the key is pressed. Its answer
        // is dropped: a key whose button cannot be pressed does nothing.
        connect(shortcut, &QShortcut::activated, this, [command] { command(); });
    }
}

// Tells whether the focused control keeps the key. A list keeps Space and the digits, so 5 goes to
// a focused digit list instead of the keypad; buttons and combo boxes keep Space alone. Left and
// Right are not claimed here, nor is anything with Shift, Ctrl or Alt.
bool PanelKeys::keptByFocus(QObject* focused, const QKeyEvent& key) {
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    const bool space = key.key() == Qt::Key_Space;
    if (qobject_cast<QAbstractButton*>(focused) || qobject_cast<QComboBox*>(focused)) return space;
    if (qobject_cast<QAbstractItemView*>(focused))
        return space || (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
    return false;
}

bool PanelKeys::eventFilter(QObject* watched, QEvent* event) {
    // Before a key goes to the window-wide keys, the control with the keyboard may claim it.
    if (event->type() == QEvent::ShortcutOverride &&
        keptByFocus(watched, *static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key to the control as an ordinary key press
        // instead of firing the shortcut.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
