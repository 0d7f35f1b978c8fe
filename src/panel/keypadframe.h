#pragma once
// The keypad input frame of the operation panel: a small display of route and section over a
// 3 × 4 grid of keys (7 8 9 / 4 5 6 / 1 2 3 / 0 系統 区間) and its own リセット button.
// Every key asks for the key sound first, even one ignored because its display is full.
#include "fare/keypad.h"

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;

class KeypadFrame final : public QFrame {
    Q_OBJECT
public:
    explicit KeypadFrame(QWidget* parent = nullptr);

    std::array<QPushButton*, 12> CommandButton1{};  // keys 0..9, 10 系統, 11 区間
    QPushButton* resetButton = nullptr;             // リセット, element 1 of its set
    QLabel* routeDisplay = nullptr;
    QLabel* sectionDisplay = nullptr;

    QString routeText() const;
    QString sectionText() const;
    int16_t KeypadTarget() const { return m_keypad.target(); }

    void onKey(int key);

signals:
    void keySound();
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Keypad m_keypad;
};
