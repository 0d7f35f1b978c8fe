// Qt's own texts as the program installs them: Japanese, with one word for a folder. The
// folder chooser is opened offscreen (not run) and every text it shows is read.
#include "platform/qtjapanese.h"

#include "platform/localedatedelegate.h"
#include "platform/qtdialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

namespace {

// Translators and the default locale belong to the whole process, so what install changes has to
// be undone after each test or it would reach the others.
class QtJapanese : public ::testing::Test {
protected:
    void SetUp() override {
        // QLocale() copies the current default, so it has to be taken before install runs.
        m_locale = QLocale();
        // A skip in SetUp keeps the test body from running, but TearDown still runs, which is why
        // m_locale is set first.
        if (!qtjapanese::install(*qApp)) GTEST_SKIP() << "qtbase_ja is not installed";
    }
    void TearDown() override {
        // Deleting a QTranslator also takes it out of the application. This finds those that are
        // children of qApp, at any depth.
        qDeleteAll(qApp->findChildren<QTranslator*>());
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
};

TEST_F(QtJapanese, AFolderIsOneWordInQtsTexts) {
    struct Case {
        const char* context;
        const char* source;
        const char16_t* shown;
    };
    // translate returns the source text itself when no translator has the entry, so a missing one
    // fails here showing the English words.
    for (const Case& c : {Case{"QFileDialog", "Directory:", u"フォルダー:"},
                          Case{"QFileDialog", "Parent Directory", u"親フォルダー"},
                          Case{"QFileDialog", "Create New Folder", u"新しいフォルダーの作成"},
                          Case{"QFileDialog", "New Folder", u"新しいフォルダー"},
                          Case{"QAbstractFileIconProvider", "Folder", u"フォルダー"},
                          Case{"QPlatformTheme", "Cancel", u"キャンセル"}})
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf16(c.shown))
            << c.source;
}

TEST_F(QtJapanese, TheFolderChooserSaysFolderThroughout) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("停留所")));
    // As the options dialog's folder buttons open it.
    QFileDialog dialog(nullptr, QStringLiteral("フォルダーを選択してください"), dir.path());
    // Qt's own dialog is needed: a native one has no child widgets or model whose texts could be
    // read.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Column 2 holds the type of an entry. It is filled in late, so the wait below is for its text
    // to become non-empty.
    const QModelIndex folder = model->index(dir.filePath(QStringLiteral("停留所")));
    // The model reads the folder on a thread of its own.
    QTRY_VERIFY_WITH_TIMEOUT(model->data(folder.siblingAtColumn(2)).toString().size() > 0, 10000);

    QStringList shown;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) shown << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) shown << button->text();
        shown << w->toolTip() << w->accessibleName();
    }
    // Column headings are painted from the model and are not widgets, so the loop above does not
    // meet them.
    for (int column = 0; column < model->columnCount(); ++column)
        shown << model->headerData(column, Qt::Horizontal).toString();
    shown << model->data(folder.siblingAtColumn(2)).toString();
    // The line breaks keep the end of one text and the start of the next from matching as one
    // word.
    const QString all = shown.join(u'\n');
    EXPECT_FALSE(all.contains(QStringLiteral("ディレクトリ"))) << all.toStdString();
    // The lookahead finds the short spelling only where no long mark follows: "フォルダー" passes,
    // "フォルダの" would be caught.
    EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("フォルダ(?!ー)"))))
        << all.toStdString();
    // These show that texts were really collected; the two checks above would also pass on an
    // empty list.
    EXPECT_TRUE(shown.contains(QStringLiteral("フォルダー:"))) << all.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("親フォルダー")));
    EXPECT_EQ(model->data(folder.siblingAtColumn(2)).toString(), QStringLiteral("フォルダー"));
}

// The file list writes its dates in the system's locale, which under a C or English locale is
// "20 Dec 2026" among Japanese texts; the chooser shows them as the program's locale does.
TEST_F(QtJapanese, AChoosersDatesReadAsJapaneseWhateverTheSystemLocale) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("0.hy3"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QDateTime when(QDate(2026, 12, 20), QTime(18, 22));
    {
        // The file is opened a second time because setFileTime needs an open file, and the byte
        // written above must be flushed and closed first: a later write would move the time again.
        // ReadWrite keeps the content.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QFileDialog dialog(nullptr, QStringLiteral("運賃データ"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    QtDialogs::fitChooser(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* model = dialog.findChild<QFileSystemModel*>();
    // "treeView" is the object name Qt's own dialog gives its detail list.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
    // Column 3 is the modification date; like the type it arrives late, hence the wait.
    const QModelIndex date = model->index(path).siblingAtColumn(3);
    QTRY_VERIFY_WITH_TIMEOUT(model->lastModified(date).isValid(), 10000);
    // Fails when the column still has Qt's standard delegate, since qobject_cast then gives null.
    auto* delegate = qobject_cast<LocaleDateDelegate*>(view->itemDelegateForIndex(date));
    ASSERT_NE(delegate, nullptr);
    const QString shown = delegate->text(date);
    EXPECT_EQ(shown,
              QLocale(QLocale::Japanese, QLocale::Japan).toString(when, QLocale::ShortFormat));
    // Spelled out as a literal, so the four-digit year and the order of the parts are demanded
    // whatever QLocale answers above.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("2026/12/20"))) << shown.toStdString();
}

}  // namespace
