#pragma once
// Making the options dialog's controls as its design lists them: each is named
// "frmOption.<Name>_<index>" (or "frmOption.<Name>" outside a set) and placed in twips
// relative to its frame. A label placed without a size takes its text's size; one with a size
// wraps its text within it.
#include <QString>

#include <initializer_list>

class ColorButton;
class GraphicalOptionButton;
class OptionButton;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace optioncontrols {

inline constexpr int kNoIndex = -1;

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;  // twips; 0: the control's own size
    int height = 0;
};

// Names and places an existing control.
void setUp(QWidget* control, const char* name, int index, Place place);

QLabel* label(QWidget* parent, const char* name, int index, const QString& caption, Place place);
QGroupBox* frame(QWidget* parent, const char* name, int index, const QString& caption, Place place);
QPushButton* button(QWidget* parent, const char* name, int index, const QString& caption,
                    Place place);
QCheckBox* check(QWidget* parent, const char* name, int index, const QString& caption, Place place);
// Option buttons form one group per frame, the frame they lie in directly: selecting one
// clears the others of that frame only.
OptionButton* option(QWidget* parent, const char* name, int index, const QString& caption,
                     Place place);
GraphicalOptionButton* graphicalOption(QWidget* parent, const char* name, int index,
                                       const QString& caption, Place place);
// Sets an option button as a stored value does: selecting it clears the others of its group,
// and clearing the selected one leaves its group with none.
void setOptionState(QAbstractButton* option, bool selected);
QLineEdit* textBox(QWidget* parent, const char* name, int index, Place place);
// A drop-down list: a choice among its entries, never typed into.
QComboBox* list(QWidget* parent, const char* name, int index, Place place);
ColorButton* colorButton(QWidget* parent, const char* name, int index, Place place);

// A file chooser's filter as the companion library takes it: description and pattern texts,
// each followed by a NUL, and a second NUL at the end.
QString fileFilter(std::initializer_list<QString> parts);
// Shows the file chooser over the box's window; a chosen path replaces the box's text, a
// cancelled choice leaves it.
void chooseFileInto(QLineEdit* box, const QString& filter, const QString& title);

}  // namespace optioncontrols
