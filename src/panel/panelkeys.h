#pragma once
// The operation panel from the keyboard, whichever of the program's windows has it: the digit
// keys press the keypad's digits, R and S its 系統 and 区間, Enter the front input frame's
// リセット, → and ← データ送り and データ戻し, Space the tape's 送り. Each key calls the
// panel's command for its button, which runs the button's own handler under the button's
// enabling rule. Each button's tooltip names its key.
//
// A control with the keyboard keeps the keys it uses itself: a button or a check box its
// Space (it presses it), a digit list Space and the digits, the company list Space, a scroll
// slider its → and ← (DescendingScrollBar).
#include <QObject>

#include <functional>

class QKeyEvent;
class QPushButton;
class frmCtl;

class PanelKeys final : public QObject {
    Q_OBJECT
public:
    explicit PanelKeys(frmCtl& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key and its keypad twin run `command`; `named` (if any) shows the key's name.
    void bind(int key, const std::function<bool()>& command, QPushButton* named,
              const QString& keyName);
    static bool keptByFocus(QObject* focused, const QKeyEvent& key);

    frmCtl& m_panel;
};
