/*
 * Looks up the dialog's widgets once, at construction, and keeps them as typed pointers that tests
 * use directly. Single controls go through find() and numbered groups through set(), which calls
 * find() for each element. A failed lookup throws, so a mismatch between these names and the
 * dialog shows up before a test touches a null pointer. controls() at the end builds the object
 * from a dialog.
 */
#pragma once
// The options dialog's controls, found by the object names the end-to-end scripts know them
// by ("frmOption.Check3_4"), for tests that press and read them as a user would. Every name is
// the dialog's own: its six pages share no control name.
#include "options/colorbutton.h"
#include "options/frmoption.h"
#include "options/graphicaloptionbutton.h"
#include "options/optionbutton.h"
#include "widgets/digit/mdegit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <stdexcept>
#include <string>

// The widgets belong to the dialog, not to this object: the pointers hold only while the dialog
// and its controls exist, and a copy points at the same widgets.
class OptionsControls {
public:
    // Once this returns, the pointers are set except for Label4[0], txtSelectSound[2] and
    // cmdSelectSound[2], which stay null.
    explicit OptionsControls(const frmOption& dialog) : m_dialog(dialog) {
        set(Option1, "Option1");
        set(Frame1, "Frame1");
        // A single control has no number in its name: this looks for frmOption.Command4, not
        // frmOption.Command4_0.
        Command4 = find<QPushButton>("Command4");
        // 運賃データと放送用データ
        set(Text2, "Text2");
        set(Command3, "Command3");
        set(Command10, "Command10");
        // パネルと整理券番号表示
        Check1 = find<QCheckBox>("Check1");
        Frame3 = find<QGroupBox>("Frame3");
        // Written out because set() would start at Label4_0; here the names run from Label4_1 to
        // Label4_5, and each index equals its name's number.
        for (int i = 1; i <= 5; ++i) Label4[size_t(i)] = find<QLabel>("Label4", i);
        set(Command5, "Command5");
        Combo2 = find<QComboBox>("Combo2");
        Check2 = find<QCheckBox>("Check2");
        set(Option3, "Option3");
        set(Frame6, "Frame6");
        set(txtSelectPanel, "txtSelectPanel");
        set(Command6, "Command6");
        // デジタル部品と情報用数字
        set(Command8, "Command8");
        M_Degit1 = find<M_Degit>("M_Degit1");
        set(Check3, "Check3");
        set(Combo4, "Combo4");
        // 停名の設定
        set(Command9, "Command9");
        Combo3 = find<QComboBox>("Combo3");
        Check4 = find<QCheckBox>("Check4");
        // サウンド
        for (int i = 0; i <= 10; ++i) {
            // Looking up number 2 would throw, so it is passed over rather than closed up: element
            // 3 is still txtSelectSound_3, and a field and its button share an index.
            if (i == 2) continue;
            txtSelectSound[size_t(i)] = find<QLineEdit>("txtSelectSound", i);
            cmdSelectSound[size_t(i)] = find<QPushButton>("cmdSelectSound", i);
        }
        set(Option5, "Option5");
        set(Frame2, "Frame2");
        set(Option6, "Option6");
        set(Option2, "Option2");
        Combo1 = find<QComboBox>("Combo1");
        set(Option7, "Option7");
        // 整理券プレビュー
        chkUseSeiriPrev = find<QCheckBox>("chkUseSeiriPrev");
        Frame10 = find<QGroupBox>("Frame10");
        txtSeiriPlgDir = find<QLineEdit>("txtSeiriPlgDir");
        Command1 = find<QPushButton>("Command1");
        Command11 = find<QPushButton>("Command11");
        List1 = find<QListWidget>("List1");
        txtPlginComment = find<QPlainTextEdit>("txtPlginComment");
        Frame7 = find<QGroupBox>("Frame7");
        set(Option4, "Option4");
        Label10 = find<QLabel>("Label10");
        Command7 = find<QPushButton>("Command7");
    }

    // For the arrays filled by set(), the length decides which names must exist: 6 here means
    // Option1_0 to Option1_5. Raising it without a matching control makes the constructor throw.
    std::array<GraphicalOptionButton*, 6> Option1{};
    std::array<QGroupBox*, 6> Frame1{};
    QPushButton* Command4 = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    std::array<QPushButton*, 2> Command3{};
    std::array<QPushButton*, 2> Command10{};
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QLabel*, 6> Label4{};  // elements 1..5
    std::array<ColorButton*, 3> Command5{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<OptionButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};
    std::array<ColorButton*, 3> Command8{};
    M_Degit* M_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};
    std::array<ColorButton*, 2> Command9{};
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;
    std::array<QLineEdit*, 11> txtSelectSound{};  // element 2 does not exist
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<GraphicalOptionButton*, 2> Option5{};
    std::array<QGroupBox*, 2> Frame2{};
    std::array<OptionButton*, 2> Option6{};
    std::array<OptionButton*, 4> Option2{};
    QComboBox* Combo1 = nullptr;
    std::array<OptionButton*, 2> Option7{};
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<OptionButton*, 3> Option4{};
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;

private:
    template <class T>
    T* find(const char* name, int index = -1) const {
        // An index of -1 means no suffix, while 0 is a real number: Check3 with index 4 gives
        // frmOption.Check3_4, and Check4 without one gives frmOption.Check4.
        QString objectName = QStringLiteral("frmOption.") + QLatin1String(name);
        if (index >= 0) objectName += QStringLiteral("_%1").arg(index);
        // The search covers nested children and matches the class as well as the name, so a
        // control of another, unrelated class counts as missing.
        auto* found = m_dialog.findChild<T*>(objectName);
        if (!found) throw std::logic_error("no options control " + objectName.toStdString());
        return found;
    }
    // T and N come from the array passed in, so its declaration alone fixes the class and the
    // count. Inside, the parameter hides the method of the same name.
    template <class T, size_t N>
    void set(std::array<T*, N>& set, const char* name) {
        for (size_t i = 0; i < N; ++i) set[i] = find<T>(name, int(i));
    }
    const frmOption& m_dialog;
};

inline OptionsControls controls(const frmOption& dialog) { return OptionsControls(dialog); }
