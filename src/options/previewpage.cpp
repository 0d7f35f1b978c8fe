/*
 * Builds a page whose check box shows or hides two frames, one for the plug-in and one for the
 * date. The page keeps no values apart from its controls: the path, the notes and the fixed date
 * are the texts on show. The clear button empties the plug-in's three controls together, and the
 * date button writes the chosen day into a label. Both frames start hidden, to agree with the
 * unchecked box.
 */
#include "options/previewpage.h"

#include "options/optionbutton.h"
#include "options/optioncontrols.h"
#include "platform/companion.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace optioncontrols;

namespace {

// The clear button's face is a thin cross, a glyph of a Windows symbol font that Linux lacks.
QIcon crossIcon() {
    QPixmap pixmap(9, 9);
    // A new pixmap's contents are undefined, so it is cleared before the cross is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1.4));
    painter.setRenderHint(QPainter::Antialiasing);
    // The lines end 1 pixel inside the 9 by 9 picture, which leaves room for the pen, reaching 0.7
    // to each side of them.
    painter.drawLine(QPointF(1, 1), QPointF(8, 8));
    painter.drawLine(QPointF(8, 1), QPointF(1, 8));
    return QIcon(pixmap);
}

}  // namespace

PreviewPage::PreviewPage(QWidget* parent) : QGroupBox(parent) {
    chkUseSeiriPrev =
        check(this, "chkUseSeiriPrev", kNoIndex, QStringLiteral("整理券プレビュー機能を使用する"),
              {330, 225, 3210, 285});

    Frame10 = frame(this, "Frame10", kNoIndex, QStringLiteral("整理券プラグイン設定"),
                    {150, 540, 7740, 2640});
    Label2 =
        label(Frame10, "Label2", kNoIndex,
              QStringLiteral("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れない"
                             "でください）："),
              {210, 270, 6345, 210});
    txtSeiriPlgDir = textBox(Frame10, "txtSeiriPlgDir", kNoIndex, {225, 465, 6225, 300});
    Command1 = button(Frame10, "Command1", kNoIndex, QStringLiteral("..."), {6465, 465, 525, 300});
    Command11 = button(Frame10, "Command11", kNoIndex, QString(), {7035, 465, 525, 300});
    Command11->setIcon(crossIcon());
    Label11 = label(Frame10, "Label11", kNoIndex, QStringLiteral("上記プラグインのプロパティ："),
                    {195, 810});
    // optioncontrols has no maker for this kind of control, so it is created here and setUp gives
    // it its name and place; the same goes for txtPlginComment.
    List1 = new QListWidget(Frame10);
    setUp(List1, "List1", kNoIndex, {90, 1020, 4515, 1500});
    Label13 = label(Frame10, "Label13", kNoIndex, QStringLiteral("上記プラグインの特記事項："),
                    {4665, 810});
    txtPlginComment = new QPlainTextEdit(Frame10);
    setUp(txtPlginComment, "txtPlginComment", kNoIndex, {4665, 1005, 2955, 1515});
    txtPlginComment->setReadOnly(true);
    txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = txtPlginComment->palette();
    // Base is the role a text box fills its background with. The three colour bytes are equal, so
    // the result is the grey 192, 192, 192 in either byte order.
    grey.setColor(QPalette::Base, bgrToColor(0x00C0C0C0));
    txtPlginComment->setPalette(grey);
    // The handler runs only when the box changes, so a stored setting of off would never hide the
    // frames; they are hidden here, and Frame7 likewise below.
    Frame10->setEnabled(false);
    Frame10->hide();

    Frame7 = frame(this, "Frame7", kNoIndex,
                   QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているとき"
                                  "に有効）"),
                   {150, 3285, 7740, 1635});
    Option4[0] =
        option(Frame7, "Option4", 0,
               QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォル"
                              "ト）"),
               {240, 240, 5850, 240});
    Option4[1] = option(Frame7, "Option4", 1,
                        QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
                        {240, 555, 5655, 240});
    Label14 =
        label(Frame7, "Label14", kNoIndex,
              QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設"
                             "定するまで整理券の日付変更を行いません。"),
              {540, 810, 6945, 375});
    Option4[2] =
        option(Frame7, "Option4", 2, QStringLiteral("右記の日付に固定"), {240, 1275, 1995, 240});
    Label10 = label(Frame7, "Label10", kNoIndex, QString(), {2235, 1260, 1335, 285});
    Label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Replaces the left and top alignment that label() sets, so it has to come after that call.
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Command7 = button(Frame7, "Command7", kNoIndex, QStringLiteral("日付選択..."),
                      {3630, 1245, 1170, 315});
    Frame7->setEnabled(false);
    Frame7->hide();

    // toggled rather than clicked, so that the frames also follow when the program sets the box.
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, &PreviewPage::onChkUseSeiriPrevClick);
    connect(Command11, &QPushButton::clicked, this, &PreviewPage::onCommand11Click);
    connect(Command7, &QPushButton::clicked, this, &PreviewPage::onCommand7Click);
}

void PreviewPage::onChkUseSeiriPrevClick() {
    const bool on = chkUseSeiriPrev->isChecked();
    for (QGroupBox* f : {Frame10, Frame7}) {
        f->setEnabled(on);
        f->setVisible(on);
    }
}

// The property list and the notes describe the plug-in named by the path, so the three are cleared
// together; otherwise the page would go on describing a plug-in it no longer names.
void PreviewPage::onCommand11Click() {
    txtSeiriPlgDir->clear();
    List1->clear();
    txtPlginComment->clear();
}

// Replaces the whole text. Comment "A" with warnings "x" and "y" gives four lines: "A", an empty
// one, "注意: x" and "注意: y". Without a comment the first warning is the top line, and with neither
// the box becomes empty.
void PreviewPage::showPluginNotes(const QString& comment, const QStringList& warnings) {
    QStringList lines;
    if (!comment.isEmpty()) lines << comment;
    if (!comment.isEmpty() && !warnings.isEmpty()) lines << QString();
    for (const QString& warning : warnings) lines << QStringLiteral("注意: ") + warning;
    txtPlginComment->setPlainText(lines.join(u'\n'));
}

void PreviewPage::onCommand7Click() {
    DateRecord date;
    // A result of 0 leaves the date shown before as it was.
    if (Call_dlg111(window(), date) == 0) return;
    // Month and day are padded to two digits, the year is not: 2024, 3 and 5 give 2024/03/05.
    Label10->setText(QStringLiteral("%1/%2/%3")
                         .arg(date.year)
                         .arg(date.month, 2, 10, QChar(u'0'))
                         .arg(date.day, 2, 10, QChar(u'0')));
}
