#pragma once
// The operations of this board model that run before the settings file is read: the cells'
// first state and the model's own defaults (labels shown in white, pale green and orange; one
// built-in face for all three backlight modes).
class Form1;
class frmOption;

namespace mdlmodel {

// Every fare cell blank, style 1.
void InitDegits(Form1& board);
void SetModelDefaults(Form1& board, frmOption& options);

}  // namespace mdlmodel
