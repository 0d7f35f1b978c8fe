#include "platform/appidentity.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QStandardPaths>

namespace {

struct FolderCase {
    const char* folder;
    const char* path;
};

class PathInFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PathInFolder, JoinsWithOneSeparator) {
    EXPECT_EQ(pathInFolder(QString::fromUtf8(GetParam().folder), QStringLiteral("FB24.in4")),
              QString::fromUtf8(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Table, PathInFolder,
                         ::testing::Values(FolderCase{"/", "/FB24.in4"},
                                           FolderCase{"/opt/fb", "/opt/fb/FB24.in4"},
                                           FolderCase{"/opt/fb/", "/opt/fb/FB24.in4"},
                                           FolderCase{"/home/運転士/", "/home/運転士/FB24.in4"}));

TEST(OwnFilePath, LiesBesideTheExecutableWhereItsFolderCanBeWritten) {
    QString asked;
    const QString path = ownFilePath(QStringLiteral(".in4"), [&](const QString& folder) {
        asked = folder;
        return true;
    });
    EXPECT_EQ(asked, executableDir());
    EXPECT_EQ(path, QCoreApplication::applicationDirPath() + QStringLiteral("/platform_tests.in4"));
}

TEST(OwnFilePath, MovesToTheUsersConfigurationFolderWhereItCannot) {
    const QString path =
        ownFilePath(QStringLiteral("TTS.ini"), [](const QString&) { return false; });
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                        QStringLiteral("/platform_testsTTS.ini"));
}

}  // namespace
