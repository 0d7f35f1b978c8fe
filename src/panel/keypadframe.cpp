/*
 * Lays the keypad out at fixed pixel positions and hands each key press to a Keypad object, which
 * holds what has been entered. Every button's click ends in onKey, which refreshes both labels
 * from the Keypad. routeText and sectionText read those labels back, while KeypadTarget asks the
 * Keypad itself.
 */
#include "panel/keypadframe.h"

#include "panel/panelstyle.h"
#include "platform/fontfaces.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Key numbers by grid row and column. The same number is onKey's argument and the index in
// CommandButton1: row 3, column 1 holds key 10, placed at x 54, y 121.
constexpr int kKeyDigits[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 10, 11}};
constexpr int kKeyLefts[3] = {22, 54, 86};
constexpr int kKeyTops[4] = {38, 65, 93, 121};

}  // namespace

KeypadFrame::KeypadFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmCtl.Frame1_1"));
    panelstyle::paintBlack(this);

    auto* displayBox = new QFrame(this);
    displayBox->setFrameShape(QFrame::Box);
    displayBox->setGeometry(17, 11, 103, 22);
    panelstyle::setColors(displayBox, 0xFFFFFF, 0x000000);

    const QFont displayFont = fontfaces::gothic(14.25);
    const auto display = [&](const char* name, QRect place) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(place);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(displayFont);
        panelstyle::setColors(label, 0x0080FF, -1);
        return label;
    };
    routeDisplay = display("frmCtl.lblRoute", {15, 12, 54, 21});
    sectionDisplay = display("frmCtl.lblSection", {86, 12, 31, 18});
    auto* separator = new QLabel(QStringLiteral("-"), this);
    separator->setGeometry(75, 12, 10, 10);
    panelstyle::setColors(separator, 0x0080FF, -1);

    QFont digitFont = fontfaces::pGothic(15.75);
    digitFont.setBold(true);
    const QFont wordFont = fontfaces::pGothic(8.25);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int key = kKeyDigits[row][col];
            const QString caption = key < 10    ? QString::number(key)
                                    : key == 10 ? QStringLiteral("系統")
                                                : QStringLiteral("区間");
            auto* button = new QPushButton(caption, this);
            // PanelKeys finds the button by this name to add its key to the tooltip, so the suffix
            // has to stay the key number.
            button->setObjectName(QStringLiteral("frmCtl.CommandButton1_%1").arg(key));
            button->setGeometry(kKeyLefts[col], kKeyTops[row], 30, 26);
            button->setFont(key < 10 ? digitFont : wordFont);
            panelstyle::setButtonColor(button, key < 10 ? 0xE0E0E0 : 0x00FFFF);
            // A clicked key must not take the focus, because PanelKeys leaves Space to a focused
            // button and the announcement would then miss it.
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { onKey(key); });
            CommandButton1[size_t(key)] = button;
        }
    }
    resetButton = new QPushButton(QStringLiteral("リセット"), this);
    resetButton->setObjectName(QStringLiteral("frmCtl.Command1_1"));
    resetButton->setGeometry(22, 150, 92, 21);
}

QString KeypadFrame::routeText() const { return routeDisplay->text(); }
QString KeypadFrame::sectionText() const { return sectionDisplay->text(); }

void KeypadFrame::onKey(int key) {
    emit keySound();
    // The Keypad decides which text a key changes, so both labels are read again.
    m_keypad.press(key);
    routeDisplay->setText(m_keypad.routeText());
    sectionDisplay->setText(m_keypad.sectionText());
}

// Presses on an enabled key stay with its button; a double click on a label or the bare frame
// arrives here.
void KeypadFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
