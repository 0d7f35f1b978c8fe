/*
 * Builds a page of two frames side by side with a note beneath, and ties its controls together.
 * Check1 enables the left frame, and Option3(0) decides whether the three picture frames in the
 * right one are shown. Both handlers work from the present state of the controls, so running them
 * again changes nothing. The constructor therefore has to leave the dependent frames in their off
 * state itself, as no handler runs until something is toggled.
 */
#include "options/panelnumberpage.h"

#include "options/colorbutton.h"
#include "options/optionbutton.h"
#include "options/optioncontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace optioncontrols;

namespace {

// One picture choice: its caption, its place in Frame4, and the places of its controls relative to
// itself. A place written with two numbers has width and height 0, so that option button takes its
// own size.
struct PictureFrame {
    const char16_t* caption;
    Place frame;
    // This and userIndex are elements of Option3. The three entries use 2 to 7 once each, which
    // with 0 and 1 from Frame4 fills all eight; a repeated index would leave an element null when
    // the signals are connected.
    int builtinIndex;
    Place builtin;
    int userIndex;
    Place user;
    Place path;
    Place chooser;
};

// The option buttons of each frame are not numbered in frame order.
const PictureFrame kPictureFrames[3] = {
    {u"バックライトOFF時の画像：",
     {150, 840, 3915, 885},
     7,
     {225, 225},
     6,
     {1635, 225},
     {105, 480, 3225, 285},
     {3405, 465, 420, 300}},
    {u"ON1の画像：",
     {150, 1815, 3915, 945},
     3,
     {240, 270},
     2,
     {1650, 270},
     {105, 510, 3255, 285},
     {3420, 495, 420, 300}},
    {u"ON2の画像：",
     {150, 2880, 3930, 900},
     4,
     {255, 240},
     5,
     {1650, 225},
     {105, 480, 3240, 285},
     {3405, 480, 420, 300}},
};

}  // namespace

