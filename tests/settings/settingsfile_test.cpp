#include "settings/settingsfile.h"

#include "platform/apperror.h"
#include "platform/appidentity.h"
#include "settings/inicodec.h"
#include "support/failingsyncfile.h"
#include "support/halfwritingfile.h"
#include "support/unprivileged.h"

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
#include <optional>
#include <ostream>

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
    ASSERT_EQ(held.lock(), SettingsFile::Lock::Held);
    SettingsFile second(path());
    EXPECT_EQ(second.lock(), SettingsFile::Lock::OtherCopy);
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

// A settings file kept through a link stays a link; its target takes the new content, and a
// save killed there leaves its temporary file beside the target, where the next start looks.
TEST_F(SettingsFileTest, AFileKeptThroughALinkStaysALinkAndItsTargetIsReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/kept.in4"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oldContent);
    }
    ASSERT_EQ(
        mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("elsewhere/pipe"))).constData(), 0600),
        0);
    ASSERT_TRUE(QFile::link(target, path()));
    SettingsFile file(path());
    EXPECT_EQ(file.read(), oldContent);
    file.write(QByteArray("new"));
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("elsewhere")))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("kept.in4"), QStringLiteral("pipe")}));

    QFile left(target + QStringLiteral(".saving-ZnNrzj"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_EQ(file.lock(), SettingsFile::Lock::Held);
    EXPECT_EQ(file.removeLeftovers(), QStringList{QStringLiteral("kept.in4.saving-ZnNrzj")});
}

struct LockCase {
    const char* label;
    // Puts what stands at the lock's name.
    std::function<void(const QString& lock)> make;
    SettingsFile::Lock taken;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.label; }

void putBytes(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Locks : public SettingsFileTest, public ::testing::WithParamInterface<LockCase> {};

// What a power cut, a user or another program can leave at the lock's name. A lock that names
// no holder is taken over; what is no regular file is refused before it is opened (a pipe
// would hang the start, a device never end) and left as it stands.
TEST_P(Locks, AreJudgedBeforeTheyAreOpened) {
    put(oldContent);
    const QString lock = path() + QStringLiteral(".lock");
    GetParam().make(lock);
    struct stat before {};
    ASSERT_EQ(lstat(QFile::encodeName(lock).constData(), &before), 0);
    SettingsFile file(path());
    EXPECT_EQ(file.lock(), GetParam().taken);
    if (GetParam().taken == SettingsFile::Lock::Held) {
        EXPECT_TRUE(file.locked());
        // Now a lock of this copy's: a second copy is told so.
        EXPECT_EQ(SettingsFile(path()).lock(), SettingsFile::Lock::OtherCopy);
        file.unlock();
        EXPECT_FALSE(QFileInfo::exists(lock));
        return;
    }
    EXPECT_FALSE(file.locked());
    struct stat after {};
    ASSERT_EQ(lstat(QFile::encodeName(lock).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    struct stat pipeInfo {};
    if (stat(pipe.constData(), &pipeInfo) == 0) {
        const int writer = open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        EXPECT_EQ(writer, -1) << "the pipe was opened";
        if (writer >= 0) close(writer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Locks,
    ::testing::Values(
        LockCase{"empty", [](const QString& lock) { putBytes(lock, {}); },
                 SettingsFile::Lock::Held},
        LockCase{"no_process_number", [](const QString& lock) { putBytes(lock, "FB24\n"); },
                 SettingsFile::Lock::Held},
        LockCase{"binary_bytes",
                 [](const QString& lock) { putBytes(lock, QByteArray("\xff\x00\x01\n\n\n", 6)); },
                 SettingsFile::Lock::Held},
        LockCase{
            "larger_than_any_lock",
            [](const QString& lock) { putBytes(lock, "1\nFB24\nhost\n" + QByteArray(8000, 'x')); },
            SettingsFile::Lock::Held},
        LockCase{"a_pipe",
                 [](const QString& lock) {
                     ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
                 },
                 SettingsFile::Lock::NotAFile},
        LockCase{"a_link_to_a_pipe",
                 [](const QString& lock) {
                     const QString pipe = QFileInfo(lock).absolutePath() + QStringLiteral("/pipe");
                     ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                     ASSERT_TRUE(QFile::link(pipe, lock));
                 },
                 SettingsFile::Lock::NotAFile},
        LockCase{"a_link_to_a_file",
                 [](const QString& lock) {
                     const QString other =
                         QFileInfo(lock).absolutePath() + QStringLiteral("/other");
                     putBytes(other, {});
                     ASSERT_TRUE(QFile::link(other, lock));
                 },
                 SettingsFile::Lock::NotAFile},
        LockCase{"a_folder", [](const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); },
                 SettingsFile::Lock::NotAFile}),
    [](const auto& info) { return std::string(info.param.label); });

// A first start on a read-only install: the user's configuration folder does not exist yet.
// Without it no lock could be made, and two copies would both save.
TEST_F(SettingsFileTest, TheFolderIsMadeBeforeTheLockSoASecondCopyIsToldOfTheFirst) {
    const QString deep = dir.filePath(QStringLiteral("config/FB24/FB24.in4"));
    SettingsFile first(deep);
    EXPECT_EQ(first.lock(), SettingsFile::Lock::Held);
    EXPECT_TRUE(QFileInfo(deep + QStringLiteral(".lock")).isFile());
    EXPECT_EQ(SettingsFile(deep).lock(), SettingsFile::Lock::OtherCopy);
}

// A copy installed for the whole system, run by a user who cannot write its folder, keeps its
// settings in the user's configuration folder, which a first start has still to make. As root
// every folder can be written, so the start runs as nobody.
TEST_F(SettingsFileTest, AReadOnlyInstallLocksInTheConfigurationFolderItMakes) {
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString config = dir.filePath(QStringLiteral("config"));
    const std::optional<QByteArray> outcome = runUnprivileged([&] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const ExecutableLocation installed{QStringLiteral("/usr/bin/"), QStringLiteral("FB24"),
                                           true};
        const QString path =
            ownFilePath(QStringLiteral(".in4"), installed,
                        [](const QString& folder) { return QFileInfo(folder).isWritable(); });
        SettingsFile first(path);
        const bool held = first.lock() == SettingsFile::Lock::Held;
        const bool told = SettingsFile(path).lock() == SettingsFile::Lock::OtherCopy;
        return QFile::encodeName(path) + (held ? " held" : " not held") +
               (told ? " told" : " not told");
    });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->startsWith(QFile::encodeName(config))) << outcome->constData();
    EXPECT_TRUE(outcome->endsWith("FB24.in4 held told")) << outcome->constData();
}

// No settings file is longer than its 17 texts of 65535 bytes and the rest: a longer one is
// refused by its size before a byte of it is read, a sparse file of 4 GiB as fast as any.
TEST_F(SettingsFileTest, AFileLongerThanAnySettingsFileIsRefusedUnread) {
    const QByteArray name = QFile::encodeName(path());
    for (const qint64 size : {qint64(inicodec::kMaxSize) + 1, qint64(4) << 30}) {
        ASSERT_EQ(truncate(name.constData(), 0) == 0 || errno == ENOENT, true);
        put({});
        ASSERT_EQ(truncate(name.constData(), off_t(size)), 0);
        try {
            SettingsFile(path()).read();
            FAIL() << "read a file of " << size << " bytes";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 75);
            EXPECT_EQ(e.description(),
                      QStringLiteral("設定ファイルとしては長すぎます（%1 バイト。設定ファイルは "
                                     "1114477 バイトまでです）。")
                          .arg(size));
        }
    }
    ASSERT_EQ(truncate(name.constData(), off_t(inicodec::kMaxSize)), 0);
    EXPECT_EQ(SettingsFile(path()).read().size(), inicodec::kMaxSize);
}

// The copy kept before a save replaces a file that did not load: a second name for the same
// content, so a file of any size is kept at once and the later save leaves it as it was.
TEST_F(SettingsFileTest, TheKeptCopyIsTheOldFileUnderASecondName) {
    put(oldContent);
    SettingsFile file(path());
    file.keepBackup();
    struct stat original {
    }, kept{};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &original), 0);
    ASSERT_EQ(stat(QFile::encodeName(file.backupPath()).constData(), &kept), 0);
    EXPECT_EQ(kept.st_ino, original.st_ino);
    file.write(QByteArray("new"));
    QFile backup(file.backupPath());
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), oldContent);
    EXPECT_EQ(contentOnDisk(), QByteArray("new"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("FB24.in4"), QStringLiteral("FB24.in4.bak")}));
}

}  // namespace
