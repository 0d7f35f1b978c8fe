#pragma once
// The fare board's controls, found by the object names the end-to-end scripts know them by
// ("Form1.Degit_3"), for tests that read and press them as a user would.
#include "board/form1.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QLabel>
#include <QTimer>

#include <array>
#include <stdexcept>
#include <string>

struct BoardControls {
    explicit BoardControls(const Form1& board) : m_board(board) {
        for (int i = 0; i <= 24; ++i) {
            Degit[size_t(i)] = find<M_Degit>("Degit_" + std::to_string(i));
            lblSeiriNum[size_t(i)] = find<QLabel>("lblSeiriNum_" + std::to_string(i));
        }
        ChimeiCtl = find<ChimeiCtl_B>("ChimeiCtl");
        TimeDegit = {find<M_Degit>("TimeDegit_0"), find<M_Degit>("TimeDegit_1")};
        Timer1 = find<QTimer>("Timer1");
    }

    std::array<M_Degit*, 25> Degit{};  // element 0 exists, hidden
    std::array<QLabel*, 25> lblSeiriNum{};
    ChimeiCtl_B* ChimeiCtl = nullptr;
    std::array<M_Degit*, 2> TimeDegit{};
    QTimer* Timer1 = nullptr;

private:
    template <class T>
    T* find(const std::string& name) const {
        auto* found =
            m_board.findChild<T*>(QStringLiteral("Form1.") + QString::fromStdString(name));
        if (!found) throw std::logic_error("no board control " + name);
        return found;
    }
    const Form1& m_board;
};

inline BoardControls controls(const Form1& board) { return BoardControls(board); }
