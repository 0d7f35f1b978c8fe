/*
 * Runs the plug-in calls that fill Qt controls against a small plug-in file with two comment lines
 * and three companies. The fixture writes that file into its own temporary folder before each
 * test, and the tests pass its path to the calls and read the controls back.
 */
#include "preview/plugincalls.h"

#include "preview/pluginfixtures.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PluginWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path =
            writeFile(m_dir.path(), QStringLiteral("corp.4SP"),
                      pluginJson(R"("comment":["深夜バスにも使えます。","日付は印字しません。"],
                                         "companies":["東町バス","西町交通","南町観光"])"));
    }
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(PluginWidgets, CommentReplacesTheBoxText) {
    QPlainTextEdit box(QStringLiteral("前のプラグインの特記事項"));
    ZR4_SetPlgComment(m_path, &box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("深夜バスにも使えます。\n日付は印字しません。"));
}

TEST_F(PluginWidgets, CompaniesAreAppendedInOrderSoTheIndexIsTheCompanyIndex) {
    QComboBox list;
    ZR4_SetCorpAddList(m_path, &list);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), QStringLiteral("東町バス"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("西町交通"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("南町観光"));
    // The caller clears the list before a new choice; the call itself only appends.
    ZR4_SetCorpAddList(m_path, &list);
    // Three old entries plus three new ones: the first company now also stands at index 3, so an
    // index equals the company index only in a list that started empty.
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.itemText(3), QStringLiteral("東町バス"));
}

TEST_F(PluginWidgets, PluginWithoutCompaniesOrCommentLeavesAnEmptyComment) {
    const QString plain = writeFile(m_dir.path(), QStringLiteral("plain.4SP"), pluginJson());
    QComboBox list;
    ZR4_SetCorpAddList(plain, &list);
    EXPECT_EQ(list.count(), 0);
    // The box starts with text so that an empty result proves the old comment was removed.
    QPlainTextEdit box(QStringLiteral("前"));
    ZR4_SetPlgComment(plain, &box);
    EXPECT_TRUE(box.toPlainText().isEmpty());
}

TEST_F(PluginWidgets, NoControlIsNoCall) {
    // Both calls must return without touching a control; the file stays readable afterwards, with
    // its three companies.
    ZR4_SetPlgComment(m_path, nullptr);
    ZR4_SetCorpAddList(m_path, nullptr);
    PlgInfo info;
    EXPECT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    EXPECT_EQ(info.CorpCount, 3);
}

}  // namespace
