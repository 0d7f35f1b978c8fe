#include "app/mdlmodel.h"

#include "board/form1.h"
#include "settings/frmoption.h"

namespace mdlmodel {

void InitDegits(Form1& board) { board.initCells(); }

void SetModelDefaults(Form1& board, frmOption& options) {
    options.write(Setting::AutoSeirikenNum, int16_t(1));
    options.write(Setting::SeirikenColorOff, int32_t(0xFFFFFF));
    options.write(Setting::SeirikenColorOn1, int32_t(0xC0FFC0));
    options.write(Setting::SeirikenColorOn2, int32_t(0x80C0FF));
    board.useOneFace();
    options.SetProp();
}

}  // namespace mdlmodel
