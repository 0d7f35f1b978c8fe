#pragma once
// A push button whose caption wraps onto a second line when the button is narrow, as the
// panel's tall step buttons show "データ" over "戻し". The caption itself stays one text.
#include <QPushButton>

class WrapButton final : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString& caption, QWidget* parent = nullptr)
        : QPushButton(caption, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
