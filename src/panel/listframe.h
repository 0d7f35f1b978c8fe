#pragma once
// The digit-list input frame of the operation panel: five route lists and three section
// lists, each one entry high, scrolled to the wanted digit and clicked, and its own リセット
// button. The route lists overlap (each is wider than the step between them): each one lies
// over the one to its left, so every list shows its digit column and the rightmost its
// scroll bar; a list under the pointer or with focus takes the wheel and the arrow keys.
#include <QFrame>

#include <array>

class QListWidget;
class QPushButton;

class ListFrame final : public QFrame {
    Q_OBJECT
public:
    explicit ListFrame(QWidget* parent = nullptr);

    std::array<QListWidget*, 5> routeLists{};
    std::array<QListWidget*, 3> sectionLists{};
    QPushButton* resetButton = nullptr;  // リセット, element 0 of its set

    // The selected entries joined left to right; a list without a selection adds nothing.
    QString routeText() const;
    QString sectionText() const;

signals:
    void routeListClicked();
    void sectionListClicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
