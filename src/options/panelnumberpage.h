#pragma once
// Options page 1: the ticket-number labels (shown or not, their colour in each backlight mode,
// the numbering and zero padding) and the board's panel pictures (the built-in one chosen
// automatically, or a built-in or user picture per backlight mode).
#include "settings/settingsrecords.h"

#include <QGroupBox>

#include <array>

class ColorButton;
class OptionButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PanelNumberPage final : public QGroupBox {
    Q_OBJECT
public:
    PanelNumberPage(QWidget* parent, CustomColors& customColors);

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    QCheckBox* Check1 = nullptr;  // AutoSeirikenNum
    QGroupBox* Frame3 = nullptr;  // usable while Check1 is checked
    QLabel* Label15 = nullptr;
    std::array<QLabel*, 6> Label4{};         // elements 1..5; the set has no element 0
    std::array<ColorButton*, 3> Command5{};  // label colour for OFF, ON1, ON2
    QComboBox* Combo2 = nullptr;             // SeirikenNumMode, filled by the dialog's load
    QCheckBox* Check2 = nullptr;             // SeirikenZeroPad
    QGroupBox* Frame4 = nullptr;
    std::array<OptionButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{};  // one picture choice per backlight mode
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};
    QLabel* Label12 = nullptr;
    std::array<QLabel*, 2> Label5{};  // element 1 only

    void onCheck1Click();
    void onOption3Click();

    CustomColors& m_customColors;
};
