/*
 * Builds the page that pairs sound-file text boxes with their "..." buttons and switches between
 * two groups lying in the same place. The constructor creates the controls first, filling the
 * member arrays by index, then wires them in loops over those arrays. Checking a button of Option5
 * reaches onOption5Click, which shows the group of the same index and hides the other. One caption
 * is painted by a label class of its own, because a list lies in the middle of its text.
 */
#include "options/soundpage.h"

#include "options/graphicaloptionbutton.h"
#include "options/optionbutton.h"
#include "options/optioncontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

using namespace optioncontrols;

namespace {
constexpr int kPathHeight = 285;
constexpr int kChooserWidth = 435;
constexpr int kChooserHeight = 330;

// A caption whose blank run holds a list: the words after the run go on beside the list when
// they fit there, else below it. Its design relied on the Windows face's exact wrapping,
// which the IPA face does not repeat.
class CaptionAroundList final : public QLabel {
public:
    CaptionAroundList(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}
    void setList(QWidget* list) { m_list = list; }

protected:
    // Breaks the text into lines at the label's full width, then moves whole lines clear of the
    // list; a line is not broken again for the narrower room beside it.
    void paintEvent(QPaintEvent*) override {
        // Both geometries are relative to the shared parent, so subtracting pos() gives the list's
        // place inside the label. Without a list the rectangle is null, intersects nothing, and
        // the lines simply stack from the top.
        const QRectF list = m_list ? QRectF(m_list->geometry().translated(-pos())) : QRectF();
        QTextLayout layout(text(), font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            qreal x = 0;
            if (QRectF(0, y, width(), line.height()).intersects(list)) {
                // By the places given below, the list covers 75 to 915 of a caption 1320 wide, so
                // a line goes beside it only if its text needs no more than the remaining 405.
                // Otherwise y drops to the list's bottom, and the later lines follow from there.
                if (line.naturalTextWidth() <= width() - list.right())
                    x = list.right();
                else
                    y = list.bottom();
            }
            line.setPosition(QPointF(x, y));
            y += line.height();
        }
        layout.endLayout();
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, QPointF());
    }

private:
    // Not owned; stays null until setList is called.
    QWidget* m_list = nullptr;
};
}  // namespace

// Stores a box and its button under one index, which the constructor's connecting loop relies on.
// Places are relative to parent, and nothing here checks for overlap: row 0 ends at 2070 + 5385 =
// 7455, just short of its button at 7500.
void SoundPage::addSoundPath(QWidget* parent, int index, int left, int top, int width,
                             int buttonLeft, int buttonTop) {
    txtSelectSound[size_t(index)] =
        textBox(parent, "txtSelectSound", index, {left, top, width, kPathHeight});
    cmdSelectSound[size_t(index)] = button(parent, "cmdSelectSound", index, QStringLiteral("..."),
                                           {buttonLeft, buttonTop, kChooserWidth, kChooserHeight});
}

