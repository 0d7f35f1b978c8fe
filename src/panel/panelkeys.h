#pragma once
// The operation panel from the keyboard, while the panel is the active window: the digit keys
// press the keypad's digits, Enter the front input frame's リセット, → and ← データ送り and
// データ戻し, Space the tape's 送り. Each key clicks the panel's own button, found by its
// name, so the button's handler and its key sound run exactly as for a mouse click, and a
// disabled button stays deaf to its key as it is to the mouse. Each button's tooltip names
// its key.
#include <QObject>

#include <vector>

class QPushButton;
class QShortcut;
class QWidget;

class PanelKeys final : public QObject {
    Q_OBJECT
public:
    explicit PanelKeys(QWidget& panel);

    // The input frame in front: the list frame (0) or the keypad frame (1).
    int frontFrame() const;

private:
    void press(QPushButton* button);
    void add(int key, const char* objectName, const QString& keyName);
    void addReset();

    QWidget& m_panel;
};
