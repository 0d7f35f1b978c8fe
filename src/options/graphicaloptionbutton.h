#pragma once
// An option button drawn as a push button that stays pressed while it is the selected one of
// its group; its caption wraps, centred, within the button. The options dialog selects its
// pages and its two sound sub-pages with these.
#include <QPushButton>

class GraphicalOptionButton final : public QPushButton {
    Q_OBJECT
public:
    explicit GraphicalOptionButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