SoundPage::SoundPage(QWidget* parent) : QGroupBox(parent) {
    Label1[0] = label(this, "Label1", 0, QStringLiteral("系統設定時のサウンド："), {225, 315});
    addSoundPath(this, 0, 2070, 285, 5385, 7500, 270);
    Label1[1] = label(this, "Label1", 1, QStringLiteral("リセット時のサウンド："), {255, 720});
    addSoundPath(this, 1, 2070, 675, 5385, 7500, 660);

    // The button of index 1 stands on the left, so index order is not screen order here.
    Option5[1] = graphicalOption(this, "Option5", 1, QStringLiteral("送り・戻し時のサウンド..."),
                                 {210, 1080, 2655, 375});
    Option5[0] = graphicalOption(this, "Option5", 0, QStringLiteral("放送前のサウンド..."),
                                 {2865, 1080, 2655, 375});

    // The step sound.
    QGroupBox* step =
        frame(this, "Frame2", 1, QStringLiteral("送り・戻し時のサウンド"), {180, 1530, 7725, 2925});
    Frame2[1] = step;
    // Frame8 gives the Option6 pair a parent of its own, apart from the Option2 pair placed
    // directly in the step group.
    Frame8 = frame(step, "Frame8", kNoIndex, QStringLiteral("再生方法"), {165, 225, 7380, 660});
    Option6[0] = option(Frame8, "Option6", 0,
                        QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"),
                        {180, 210, 3690, 405});
    Option6[1] = option(Frame8, "Option6", 1,
                        QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"),
                        {4065, 210, 3120, 390});
    Option2[0] = option(step, "Option2", 0, QStringLiteral("常に右記のサウンドを鳴らす"),
                        {165, 1020, 2520, 210});
    // Path 7 goes with the "always" choice; the paths for the values 1 to 3 are 7 plus the value,
    // so value 2 uses path 9.
    addSoundPath(step, 7, 2625, 945, 4575, 7230, 930);
    Option2[1] = option(step, "Option2", 1,
                        QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定"
                                       "したサウンドを鳴らす（指定した列のデータの内容が1～3以外の"
                                       "場合はサウンドは鳴りません）"),
                        {165, 1275, 7335, 450});
    auto* sentence = new CaptionAroundList(
        QStringLiteral("運賃データの                        　　　　　　　　　列目  "
                       "                   のデータが、"),
        step);
    setUp(sentence, "Label1", 2, {165, 1800, 1320, 975});
    Label1[2] = sentence;
    // Created after the caption on the same parent, so Qt stacks the list above the label and the
    // label does not cover it.
    Combo1 = list(step, "Combo1", kNoIndex, {240, 2115, 840, 300});
    sentence->setList(Combo1);
    Label1[3] = label(step, "Label1", 3, QStringLiteral("「1」の場合"), {1605, 1815});
    addSoundPath(step, 8, 2505, 1770, 4635, 7185, 1755);
    Label1[4] = label(step, "Label1", 4, QStringLiteral("「2」の場合"), {1605, 2190});
    addSoundPath(step, 9, 2505, 2145, 4635, 7185, 2145);
    Label1[5] = label(step, "Label1", 5, QStringLiteral("「3」の場合"), {1605, 2550});
    addSoundPath(step, 10, 2520, 2520, 4635, 7185, 2520);

    // The pre-sound of an announcement.
    QGroupBox* pre =
        frame(this, "Frame2", 0,
              QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の"
                             "設定は意味を持ちません。"),
              {180, 1530, 7725, 2925});
    // Has the same rectangle as Frame2[1], so only one of the two may be visible at a time.
    Frame2[0] = pre;
    Frame9 = frame(pre, "Frame9", kNoIndex, QStringLiteral("再生方法"), {255, 240, 7290, 720});
    Option7[0] = option(Frame9, "Option7", 0,
                        QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"),
                        {195, 225, 3600, 405});
    Option7[1] =
        option(Frame9, "Option7", 1, QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"),
               {4005, 225, 3135, 420});
    Option2[2] = option(pre, "Option2", 2, QStringLiteral("常に右記のサウンドを鳴らす"),
                        {120, 1095, 2520, 210});
    // The same scheme as in the step group, counted from 3: value 2 uses path 5.
    addSoundPath(pre, 3, 2580, 1020, 4575, 7185, 1005);
    Option2[3] = option(pre, "Option2", 3,
                        QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定した"
                                       "サウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは"
                                       "鳴りません）"),
                        {120, 1395, 7410, 375});
    Label1[9] = label(pre, "Label1", 9, QStringLiteral("「1」の場合"), {105, 1905});
    addSoundPath(pre, 4, 1005, 1845, 6135, 7185, 1800);
    Label1[10] = label(pre, "Label1", 10, QStringLiteral("「2」の場合"), {105, 2235});
    addSoundPath(pre, 5, 1005, 2175, 6135, 7185, 2145);
    Label1[11] = label(pre, "Label1", 11, QStringLiteral("「3」の場合"), {105, 2565});
    addSoundPath(pre, 6, 1005, 2520, 6135, 7185, 2490);

    // Belongs to the page rather than to a group, so it stays visible whichever group is shown;
    // the groups end at 1530 + 2925 = 4455, above its top of 4500.
    Label1[7] =
        label(this, "Label1", 7,
              QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することが"
                             "ありますので、あらかじめご了承ください。"),
              {255, 4500, 6240, 450});

    // The list alternates a description with its pattern, so entries must be added in pairs.
    const QString filter =
        fileFilter({QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                    QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3"),
                    QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")});
    for (size_t i = 0; i < txtSelectSound.size(); ++i) {
        QLineEdit* box = txtSelectSound[i];
        // Index 2 is never filled by addSoundPath, so its box and button are both null and must
        // not be connected.
        if (!box) continue;
        connect(cmdSelectSound[i], &QPushButton::clicked, this,
                [box, filter] { chooseFileInto(box, filter, QStringLiteral("サウンドの選択")); });
    }
    for (int i = 0; i < 2; ++i) {
        // toggled also fires when a button goes off; without the test on the flag, that signal
        // would bring back the group being left.
        connect(Option5[size_t(i)], &GraphicalOptionButton::toggled, this, [this, i](bool on) {
            if (on) onOption5Click(i);
        });
    }
    // Must come after both groups exist and the signals are connected: the change to checked is
    // what calls onOption5Click(1) and hides Frame2[0]. Otherwise both groups would start out
    // visible on top of each other.
    Option5[1]->setChecked(true);
}

void SoundPage::onOption5Click(int index) {
    for (int i = 0; i < 2; ++i) Frame2[size_t(i)]->setVisible(i == index);
}
