#pragma once
// A colour setting as the options dialog shows it: a captionless push button filled with the
// colour it holds. The colour is kept exactly as stored (0x00BBGGRR, every bit), so what the
// settings file gave is what it gets back.
#include "settings/settingsrecords.h"

#include <QColor>
#include <QPushButton>

#include <cstdint>

class ColorButton final : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    int32_t color() const { return m_color; }
    void setColor(int32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the swatch shows: the colour itself, or washed towards the face while disabled.
    QColor shownColor() const;

    int32_t m_color = 0;
};

// The colour chooser for the button, handed the button's colour and the one custom-colour
// table, which the chooser keeps for the next choice. A cancelled choice leaves the button.
void GetBtnColor(ColorButton* objBtn, CustomColors& customColors);