PanelNumberPage::PanelNumberPage(QWidget* parent, CustomColors& customColors)
    : QGroupBox(parent), m_customColors(customColors) {
    // The frame lies under the check box, whose line it borders like a caption.
    Frame3 = frame(this, "Frame3", kNoIndex, QString(), {135, 300, 3495, 3885});
    // Agrees with Check1, which starts unchecked: setting it to unchecked again emits no signal,
    // so the frame would otherwise stay usable.
    Frame3->setEnabled(false);
    // Made after Frame3 so that it is stacked above it, and as its sibling rather than its child,
    // so that it can still be pressed while Frame3 is disabled.
    Check1 = check(this, "Check1", kNoIndex, QStringLiteral("整理券番号自動表示機能を使用"),
                   {285, 315, 2835, 210});
    Label15 = label(Frame3, "Label15", kNoIndex,
                    QStringLiteral("※ユーザーパネルに直接番号をデザインしている場合には上記チェ"
                                   "ックをOFFにしてください。"),
                    {105, 300, 3255, 570});
    Label4[1] = label(Frame3, "Label4", 1, QStringLiteral("整理券番号のバックライトカラー(文字色)"),
                      {150, 990, 3150, 255});
    Label4[2] = label(Frame3, "Label4", 2, QStringLiteral("OFF："), {255, 1260});
    Command5[0] = colorButton(Frame3, "Command5", 0, {165, 1455, 960, 270});
    Label4[3] = label(Frame3, "Label4", 3, QStringLiteral("ON1："), {1245, 1275});
    Command5[1] = colorButton(Frame3, "Command5", 1, {1215, 1455, 960, 270});
    Label4[4] = label(Frame3, "Label4", 4, QStringLiteral("ON2："), {2310, 1275});
    Command5[2] = colorButton(Frame3, "Command5", 2, {2250, 1455, 960, 270});
    Label4[5] =
        label(Frame3, "Label4", 5, QStringLiteral("整理券番号表示設定"), {105, 1845, 1965, 225});
    Combo2 = list(Frame3, "Combo2", kNoIndex, {135, 2130, 3270, 300});
    Check2 = check(Frame3, "Check2", kNoIndex, QStringLiteral("数字が1桁の番号は頭に0を付け足す"),
                   {165, 2670, 3210, 210});

    Frame4 = frame(this, "Frame4", kNoIndex, QStringLiteral("本体パネル"), {3720, 285, 4185, 3900});
    // These two form Frame4's own group. The pairs made in the loop lie in their own frames, so
    // choosing a picture there leaves this choice alone.
    Option3[0] =
        option(Frame4, "Option3", 0, QStringLiteral("内蔵しているパネルを自動で割り当てる"),
               {210, 225, 3420, 195});
    Option3[1] =
        option(Frame4, "Option3", 1, QStringLiteral("個別に設定する"), {210, 510, 1560, 195});
    for (int i = 0; i < 3; ++i) {
        const PictureFrame& f = kPictureFrames[i];
        QGroupBox* pictureFrame =
            frame(Frame4, "Frame6", i, QString::fromUtf16(f.caption), f.frame);
        // Set here rather than by calling the handler, which would show the frames because
        // Option3(0) is not selected yet.
        pictureFrame->setEnabled(false);
        pictureFrame->hide();
        Frame6[size_t(i)] = pictureFrame;
        Option3[size_t(f.builtinIndex)] =
            option(pictureFrame, "Option3", f.builtinIndex, QStringLiteral("内蔵"), f.builtin);
        Option3[size_t(f.userIndex)] =
            option(pictureFrame, "Option3", f.userIndex, QStringLiteral("ユーザーパネル"), f.user);
        txtSelectPanel[size_t(i)] = textBox(pictureFrame, "txtSelectPanel", i, f.path);
        Command6[size_t(i)] = button(pictureFrame, "Command6", i, QStringLiteral("..."), f.chooser);
    }

    // The yellow band lies behind the note's first line.
    Label12 = label(this, "Label12", kNoIndex, QString(), {420, 4305, 5040, 195});
    // A label does not paint its background by itself; without this the yellow set below would not
    // be seen.
    Label12->setAutoFillBackground(true);
    QPalette band = Label12->palette();
    band.setColor(QPalette::Window, QColor(255, 255, 0));
    Label12->setPalette(band);
    // Made after Label12, which it overlaps (tops 4305 and 4320), so its text is drawn over the
    // band.
    Label5[1] = label(this, "Label5", 1,
                      QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。"
                                     "大きいパネルの場合、はみ出た部分（右・下）が切り取られます。"
                                     "逆に小さいパネルの場合は左上から表示され、余白部分はグレーに"
                                     "なりますのでご注意ください。"),
                      {270, 4320, 7470, 525});

    // toggled also comes when the program changes the state, which clicked does not, so the frames
    // follow a stored setting as well as a press.
    connect(Check1, &QCheckBox::toggled, this, &PanelNumberPage::onCheck1Click);
    for (OptionButton* o : Option3)
        connect(o, &OptionButton::toggled, this, &PanelNumberPage::onOption3Click);
    // The three buttons share one table of custom colours, held by reference, so the table has to
    // outlive the page.
    for (ColorButton* b : Command5)
        connect(b, &ColorButton::clicked, this, [this, b] { GetBtnColor(b, m_customColors); });
    // Texts go in pairs, a description and then its pattern; a text added alone would shift every
    // later pair.
    const QString filter =
        fileFilter({QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"),
                    QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                    QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")});
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = txtSelectPanel[size_t(i)];
        // box and filter are captured by value, since both are locals that are gone by the time
        // the button is pressed.
        connect(Command6[size_t(i)], &QPushButton::clicked, this,
                [box, filter] { chooseFileInto(box, filter, QStringLiteral("パネル画像の選択")); });
    }
}

// Disabling the frame disables every control inside it and leaves their values as they are.
void PanelNumberPage::onCheck1Click() { Frame3->setEnabled(Check1->isChecked()); }

// Connected to all eight buttons, so it asks Option3(0) and not the signal's argument, which may
// concern another button. Neither of Frame4's two being selected counts as individual.
void PanelNumberPage::onOption3Click() {
    const bool individual = !Option3[0]->isChecked();
    for (QGroupBox* f : Frame6) {
        f->setEnabled(individual);
        f->setVisible(individual);
    }
}
