/*
 * Finds the panel's widgets once, at construction, and hands them to tests as typed public
 * pointers. Each lookup goes through find(), which throws when nothing matches, so a test never
 * gets a partly filled object. The panel owns the widgets and must outlive the use of these
 * pointers.
 */
#pragma once
// The operation panel's controls, found by the object names the settings file and the
// end-to-end scripts know them by, for tests that press and read them as a driver would.
#include "panel/descendingscrollbar.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "panel/listframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>
#include <stdexcept>

struct PanelControls {
    explicit PanelControls(const frmCtl& panel) : m_panel(panel) {
        // The two frames share one numbered name and differ in class: number 1 is the keypad,
        // number 0 the list.
        keypadFrame = find<KeypadFrame>("Frame1_1");
        listFrame = find<ListFrame>("Frame1_0");
        Command1 = {find<QPushButton>("Command1_0"), find<QPushButton>("Command1_1")};
        // Check1, like Check4 below, is looked up as a push button. QCheckBox does not derive from
        // QPushButton, so the class given here must fit the real widget.
        Check1 = find<QPushButton>("Check1");
        Command2 = {find<QPushButton>("Command2_0"), find<QPushButton>("Command2_1")};
        grpM_Tape = find<QGroupBox>("grpM_Tape");
        cmdTapeBack = find<QPushButton>("cmdTapeBack");
        cmdTapeNext = find<QPushButton>("cmdTapeNext");
        cmdTapeStop = find<QPushButton>("cmdTapeStop");
        cmdTapeSet = find<QPushButton>("cmdTapeSet");
        Frame2 = find<QGroupBox>("Frame2");
        Option4 = {find<QPushButton>("Option4_0"), find<QPushButton>("Option4_1"),
                   find<QPushButton>("Option4_2")};
        // Asked for as a plain QWidget, which matches a widget of any class with this name.
        Frame6 = find<QWidget>("Frame6");
        Label1 = {find<QLabel>("Label1_0"), find<QLabel>("Label1_1")};
        HScroll1 = {find<DescendingScrollBar>("HScroll1_0"),
                    find<DescendingScrollBar>("HScroll1_1")};
        Check2 = find<QCheckBox>("Check2");
        Command4 = find<QPushButton>("Command4");
        Command8 = find<QPushButton>("Command8");
        Check4 = find<QPushButton>("Check4");
        picSeirikenPrev = find<QLabel>("picSeirikenPrev");
        Combo1 = find<QComboBox>("Combo1");
    }

    // These members have no default values, so a new one needs its own lookup in the constructor
    // or it holds an indeterminate pointer.
    KeypadFrame* keypadFrame;
    ListFrame* listFrame;
    std::array<QPushButton*, 2> Command1;
    QPushButton* Check1;
    std::array<QPushButton*, 2> Command2;
    QGroupBox* grpM_Tape;
    QPushButton* cmdTapeBack;
    QPushButton* cmdTapeNext;
    QPushButton* cmdTapeStop;
    QPushButton* cmdTapeSet;
    QGroupBox* Frame2;
    std::array<QPushButton*, 3> Option4;
    QWidget* Frame6;
    std::array<QLabel*, 2> Label1;
    std::array<DescendingScrollBar*, 2> HScroll1;
    QCheckBox* Check2;
    QPushButton* Command4;
    QPushButton* Command8;
    QPushButton* Check4;
    QLabel* picSeirikenPrev;
    QComboBox* Combo1;

private:
    template <class T>
    T* find(const char* name) const {
        auto* found = m_panel.findChild<T*>(QStringLiteral("frmCtl.") + QLatin1String(name));
        // The std::string is needed because two C strings cannot be joined with a plus sign.
        if (!found) throw std::logic_error(std::string("no panel control ") + name);
        return found;
    }
    const frmCtl& m_panel;
};

inline PanelControls controls(const frmCtl& panel) { return PanelControls(panel); }
