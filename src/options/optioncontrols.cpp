#include "options/optioncontrols.h"

#include "options/colorbutton.h"
#include "options/graphicaloptionbutton.h"
#include "options/optionbutton.h"
#include "platform/companion.h"
#include "platform/units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <QPushButton>
#include <limits>

#include <algorithm>

namespace optioncontrols {

void setUp(QWidget* control, const char* name, int index, Place place) {
    QString objectName = QStringLiteral("frmOption.") + QString::fromLatin1(name);
    if (index != kNoIndex) objectName += u'_' + QString::number(index);
    control->setObjectName(objectName);
    if (place.width > 0 && place.height > 0) {
        control->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top),
                             twipsToPixels(place.width), twipsToPixels(place.height));
    } else {
        control->adjustSize();
        control->move(twipsToPixels(place.left), twipsToPixels(place.top));
    }
}

namespace {
// Qt's own exclusivity would take in the option buttons of nested frames too.
void joinFrameGroup(QAbstractButton* option) {
    QWidget* frame = option->parentWidget();
    auto* group = frame->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) group = new QButtonGroup(frame);
    group->addButton(option);
}

template <typename Control>
Control* made(Control* control, const char* name, int index, Place place) {
    setUp(control, name, index, place);
    return control;
}
}  // namespace

QLabel* label(QWidget* parent, const char* name, int index, const QString& caption, Place place) {
    auto* l = new QLabel(caption, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(place.width > 0);
    made(l, name, index, place);
    // The IPA faces space their lines a pixel wider than the Windows face the sizes were made
    // for; a wrapped note keeps its last line rather than its height.
    if (l->wordWrap()) l->resize(l->width(), std::max(l->height(), l->heightForWidth(l->width())));
    return l;
}

QGroupBox* frame(QWidget* parent, const char* name, int index, const QString& caption,
                 Place place) {
    return made(new QGroupBox(caption, parent), name, index, place);
}

QPushButton* button(QWidget* parent, const char* name, int index, const QString& caption,
                    Place place) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return made(b, name, index, place);
}

QCheckBox* check(QWidget* parent, const char* name, int index, const QString& caption,
                 Place place) {
    return made(new QCheckBox(caption, parent), name, index, place);
}

OptionButton* option(QWidget* parent, const char* name, int index, const QString& caption,
                     Place place) {
    auto* o = new OptionButton(parent);
    o->setText(caption);
    joinFrameGroup(o);
    return made(o, name, index, place);
}

GraphicalOptionButton* graphicalOption(QWidget* parent, const char* name, int index,
                                       const QString& caption, Place place) {
    auto* o = new GraphicalOptionButton(parent);
    o->setText(caption);
    joinFrameGroup(o);
    return made(o, name, index, place);
}

void setOptionState(QAbstractButton* option, bool selected) {
    QButtonGroup* group = option->group();
    if (selected || !option->isChecked() || !group) {
        option->setChecked(selected);
        return;
    }
    // An exclusive group never lets its selected button go by itself.
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

QLineEdit* textBox(QWidget* parent, const char* name, int index, Place place) {
    auto* box = made(new QLineEdit(parent), name, index, place);
    // A QLineEdit cuts what is typed, pasted or set at 32767 characters; a text too long for
    // the settings file is refused at OK instead, whole and with a message.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QComboBox* list(QWidget* parent, const char* name, int index, Place place) {
    return made(new QComboBox(parent), name, index, place);
}

ColorButton* colorButton(QWidget* parent, const char* name, int index, Place place) {
    return made(new ColorButton(parent), name, index, place);
}

QString fileFilter(std::initializer_list<QString> parts) {
    QString filter;
    for (const QString& part : parts) filter += part + QChar(u'\0');
    return filter + QChar(u'\0');
}

void chooseFileInto(QLineEdit* box, const QString& filter, const QString& title) {
    const QString path = Zr3FileDlg(box->window(), 0, filter, QString(), title);
    if (!path.isEmpty()) box->setText(path);
}

}  // namespace optioncontrols
