// The program's folder for temporary files: it goes with its owner, and what a run that did
// not end normally left behind is swept away at a later start, but only where the folder is
// provably such a leftover.
#include "platform/scratchfolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

namespace {

const QStringList kNames{QStringLiteral("line.wav"), QStringLiteral("line.trace")};
const QString kName = QStringLiteral("FB24");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The id of a process that has run and been reaped, so that nothing runs under it now.
qint64 deadProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted()) return -1;
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

// What a run killed while its folder was in use leaves: the folder, its files and its lock,
// the lock as the system writes it but naming a process that has ended. Returns the folder.
QString leftBehind(const QString& parent) {
    QString path;
    QByteArray lock;
    {
        const ScratchFolder folder(kName, kNames, parent);
        path = folder.path();
        lock = readFile(folder.filePath(QLatin1String(ScratchFolder::kLockName)));
    }
    if (path.isEmpty() || lock.isEmpty() || !QDir().mkdir(path)) return {};
    const qsizetype end = lock.indexOf('\n');
    writeFile(path + QStringLiteral("/owner.lock"),
              QByteArray::number(deadProcessId()) + lock.mid(end));
    for (const QString& name : kNames) writeFile(path + u'/' + name, "sound");
    return path;
}

TEST(ScratchFolder, IsItsOwnersAloneAndGoesWithIt) {
    QTemporaryDir parent;
    QString path;
    {
        const ScratchFolder folder(kName, kNames, parent.path());
        ASSERT_TRUE(folder.isValid());
        path = folder.path();
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("FB24-")));
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        for (const QString& name : kNames) writeFile(folder.filePath(name), "sound");
        // A name that leads out of the folder removes nothing.
        writeFile(parent.filePath(QStringLiteral("outside")), "kept");
        folder.remove(QStringLiteral("../outside"));
        folder.remove(QStringLiteral("line.wav"));
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("line.wav"))));
        EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("line.trace"))));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(readFile(parent.filePath(QStringLiteral("outside"))), QByteArray("kept"));
}

// A file put into the folder by someone else is not the owner's to remove: the folder stays.
TEST(ScratchFolder, KeepsAFolderThatHoldsAFileOfAnotherName) {
    QTemporaryDir parent;
    QString path;
    {
        const ScratchFolder folder(kName, kNames, parent.path());
        path = folder.path();
        writeFile(folder.filePath(QStringLiteral("notes.txt")), "mine");
    }
    EXPECT_EQ(readFile(path + QStringLiteral("/notes.txt")), QByteArray("mine"));
}

struct LeftoverCase {
    const char* name;
    // Makes a folder in parent the sweep looks at; returns the path that must be kept.
    std::function<QString(const QString& parent)> make;
};
void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

class NotProvablyOurs : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(NotProvablyOurs, IsNeverTouchedBySweeping) {
    QTemporaryDir parent;
    const QString kept = GetParam().make(parent.path());
    ASSERT_FALSE(kept.isEmpty());
    const QStringList before = QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    EXPECT_TRUE(ScratchFolder::sweep(parent.path(), kName, kNames).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kept) || QFileInfo(kept).isSymLink());
    EXPECT_EQ(QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
}

QString folderWith(const QString& parent, const QString& name, const QByteArray& lock) {
    const QString path = parent + u'/' + name;
    if (!QDir().mkdir(path)) return {};
    writeFile(path + QStringLiteral("/line.wav"), "sound");
    if (!lock.isNull()) writeFile(path + QStringLiteral("/owner.lock"), lock);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotProvablyOurs,
    ::testing::Values(
        LeftoverCase{"no_lock",
                     [](const QString& p) { return folderWith(p, "FB24-AbC123", QByteArray()); }},
        LeftoverCase{"an_empty_lock",
                     [](const QString& p) { return folderWith(p, "FB24-AbC123", ""); }},
        LeftoverCase{"a_lock_that_names_no_process",
                     [](const QString& p) { return folderWith(p, "FB24-AbC123", "x\ny\n"); }},
        LeftoverCase{"another_programs_name",
                     [](const QString& p) {
                         const QString dead = leftBehind(p);
                         const QString other = p + QStringLiteral("/FB30-AbC123");
                         return QDir().rename(dead, other) ? other : QString();
                     }},
        LeftoverCase{"a_name_of_five_letters",
                     [](const QString& p) {
                         const QString dead = leftBehind(p);
                         const QString other = p + QStringLiteral("/FB24-AbC12");
                         return QDir().rename(dead, other) ? other : QString();
                     }},
        LeftoverCase{"a_link_to_a_leftover",
                     [](const QString& p) {
                         QDir().mkdir(p + QStringLiteral("/away"));
                         const QString dead = leftBehind(p + QStringLiteral("/away"));
                         const QString link = p + QStringLiteral("/FB24-LiNk12");
                         return QFile::link(dead, link) ? link : QString();
                     }},
        LeftoverCase{"a_lock_that_is_a_link",
                     [](const QString& p) {
                         const QString dead = leftBehind(p);
                         const QString lock = dead + QStringLiteral("/owner.lock");
                         QFile::rename(lock, p + QStringLiteral("/lock"));
                         return QFile::link(p + QStringLiteral("/lock"), lock) ? dead : QString();
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScratchFolder, AFolderInUseIsNotSweptByAnother) {
    QTemporaryDir parent;
    const ScratchFolder inUse(kName, kNames, parent.path());
    writeFile(inUse.filePath(QStringLiteral("line.wav")), "sound");
    const ScratchFolder next(kName, kNames, parent.path());
    EXPECT_TRUE(next.isValid());
    EXPECT_NE(next.path(), inUse.path());
    EXPECT_EQ(readFile(inUse.filePath(QStringLiteral("line.wav"))), QByteArray("sound"));
    EXPECT_TRUE(inUse.isValid());
}

TEST(ScratchFolder, ALeftoverOfAnEndedOwnerIsSweptAwayByTheNextFolder) {
    QTemporaryDir parent;
    const QString dead = leftBehind(parent.path());
    ASSERT_FALSE(dead.isEmpty());
    writeFile(parent.filePath(QStringLiteral("beside")), "kept");
    const ScratchFolder next(kName, kNames, parent.path());
    EXPECT_TRUE(next.isValid());
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("beside"), QFileInfo(next.path()).fileName()}));
}

// A leftover that holds a file of someone else's loses only the owner's files and its lock:
// the folder and that file stay.
TEST(ScratchFolder, ALeftoverWithAForeignFileKeepsThatFile) {
    QTemporaryDir parent;
    const QString dead = leftBehind(parent.path());
    ASSERT_FALSE(dead.isEmpty());
    writeFile(dead + QStringLiteral("/notes.txt"), "mine");
    EXPECT_TRUE(ScratchFolder::sweep(parent.path(), kName, kNames).isEmpty());
    EXPECT_EQ(QDir(dead).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("notes.txt")});
}

// Run as root, a leftover of another user is that user's.
TEST(ScratchFolder, ALeftoverOfAnotherUserIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir parent;
    const QString dead = leftBehind(parent.path());
    ASSERT_FALSE(dead.isEmpty());
    ASSERT_EQ(::chown(QFile::encodeName(dead).constData(), 65534, 65534), 0);
    EXPECT_TRUE(ScratchFolder::sweep(parent.path(), kName, kNames).isEmpty());
    EXPECT_TRUE(QFile::exists(dead + QStringLiteral("/line.wav")));
}

}  // namespace
