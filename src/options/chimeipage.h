#pragma once
// Options page 3: the stop-name strip's background and text colours, the font mixing mode of
// its glyphs and bold drawing.
#include "settings/settingsrecords.h"

#include <QGroupBox>

#include <array>

class ColorButton;
class QCheckBox;
class QComboBox;
class QLabel;

class ChimeiPage final : public QGroupBox {
    Q_OBJECT
public:
    ChimeiPage(QWidget* parent, CustomColors& customColors);

private:
    // The dialog sets and reads its pages' controls as its own.
    friend class frmOption;

    std::array<QLabel*, 2> Label8{};
    std::array<ColorButton*, 2> Command9{};  // background, text
    QLabel* Label9 = nullptr;
    QComboBox* Combo3 = nullptr;  // ChimeiFontMode; nothing selected until a stored choice
    QCheckBox* Check4 = nullptr;  // ChimeiFontBold

    CustomColors& m_customColors;
};
