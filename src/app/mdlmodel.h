#pragma once
// The operations of this board model that run before the settings file is read: the cells'
// first state and the model's own defaults (one built-in face for all three backlight modes).
class Form1;

namespace mdlModel {

// Every fare cell blank, style 1.
void InitDegits(Form1& board);
void SetModelDefaults(Form1& board);

}  // namespace mdlModel
