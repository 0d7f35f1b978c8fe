/*
 * Builds the stop-name page's controls at fixed places and lets each colour button open the
 * chooser with the shared custom-colour table. Choices stay in the controls until the dialog reads
 * them.
 */
#include "options/chimeipage.h"

#include "options/colorbutton.h"
#include "options/optioncontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace optioncontrols;

ChimeiPage::ChimeiPage(QWidget* parent, CustomColors& customColors)
    : QGroupBox(parent), m_customColors(customColors) {
    Label8[0] = label(this, "Label8", 0, QStringLiteral("背景色："), {345, 405});
    Command9[0] = colorButton(this, "Command9", 0, {1005, 345, 1275, 300});
    Label8[1] = label(this, "Label8", 1, QStringLiteral("文字色："), {2460, 390});
    Command9[1] = colorButton(this, "Command9", 1, {3135, 330, 1275, 300});
    Label9 = label(this, "Label9", kNoIndex, QStringLiteral("フォントオプション："), {375, 1005});
    Combo3 = list(this, "Combo3", kNoIndex, {1905, 960, 3765, 300});
    Combo3->addItems({QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                      QStringLiteral("漢字はゴシック、それ以外は明朝"),
                      QStringLiteral("漢字は明朝、それ以外はゴシック"),
                      QStringLiteral("英数字はゴシック、それ以外は明朝")});
    // Filling an empty combo box selects its first entry; this undoes that, so no font mode
    // appears chosen before a stored one is written.
    Combo3->setCurrentIndex(-1);
    Check4 = check(this, "Check4", kNoIndex, QStringLiteral("太字（表示の不具合はサポート対象外）"),
                   {2025, 1395, 3600, 210});

    for (ColorButton* b : Command9)
        connect(b, &ColorButton::clicked, this, [this, b] { GetBtnColor(b, m_customColors); });
}
