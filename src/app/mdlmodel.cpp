#include "app/mdlmodel.h"

#include "board/boardlayout.h"
#include "board/form1.h"
#include "settings/frmoption.h"
#include "widgets/digit/mdegit.h"

namespace mdlModel {

void InitDegits(Form1& board) {
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        board.Degit[size_t(i)]->setDegitStyle(1);
        board.Degit[size_t(i)]->ResetDegit(false);
    }
}

void SetModelDefaults(Form1& board, frmOption& options) {
    options.write(Setting::AutoSeirikenNum, int16_t(1));
    options.write(Setting::SeirikenColorOff, int32_t(0xFFFFFF));
    options.write(Setting::SeirikenColorOn1, int32_t(0xC0FFC0));
    options.write(Setting::SeirikenColorOn2, int32_t(0x80C0FF));
    board.setPicture(board.imgRes[0]);
    board.imgRes[1] = board.imgRes[0];
    board.imgRes[2] = board.imgRes[0];
    options.SetProp();
}

}  // namespace mdlModel
