#include "platform/appidentity.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>

#include <set>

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

// A folder unpacked from a Windows archive keeps its Shift_JIS bytes (運賃 here): no UTF-8 name
// leads to it, so it is reached through a handle, and files are made in it by their own names.
TEST(LocateExecutable, AFolderNamedInShiftJisIsReachedThroughAHandle) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/sj-\x89\x5e\x92\xc0";
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    {
        QFile exe(QFile::decodeName(folder + "/FB24"));
        // No UTF-8 name reaches it: the decoded name leads nowhere.
        ASSERT_FALSE(QFile::exists(exe.fileName()));
    }
    FILE* exe = fopen((folder + "/FB24").constData(), "w");
    ASSERT_NE(exe, nullptr);
    fputs("the program", exe);
    fclose(exe);

    const ExecutableLocation at = locateExecutable(folder + "/FB24");
    EXPECT_TRUE(at.found);
    EXPECT_EQ(at.baseName, QStringLiteral("FB24"));
    EXPECT_TRUE(at.folder.startsWith(QStringLiteral("/proc/self/fd/"))) << at.folder.toStdString();
    QFile read(pathInFolder(at.folder, QStringLiteral("FB24")));
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("the program"));
    QFile settings(pathInFolder(at.folder, QStringLiteral("FB24.in4")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.close();
    std::set<std::string> names;
    DIR* listing = opendir(folder.constData());
    ASSERT_NE(listing, nullptr);
    while (const dirent* entry = readdir(listing)) names.insert(entry->d_name);
    closedir(listing);
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "FB24", "FB24.in4"}));
}

// Where the executable's place cannot be had, no file of the program's is kept anywhere,
// whether the folder it lost could be written (as root, "/" can: /.in4 was written there) or
// not (anyone else: ~/.config/FB24/.in4).
TEST(OwnFilePath, IsNoneWithoutTheExecutablesPlace) {
    const ExecutableLocation lost{QString(), QStringLiteral("FB24"), false};
    EXPECT_EQ(ownFilePath(".in4", lost, [](const QString&) { return true; }), QString());
    EXPECT_EQ(ownFilePath(".in4", lost, [](const QString&) { return false; }), QString());
    const ExecutableLocation found{QStringLiteral("/opt/fb/"), QStringLiteral("FB24"), true};
    EXPECT_EQ(ownFilePath(".in4", found, [](const QString&) { return true; }),
              QStringLiteral("/opt/fb/FB24.in4"));
}

struct Located {
    const char* label;
    QByteArray path;
    bool found;
    QString baseName;
    QString folder;  // empty: not looked at
};
void PrintTo(const Located& c, std::ostream* os) { *os << c.label; }

class Locations : public ::testing::TestWithParam<Located> {};

TEST_P(Locations, ComeFromThePathsBytes) {
    const ExecutableLocation at = locateExecutable(GetParam().path);
    EXPECT_EQ(at.found, GetParam().found);
    EXPECT_EQ(at.baseName, GetParam().baseName);
    if (!GetParam().folder.isEmpty()) {
        EXPECT_EQ(at.folder, GetParam().folder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Locations,
    ::testing::Values(
        Located{"utf8_folder", "/usr/bin/FB30", true, "FB30", "/usr/bin/"},
        Located{"kanji_folder", "/tmp/運賃/FB24", true, "FB24", "/tmp/運賃/"},
        Located{"root_folder", "/FB24", true, "FB24", "/"},
        Located{"an_extension_goes", "/usr/bin/FB24.exe", true, "FB24", "/usr/bin/"},
        // Replaced while it runs: still in its folder, under its name.
        Located{"deleted", "/usr/bin/FB24 (deleted)", true, "FB24", "/usr/bin/"},
        // No file name made from it would be the right one.
        Located{"shift_jis_name", "/usr/bin/\x89\x5e\x92\xc0", false, "\uFFFD^\uFFFD\uFFFD", {}},
        Located{"shift_jis_folder_gone", "/nonexistent-\x89\x5e/FB24", false, "FB24", {}},
        Located{"relative", "FB24", false, {}, {}}, Located{"empty", {}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
