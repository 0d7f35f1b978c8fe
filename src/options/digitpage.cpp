/*
 * Builds the digit-cell page: three colour buttons with a preview cell, and check boxes that
 * choose which information values take over a cell. A colour click runs the chooser and then
 * copies the button colours into the preview. A toggled check box enables or disables the controls
 * that belong to its sentence. The dialog fills the lists and sets the controls after
 * construction.
 */
#include "options/digitpage.h"

#include "options/colorbutton.h"
#include "options/optioncontrols.h"
#include "options/sentencecheckbox.h"
#include "widgets/common/propertybag.h"
#include "widgets/digit/mdegit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <vector>

using namespace optioncontrols;

DigitPage::DigitPage(QWidget* parent, CustomColors& customColors)
    : QGroupBox(parent), m_customColors(customColors) {
    QGroupBox* colours = frame(
        this, "Frame5", 0,
        QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"),
        {150, 285, 7710, 825});
    Frame5[0] = colours;
    Label6[0] = label(colours, "Label6", 0, QStringLiteral("背景色："), {75, 450});
    Command8[0] = colorButton(colours, "Command8", 0, {705, 390, 975, 285});
    Label6[1] = label(colours, "Label6", 1, QStringLiteral("未発光時の文字色："), {1740, 465});
    Command8[1] = colorButton(colours, "Command8", 1, {3270, 375, 975, 285});
    Label6[2] = label(colours, "Label6", 2, QStringLiteral("発光時の文字色："), {4335, 465});
    Command8[2] = colorButton(colours, "Command8", 2, {5700, 405, 975, 285});
    Label6[3] = label(colours, "Label6", 3, QStringLiteral("プレビュー"), {6780, 165});

    // Built as a stored design builds it: the entries apply without drawing; the dialog's load
    // sets the size class, which draws the "123".
    M_Degit1 = new M_Degit(colours);
    PropertyBag design;
    design.write(QStringLiteral("Value"), QVariant::fromValue<qint16>(123),
                 QVariant::fromValue<qint16>(0));
    design.write(QStringLiteral("UserSet"), false, true);
    M_Degit1->readProperties(design);
    setUp(M_Degit1, "M_Degit1", kNoIndex, {6795, 390, 780, 300});

    QGroupBox* info =
        frame(this, "Frame5", 1, QStringLiteral("情報用数字の設定"), {150, 1245, 7755, 3060});
    Frame5[1] = info;
    // Each sentence's lists are laid over the blank runs in its caption, so the spacing of a
    // caption and the places of its lists must be changed together.
    const auto sentence = [info](int index, const QString& caption, Place place) {
        auto* box = new SentenceCheckBox(caption, info);
        setUp(box, "Check3", index, place);
        return box;
    };
    SentenceCheckBox* stopOrder = sentence(
        0, QStringLiteral("停留所の順番（区間・個数）を、　　　　　　  コマ目に表示する。"),
        {285, 435, 5100, 285});
    Combo4[0] = list(info, "Combo4", 0, {2865, 405, 825, 300});
    stopOrder->setLists({Combo4[0]});
    Check3[0] = stopOrder;
    Check3[4] = check(info, "Check3", 4, QStringLiteral("0から数える"), {5595, 450, 1245, 285});
    SentenceCheckBox* ticketNumber = sentence(
        1, QStringLiteral("整理券番号を、  　　　　　　コマ目に表示する。"), {285, 915, 4410, 285});
    Combo4[1] = list(info, "Combo4", 1, {1695, 900, 825, 300});
    ticketNumber->setLists({Combo4[1]});
    Check3[1] = ticketNumber;
    SentenceCheckBox* routeNumber = sentence(
        2, QStringLiteral("系統番号を、  　　　　　　コマ目に表示する。"), {285, 1380, 4410, 285});
    Combo4[2] = list(info, "Combo4", 2, {1530, 1380, 825, 300});
    routeNumber->setLists({Combo4[2]});
    Check3[2] = routeNumber;
    SentenceCheckBox* dataColumn = sentence(
        3, QStringLiteral("データの　　　  　　　　　列目の値を、  　　　　　　コマ目に表示する。"),
        {285, 1890, 5415, 285});
    // The sentence names the column before the cell, so list 4 stands to the left of list 3 and is
    // passed first.
    Combo4[4] = list(info, "Combo4", 4, {1410, 1875, 825, 300});
    Combo4[3] = list(info, "Combo4", 3, {3270, 1860, 825, 300});
    dataColumn->setLists({Combo4[4], Combo4[3]});
    Check3[3] = dataColumn;
    Label7 = label(info, "Label7", kNoIndex,
                   QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックし"
                                  "て設定してください。また、これら情報用数字は運賃の表示よりも優先"
                                  "されます。"),
                   {270, 2505, 6825, 390});
    // The lists start disabled to match their unchecked boxes. toggled fires only on a change, so
    // writing a stored 0 to an unchecked box would not run onCheck3Click to disable them.
    for (QComboBox* c : Combo4) c->setEnabled(false);
    Check3[4]->setEnabled(false);

    for (int i = 0; i < 3; ++i)
        connect(Command8[size_t(i)], &ColorButton::clicked, this,
                [this, i] { onCommand8Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(Check3[size_t(i)], &QCheckBox::toggled, this, [this, i] { onCheck3Click(i); });
}

// Reads the buttons, not the store, and setColor on a button does not call this. Whoever sets the
// button colours from code must call it afterwards, as takeSettings does.
void DigitPage::showPreviewColors() {
    M_Degit1->setBackColor(Command8[0]->color());
    M_Degit1->setBaseForeColor(Command8[1]->color());
    M_Degit1->setDegitForeColor(Command8[2]->color());
}

void DigitPage::onCommand8Click(int index) {
    GetBtnColor(Command8[size_t(index)], m_customColors);
    // This also runs after a cancelled choice, where it sets the same colours again.
    showPreviewColors();
}

void DigitPage::onCheck3Click(int index) {
    std::vector<QWidget*> belonging;
    switch (index) {
    case 0: belonging = {Combo4[0], Check3[4]}; break;
    case 1: belonging = {Combo4[1]}; break;
    case 2: belonging = {Combo4[2]}; break;
    case 3: belonging = {Combo4[3], Combo4[4]}; break;
    // Check3[4] has nothing depending on it; it is itself enabled by box 0.
    default: return;
    }
    // Only the enabled state changes. A list keeps its selection while disabled, so unchecking a
    // box and checking it again brings back the earlier choice.
    const bool on = Check3[size_t(index)]->isChecked();
    for (QWidget* w : belonging) w->setEnabled(on);
}
