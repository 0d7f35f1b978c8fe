#pragma once
// A horizontal scroll bar whose values fall from left to right, as the panel's scroll sliders
// run from their largest value at the left end to the smallest at the right. The bar itself is
// an ordinary left-to-right one over positions, so its arrows, trough, wheel and keys all move
// the thumb the way it is drawn; position p stands for value maximum − p + minimum.
//
// value() and setValue() here speak in values; through a QScrollBar pointer or the
// valueChanged signal's argument they speak in positions.
#include <QScrollBar>

class DescendingScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit DescendingScrollBar(QWidget* parent = nullptr);

    int value() const { return valueAt(QScrollBar::value()); }
    void setValue(int value) { QScrollBar::setValue(valueAt(value)); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The mapping is its own inverse.
    int valueAt(int position) const { return maximum() - position + minimum(); }
};
