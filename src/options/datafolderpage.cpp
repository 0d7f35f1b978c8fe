/*
 * Lets the user type or choose two folders and ask for either to be opened. Index 0 or 1 ties a
 * text box to its two buttons, so both rows share the same handlers. The page opens nothing
 * itself: it checks the path and emits a signal, which the dialog passes on to its host.
 */
#include "options/datafolderpage.h"

#include "options/optioncontrols.h"
#include "platform/companion.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace optioncontrols;

DataFolderPage::DataFolderPage(QWidget* parent) : QGroupBox(parent) {
    Label3[0] = label(this, "Label3", 0, QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
                      {270, 495, 2850, 300});
    Text2[0] = textBox(this, "Text2", 0, {465, 795, 6645, 315});
    Command3[0] = button(this, "Command3", 0, QStringLiteral("..."), {7140, 780, 735, 360});
    Command10[0] =
        button(this, "Command10", 0, QStringLiteral("上記運賃データの場所をエクスプローラで開く"),
               {495, 1200, 4425, 390});
    Label3[1] =
        label(this, "Label3", 1, QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー："),
              {285, 1875, 3765, 300});
    Text2[1] = textBox(this, "Text2", 1, {480, 2130, 6645, 315});
    Command3[1] = button(this, "Command3", 1, QStringLiteral("..."), {7155, 2115, 735, 360});
    Command10[1] =
        button(this, "Command10", 1, QStringLiteral("上記放送用データの場所をエクスプローラで開く"),
               {525, 2535, 4425, 390});

    for (int i = 0; i < 2; ++i) {
        connect(Command3[size_t(i)], &QPushButton::clicked, this,
                [this, i] { onCommand3Click(i); });
        connect(Command10[size_t(i)], &QPushButton::clicked, this,
                [this, i] { onCommand10Click(i); });
    }
}

QString DataFolderPage::GetPathString() {
    return Zr3FolderDlg(window(), QStringLiteral("フォルダーを選択してください"));
}

void DataFolderPage::onCommand3Click(int index) {
    const QString path = GetPathString();
    // An empty path means the chooser was cancelled; the text already in the box then stays.
    if (!path.isEmpty()) Text2[size_t(index)]->setText(path);
}

void DataFolderPage::onCommand10Click(int index) {
    // The shell's result was never looked at either: a path that is no folder does nothing.
    const QString path = Text2[size_t(index)]->text();
    // The disk is asked at each click, since the text may be typed by hand or the folder may have
    // gone since it was chosen.
    if (!path.isEmpty() && QFileInfo(path).isDir()) emit openFolderRequested(path);
}
