#pragma once
// The operations of this board model that run before the settings file is read: the cells'
// first state and the model's own defaults (labels shown in white, pale green and orange; one
// built-in face for all three backlight modes), applied to the board.
class Form1;
class OptionsHost;
class SettingsStore;

namespace mdlmodel {

// Every fare cell blank, style 1.
void InitDegits(Form1& board);
// The four defaults into the store, the one face, then the host's SetProp.
void SetModelDefaults(Form1& board, SettingsStore& store, OptionsHost& host);

}  // namespace mdlmodel
