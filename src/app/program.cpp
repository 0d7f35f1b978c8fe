#include "app/program.h"

#include "app/mdlmodel.h"
#include "board/form1.h"

Program::Program() : m_board(std::make_unique<Form1>()) {}

Program::~Program() = default;

void Program::start() {
    Form1& board = *m_board;
    mdlModel::InitDegits(board);
    mdlModel::SetModelDefaults(board);
    board.move(0, 0);
    board.applyWindowRegion();
    board.update();
    board.show();
}
