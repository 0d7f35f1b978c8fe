#pragma once
// An option button whose caption wraps within the button's width, beside a vertically centred
// indicator, as the Windows toolkit draws them: several captions of the options
// dialog are two-line sentences. A press anywhere on the button selects it.
#include <QRadioButton>

class OptionButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
