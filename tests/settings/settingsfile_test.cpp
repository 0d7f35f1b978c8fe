#include "settings/settingsfile.h"

#include "platform/apperror.h"
#include "support/failingsyncfile.h"
#include "support/halfwritingfile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("FB24.in4")) const {
        return dir.filePath(name);
    }
    void put(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contentOnDisk() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir dir;
    const QByteArray oldContent = QByteArray(500, 'o');
};

TEST_F(SettingsFileTest, AMissingFileIsFileNotFound) {
    SettingsFile file(path());
    EXPECT_EQ(errorOf([&] { file.read(); }), 53);
}

TEST_F(SettingsFileTest, ReadsTheWholeFile) {
    put(oldContent);
    EXPECT_EQ(SettingsFile(path()).read(), oldContent);
}

TEST_F(SettingsFileTest, AFolderOfThatNameCannotBeRead) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FB24.in4")));
    EXPECT_EQ(errorOf([&] { SettingsFile(path()).read(); }), 75);
}

TEST_F(SettingsFileTest, AShorterSaveLeavesNothingOfTheLongerOldContent) {
    put(oldContent);
    SettingsFile file(path());
    file.write(QByteArray("new", 3));
    EXPECT_EQ(contentOnDisk(), QByteArray("new"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("FB24.in4")});
}

TEST_F(SettingsFileTest, ASaveMakesAMissingFolder) {
    const QString deep = dir.filePath(QStringLiteral("config/FB24/FB24.in4"));
    SettingsFile(deep).write(QByteArray("x"));
    QFile f(deep);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("x"));
}

TEST_F(SettingsFileTest, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    put(oldContent);
    HalfWritingFile file(path());
    EXPECT_EQ(errorOf([&] { file.write(QByteArray(392, 'n')); }), 57);
    EXPECT_EQ(contentOnDisk(), oldContent);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("FB24.in4")});
}

TEST_F(SettingsFileTest, AWriteThatFailsPartWayCreatesNoFileWhereNoneWas) {
    HalfWritingFile file(path());
    EXPECT_EQ(errorOf([&] { file.write(QByteArray(392, 'n')); }), 57);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceIsNotReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FB24.in4")));
    EXPECT_EQ(errorOf([&] { SettingsFile(path()).write(QByteArray("x")); }), 75);
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("FB24.in4")});
}

// Opening a pipe waits for a writer that never comes: the start-up would hang for good. The
// pipe is refused without being opened, so a writer that does not wait finds no reader.
TEST_F(SettingsFileTest, APipeInTheFilesPlaceIsRefusedUnopenedAndNotReplaced) {
    const QByteArray name = QFile::encodeName(path());
    ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
    SettingsFile file(path());
    EXPECT_EQ(errorOf([&] { file.read(); }), 75);
    EXPECT_EQ(errorOf([&] { file.write(QByteArray("x")); }), 75);
    const int writer = open(name.constData(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(errno, ENXIO);
    if (writer >= 0) close(writer);
    struct stat info {};
    ASSERT_EQ(stat(name.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("FB24.in4")});
}

TEST_F(SettingsFileTest, ALinkLoopIsReportedAsSuchNotAsAMissingFile) {
    ASSERT_TRUE(QFile::link(path(QStringLiteral("other")), path()));
    ASSERT_TRUE(QFile::link(path(), path(QStringLiteral("other"))));
    try {
        SettingsFile(path()).read();
        FAIL() << "read a link loop";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.description(),
                  QStringLiteral("パス/ファイル アクセス エラーです。（リンクが循環しています）"));
    }
}

// A sync that fails means the disk may not hold the new content: the old file must stay.
TEST_F(SettingsFileTest, ASyncThatFailsKeepsTheOldFileAndLeavesNoTemporaryFile) {
    put(oldContent);
    FailingSyncFile file(path());
    EXPECT_EQ(errorOf([&] { file.write(QByteArray(392, 'n')); }), 57);
    EXPECT_EQ(file.syncs, 1);
    EXPECT_EQ(contentOnDisk(), oldContent);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("FB24.in4")});
}

// The sync comes before the rename: when it runs, the old file is still the one in place and
// the new content sits complete in the file being synced.
class WatchedSyncFile final : public SettingsFile {
public:
    using SettingsFile::SettingsFile;
    QByteArray inPlaceAtSync;
    QByteArray syncedContent;

protected:
    bool syncContent(QFileDevice& file) override {
        inPlaceAtSync = read();
        const bool synced = SettingsFile::syncContent(file);
        QFile same(QStringLiteral("/proc/self/fd/%1").arg(file.handle()));
        if (same.open(QIODevice::ReadOnly)) syncedContent = same.readAll();
        return synced;
    }
};

TEST_F(SettingsFileTest, TheNewContentIsSyncedBeforeItReplacesTheOldFile) {
    put(oldContent);
    WatchedSyncFile file(path());
    file.write(QByteArray(392, 'n'));
    EXPECT_EQ(file.inPlaceAtSync, oldContent);
    EXPECT_EQ(file.syncedContent, QByteArray(392, 'n'));
    EXPECT_EQ(contentOnDisk(), QByteArray(392, 'n'));
}

// What a save killed between naming its temporary file and renaming it leaves behind, beside
// names that only look alike.
TEST_F(SettingsFileTest, LeftoversOfKilledSavesAreRemovedOnlyWhileTheLockIsHeld) {
    put(oldContent);
    const QStringList ours{QStringLiteral("FB24.in4.saving-ZnNrzj"),
                           QStringLiteral("FB24.in4.saving-a1B2c3"),
                           QStringLiteral("FB24.in4.bak.saving-QwErTy")};
    const QStringList others{
        QStringLiteral("FB24.in4.bak"),     QStringLiteral("FB24.in4.notes"),
        QStringLiteral("FB24.in4.backup"),  QStringLiteral("FB24.in4.ZnNrzj"),
        QStringLiteral("FB24.in4.abcdefg"), QStringLiteral("FB24.in4.ab_def"),
        QStringLiteral("Other.in4.ZnNrzj"), QStringLiteral("xFB24.in4.ZnNrzj")};
    for (const QString& name : ours + others) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FB24.in4.Folder")));
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("FB24.in4")), path(QStringLiteral("FB24.in4.Linked"))));
    const QStringList before = entries();

    SettingsFile held(path());
    ASSERT_TRUE(held.lock());
    SettingsFile second(path());
    EXPECT_FALSE(second.lock());
    EXPECT_TRUE(second.removeLeftovers().isEmpty());
    QStringList withLock = before + QStringList{QStringLiteral("FB24.in4.lock")};
    withLock.sort();
    QStringList listed = entries();
    listed.sort();
    EXPECT_EQ(listed, withLock);

    QStringList removed = held.removeLeftovers();
    removed.sort();
    QStringList expected = ours;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = before;
    for (const QString& name : ours) left.removeOne(name);
    left << QStringLiteral("FB24.in4.lock");
    left.sort();
    QStringList now = entries();
    now.sort();
    EXPECT_EQ(now, left);
    EXPECT_EQ(contentOnDisk(), oldContent);
}

}  // namespace
