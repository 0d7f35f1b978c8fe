#pragma once
// A check box whose caption is a sentence with blank runs where drop-down lists lie, so that
// the line reads with the lists' choices filled in. Each blank run is drawn as wide as the list
// lying over it, in order, so the words after it begin just right of the list whatever the
// face's widths; the caption itself stays as given.
#include <QCheckBox>

#include <vector>

class SentenceCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    SentenceCheckBox(const QString& caption, QWidget* parent);

    // The lists lying over the blank runs, left to right; siblings of the box.
    void setLists(std::vector<QWidget*> lists);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QWidget*> m_lists;
};
