/*
 * Checks the helpers that stand in for Windows dialogs and system calls: filter conversion, file
 * and digit dialogs, message boxes and the system name. Nothing is shown on screen, because a
 * ScopedDialogs object takes the requests, records them and hands back queued answers. Where no
 * answer is queued, the dialog counts as cancelled, and several tests depend on that.
 */
#include "platform/companion.h"

#include "support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// `nulList` is in the Windows form, description and patterns in turn, each ended by a NUL, with
// one more NUL to end the list. `qtFilter` is the form Qt's file dialog takes.
struct FilterCase {
    QString nulList;
    QString qtFilter;
};

class FileFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilter, NulSeparatedListBecomesQtFilter) {
    EXPECT_EQ(qtFilterFromNulList(GetParam().nulList), GetParam().qtFilter);
}

// Joined on as a QChar because a NUL inside a plain C string would end the text there.
const QChar NUL(u'\0');

// Qt parts patterns by spaces and filters by ";;", so 画像 with "*.bmp;*.gif;*.jpg" becomes "画像
// (*.bmp *.gif *.jpg)". An empty list has no pairs and gives an empty filter.
INSTANTIATE_TEST_SUITE_P(
    Table, FileFilter,
    ::testing::Values(
        // A description that names its patterns already shows them once.
        FilterCase{QStringLiteral("整理券プラグイン(*.4SP)") + NUL + "*.4SP" + NUL + NUL,
                   QStringLiteral("整理券プラグイン(*.4SP)")},
        FilterCase{QStringLiteral("ビットマップ(*.bmp)") + NUL + "*.bmp" + NUL +
                       QStringLiteral("GIF画像(*.gif)") + NUL + "*.gif" + NUL + NUL,
                   QStringLiteral("ビットマップ(*.bmp);;GIF画像(*.gif)")},
        FilterCase{QStringLiteral("画像(*.bmp;*.jpg)") + NUL + "*.bmp;*.jpg" + NUL + NUL,
                   QStringLiteral("画像(*.bmp *.jpg)")},
        // Brackets that are not its patterns stay part of the description.
        FilterCase{QStringLiteral("サウンド(*.wav)") + NUL + "*.mp3" + NUL + NUL,
                   QStringLiteral("サウンド(*.wav) (*.mp3)")},
        FilterCase{QStringLiteral("画像") + NUL + "*.bmp;*.gif;*.jpg" + NUL + "すべて" + NUL +
                       "*.*" + NUL + NUL,
                   QStringLiteral("画像 (*.bmp *.gif *.jpg);;すべて (*.*)")},
        FilterCase{QString(), QString()},
        // A list missing its ending NULs still gives its complete pairs.
        FilterCase{QStringLiteral("WAV") + NUL + "*.wav", QStringLiteral("WAV (*.wav)")}));

TEST(Companion, FileDialogPassesConvertedFilterAndTitle) {
    ScopedDialogs scoped;
    // One answer serves the first call only; the second call finds the queue empty and so takes
    // the cancelled path.
    scoped.dialogs.fileAnswers.push_back(QStringLiteral("/tmp/a.4SP"));
    const QString path = Zr3FileDlg(nullptr, 0, QStringLiteral("P") + NUL + "*.4SP" + NUL + NUL,
                                    QString(), QStringLiteral("プラグインの選択"));
    EXPECT_EQ(path, QStringLiteral("/tmp/a.4SP"));
    ASSERT_EQ(scoped.dialogs.fileFilters.size(), 1u);
    EXPECT_EQ(scoped.dialogs.fileFilters[0], QStringLiteral("P (*.4SP)"));
    EXPECT_EQ(scoped.dialogs.fileTitles[0], QStringLiteral("プラグインの選択"));
    // Cancelled: empty text.
    EXPECT_TRUE(Zr3FileDlg(nullptr, 0, QString(), QString(), QString()).isEmpty());
}

// The plug-in chooser opens at the plug-in in use: at the file while it exists, in its folder
// when only that is left, at the chooser's own place otherwise.
TEST(Companion, FileDialogOpensWhereTheInitialNameLies) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.4SP"));
    QFile(file).open(QIODevice::WriteOnly);
    ScopedDialogs scoped;
    const QString filter = QStringLiteral("P") + NUL + "*.4SP" + NUL + NUL;
    // No answers are queued, so all four calls are cancelled, yet each start is still recorded.
    // The missing gone.4SP falls back to its folder; no/such/b.4SP has no folder left either and
    // gives an empty start, as does an empty name.
    for (const QString& name : {file, dir.filePath(QStringLiteral("gone.4SP")),
                                dir.filePath(QStringLiteral("no/such/b.4SP")), QString()})
        Zr3FileDlg(nullptr, 0, filter, name, QStringLiteral("プラグインの選択"));
    EXPECT_EQ(scoped.dialogs.fileStarts,
              (std::vector<QString>{file, dir.path(), QString(), QString()}));
}

TEST(Companion, DigitDialogCancelLeavesTheValues) {
    ScopedDialogs scoped;
    // Three different values, so that a swapped or overwritten one would show. A result other than
    // 1 tells the caller that nothing was chosen.
    int16_t zeroMode = 2, shift = 1, fillZero = 3;
    EXPECT_NE(Call_dlg100(nullptr, 3, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 2);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(fillZero, 3);
}

TEST(Companion, WithoutAnInstalledSeamEveryDialogAnswersAsCancelled) {
    // Takes away whatever seam is installed and leaves none behind, so a later test that needs
    // dialogs has to install its own.
    Dialogs::install(nullptr);
    int32_t color = 0x123456;
    CustomColorTable custom{};
    DateRecord date;
    EXPECT_EQ(Zr3ChooseColor(nullptr, color, custom), 0);
    EXPECT_EQ(color, 0x123456);
    EXPECT_EQ(Call_dlg111(nullptr, date), 0);
    EXPECT_TRUE(Zr3FolderDlg(nullptr, QStringLiteral("x")).isEmpty());
    // A Yes/No box has no cancel button, so the refusal comes back as No.
    EXPECT_EQ(MsgBox(nullptr, QStringLiteral("?"), MsgButtons::YesNo), MsgAnswer::No);
}

// The first call leaves the caption out and gets the application's title; the second shows that a
// given caption is kept.
TEST(Companion, MessageBoxWithoutCaptionCarriesTheApplicationTitle) {
    ScopedDialogs scoped;
    MsgBox(nullptr, QStringLiteral("本文"));
    MsgBox(nullptr, QStringLiteral("本文"), MsgButtons::OK, MsgIcon::Critical,
           QStringLiteral("エラー"));
    ASSERT_EQ(scoped.dialogs.messages.size(), 2u);
    EXPECT_EQ(scoped.dialogs.messages[0].caption, QStringLiteral("トゥルミナVer4"));
    EXPECT_EQ(scoped.dialogs.messages[1].caption, QStringLiteral("エラー"));
    EXPECT_EQ(scoped.dialogs.messages[1].icon, MsgIcon::Critical);
}

TEST(Companion, OsInfoNamesTheRunningSystem) {
    const QString name = GetOsInfo();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Windows Vista"));
}

}  // namespace
