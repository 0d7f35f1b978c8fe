/*
 * Writes the model's defaults to the store before SetProp applies them.
 */
#include "app/mdlmodel.h"

#include "board/form1.h"
#include "options/optionshost.h"
#include "settings/settingsstore.h"

namespace mdlmodel {

void InitDegits(Form1& board) { board.initCells(); }

void SetModelDefaults(Form1& board, SettingsStore& store, OptionsHost& host) {
    store.write(Setting::AutoSeirikenNum, int16_t(1));
    // Red is in the low byte: 0x80C0FF is red FF, green C0, blue 80, the orange.
    store.write(Setting::SeirikenColorOff, int32_t(0xFFFFFF));
    store.write(Setting::SeirikenColorOn1, int32_t(0xC0FFC0));
    store.write(Setting::SeirikenColorOn2, int32_t(0x80C0FF));
    board.useOneFace();
    host.SetProp();
}

}  // namespace mdlmodel
