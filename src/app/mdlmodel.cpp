#include "app/mdlmodel.h"

#include "board/boardlayout.h"
#include "board/form1.h"
#include "widgets/digit/mdegit.h"

namespace mdlModel {

void InitDegits(Form1& board) {
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        board.Degit[size_t(i)]->setDegitStyle(1);
        board.Degit[size_t(i)]->ResetDegit(false);
    }
}

void SetModelDefaults(Form1& board) {
    board.setPicture(board.imgRes[0]);
    board.imgRes[1] = board.imgRes[0];
    board.imgRes[2] = board.imgRes[0];
}

}  // namespace mdlModel
