#pragma once
// Options page 2: the colours of every digit cell (background, unlit and lit segments) with a
// preview cell that follows each choice at once, and the information values that chosen fare
// cells show instead of a fare: the stop's position, the ticket number, the route number and
// one fare-data column, each with the cell (and column) it goes to.
#include "settings/settingsrecords.h"

#include <QGroupBox>

#include <array>

class ColorButton;
class M_Degit;
class QCheckBox;
class QComboBox;
class QLabel;

class DigitPage final : public QGroupBox {
    Q_OBJECT
public:
    DigitPage(QWidget* parent, CustomColors& customColors);

    // The preview cell takes the three colours of the buttons.
    void showPreviewColors();

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    std::array<QGroupBox*, 2> Frame5{};
    std::array<QLabel*, 4> Label6{};
    std::array<ColorButton*, 3> Command8{};  // background, unlit, lit
    M_Degit* M_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};  // 0–3 a cell (1..24), 4 a column (1..150)
    QLabel* Label7 = nullptr;

    void onCommand8Click(int index);
    void onCheck3Click(int index);

    CustomColors& m_customColors;
};
