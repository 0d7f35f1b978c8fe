// What a tool's output does to what stands at its path: a regular file is replaced whole, a
// device or pipe is written into and stays what it was, a folder is refused, a link stays a
// link; a FIFO beside the output survives every case, and no temporary file is left.
#include "common/tooloutput.h"

#include "support/smallfilesystem.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <thread>

namespace {

// The two texts differ in length as well as in wording (12 bytes against 33), so leftovers of one
// inside the other would show in a comparison.
const QByteArray kOld = "old content\n";
const QByteArray kNew = "new content, longer than the old\n";

// Returns a marker when the file cannot be opened, so a missing file shows up as a mismatch in the
// caller's EXPECT_EQ. The marker equals neither kOld nor kNew, and an empty file still reads as an
// empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The ASSERT macros return from this helper only. The calling test is marked as failed but runs
// on, so later failures in the same test may just follow from this one. The file is closed, and
// its buffer flushed, when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// mkfifo refuses a path that already exists, so each FIFO needs a name nothing else in the scene
// has taken.
void makeFifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// A failed call gives a mode of 0, for which every S_IS... test is false: a missing path thus
// reads as "not a link, not a file" and needs no error handling in the callers. With followLinks
// false it is lstat that answers, describing a link itself instead of what it leads to. The word
// struct has to stay in the return type, as the function stat hides the type of the same name.
struct stat statOf(const QString& path, bool followLinks = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        info.st_mode = 0;
    return info;
}

// The test's folder: out is the output's path; elsewhere/ holds links' targets; beside is a
// FIFO next to the output that no writer may touch.
struct Scene {
    // Removes the folder with everything in it when the scene goes out of scope.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString out() const { return path(QStringLiteral("out.hy3")); }
    QString elsewhere(const QString& name) const {
        return path(QStringLiteral("elsewhere/") + name);
    }
};

// Reads a FIFO whole in a thread of its own, as the reader at the other end of a pipe does.
class FifoReader {
public:
    // Opening a FIFO for reading blocks until a writer opens it, so this has to happen off the
    // test's thread. The name is captured by value because path may be gone by the time the thread
    // runs; this is captured too, so the object must stay where it was built. The read loop ends
    // when read returns 0, which is once the last writer has closed its end.
    explicit FifoReader(const QString& path)
        : m_thread([this, name = QFile::encodeName(path)] {
              const int fd = ::open(name.constData(), O_RDONLY);
              if (fd < 0) return;
              char block[4096];
              ssize_t n;
              while ((n = ::read(fd, block, sizeof block)) > 0) m_read.append(block, n);
              ::close(fd);
          }) {}
    // Waits for the end of the stream, so it returns only after a writer has opened and closed the
    // FIFO. The join also makes m_read readable here without a lock. Call it exactly once: a
    // second join throws, and destroying a thread that was never joined ends the program.
    QByteArray finish() {
        m_thread.join();
        return m_read;
    }

private:
    // Must be declared before m_thread: members are built in this order, and the thread may append
    // here as soon as it starts.
    QByteArray m_read;
    std::thread m_thread;
};

// Chooses which checks run on the row's where: content in a regular file, bytes received through a
// FIFO, or none.
enum class Lands { InFile, InFifo, Nowhere };

struct OutputCase {
    const char* name;
    // Runs once elsewhere/ and both beside FIFOs exist, so a row can put link targets in
    // elsewhere/ straight away.
    std::function<void(const Scene&)> make;  // what stands at out before the write
    QString failure;                         // "OUT" stands for the output's path; empty: none
    Lands lands;
    QString where;  // the file or FIFO the content lands in, relative to the folder
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class Outputs : public ::testing::TestWithParam<OutputCase> {};

// Each row builds its scene, lists the folder, writes kNew once through writeWhole and then
// compares: the message, where the bytes went, the kind of each entry and the listing afterwards.
TEST_P(Outputs, TreatWhatStandsThereByItsKind) {
    Scene scene;
    ASSERT_TRUE(QDir(scene.dir.path()).mkdir(QStringLiteral("elsewhere")));
    makeFifo(scene.path(QStringLiteral("beside")));
    makeFifo(scene.elsewhere(QStringLiteral("beside")));
    GetParam().make(scene);
    // Listed after make, so whatever the row put there counts as already present. QDir::System is
    // needed for FIFOs and dangling links to be listed, QDir::Hidden for names with a leading dot.
    // Both listings use the same filters and the default order by name, so they can be compared
    // directly.
    const QStringList before =
        QDir(scene.dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // Taken with lstat, so dangling links and loops count as links too.
    const bool linkBefore = S_ISLNK(statOf(scene.out(), false).st_mode);
    const QString where = scene.path(GetParam().where);

    std::unique_ptr<FifoReader> reader;
    // The reader has to be started before the write, since a blocking open of a FIFO for writing
    // waits until somebody reads. It is built only for FIFO rows: with no writer to come, finish()
    // would wait for good.
    if (GetParam().lands == Lands::InFifo) reader = std::make_unique<FifoReader>(where);
    QString failure;
    const bool written = ToolOutput::writeWhole(scene.out(), kNew, failure);
    const QByteArray received = reader ? reader->finish() : QByteArray();

    // The replacement works on a copy, as the row is const and the path differs with every scene:
    // "OUT: it is a folder" becomes the real path followed by ": it is a folder". Rows without a
    // failure expect the string to stay empty.
    EXPECT_EQ(failure, QString(GetParam().failure).replace(QStringLiteral("OUT"), scene.out()));
    EXPECT_EQ(written, GetParam().failure.isEmpty());
    switch (GetParam().lands) {
    case Lands::InFile:
        EXPECT_EQ(readFile(where), kNew);
        // Looked at without following links, so a target that had been turned into a link would
        // fail here.
        EXPECT_TRUE(S_ISREG(statOf(where, false).st_mode));
        break;
    case Lands::InFifo:
        EXPECT_EQ(received, kNew);
        EXPECT_TRUE(S_ISFIFO(statOf(where, false).st_mode));
        break;
    case Lands::Nowhere: break;
    }
    EXPECT_EQ(S_ISLNK(statOf(scene.out(), false).st_mode), linkBefore);
    EXPECT_TRUE(S_ISFIFO(statOf(scene.path(QStringLiteral("beside")), false).st_mode));
    EXPECT_TRUE(S_ISFIFO(statOf(scene.elsewhere(QStringLiteral("beside")), false).st_mode));
    // Nothing new but the file written, no temporary file left in either folder.
    QStringList after =
        QDir(scene.dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // Where nothing stood at out, the new file is the one addition allowed, and it is taken off
    // before the comparison. In the other rows it was listed before and must still be there.
    if (!before.contains(QStringLiteral("out.hy3"))) after.removeOne(QStringLiteral("out.hy3"));
    EXPECT_EQ(after, before);
    // This folder may rightly gain a file, as new.hy3 does in a_link_to_nothing_yet, so its names
    // are searched for the temporary marker instead of being compared with an earlier listing.
    for (const QString& name : QDir(scene.path(QStringLiteral("elsewhere"))).entryList())
        EXPECT_FALSE(name.contains(QStringLiteral(".writing-"))) << name.toStdString();
}

// The target's text is stored as given and need not exist yet, which is what the dangling and
// looping rows depend on.
void link(const QString& target, const QString& at) { ASSERT_TRUE(QFile::link(target, at)); }

// Rows differ in what make puts at out and in where the content must end up. /dev/null swallows
// the bytes, so that row succeeds yet lands nowhere; /dev/full can be opened but fails every write
// with ENOSPC, hence its message. The last argument turns each row's name into the test's name, so
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Outputs,
    ::testing::Values(
        OutputCase{"nothing_there", [](const Scene&) {}, {}, Lands::InFile, "out.hy3"},
        OutputCase{"a_regular_file",
                   [](const Scene& s) { writeFile(s.out(), kOld); },
                   {},
                   Lands::InFile,
                   "out.hy3"},
        OutputCase{"a_link_to_a_file_elsewhere",
                   [](const Scene& s) {
                       writeFile(s.elsewhere("target.hy3"), kOld);
                       link(s.elsewhere("target.hy3"), s.out());
                   },
                   {},
                   Lands::InFile,
                   "elsewhere/target.hy3"},
        OutputCase{"a_relative_link_through_a_link",
                   [](const Scene& s) {
                       writeFile(s.elsewhere("target.hy3"), kOld);
                       // A relative link is resolved from the folder that holds it: "target.hy3"
                       // means elsewhere/target.hy3 here, while the next link starts from the
                       // scene's folder. The path is out, then elsewhere/hop.hy3, then
                       // elsewhere/target.hy3; resolving the second step against out's own folder
                       // would miss the file.
                       link("target.hy3", s.elsewhere("hop.hy3"));
                       link("elsewhere/hop.hy3", s.out());
                   },
                   {},
                   Lands::InFile,
                   "elsewhere/target.hy3"},
        OutputCase{"a_link_to_nothing_yet",
                   [](const Scene& s) { link(s.elsewhere("new.hy3"), s.out()); },
                   {},
                   Lands::InFile,
                   "elsewhere/new.hy3"},
        OutputCase{
            "a_fifo", [](const Scene& s) { makeFifo(s.out()); }, {}, Lands::InFifo, "out.hy3"},
        OutputCase{"a_link_to_a_fifo",
                   [](const Scene& s) {
                       makeFifo(s.elsewhere("pipe"));
                       link(s.elsewhere("pipe"), s.out());
                   },
                   {},
                   Lands::InFifo,
                   "elsewhere/pipe"},
        OutputCase{"a_folder",
                   [](const Scene& s) { ASSERT_TRUE(QDir().mkdir(s.out())); },
                   "OUT: it is a folder",
                   Lands::Nowhere,
                   {}},
        OutputCase{"a_link_to_a_folder",
                   [](const Scene& s) { link(s.path("elsewhere"), s.out()); },
                   "OUT: it is a folder",
                   Lands::Nowhere,
                   {}},
        OutputCase{"a_link_loop",
                   [](const Scene& s) {
                       // The first link dangles until the second one closes the circle, so
                       // following either never reaches a file.
                       link(s.path("loop"), s.out());
                       link(s.out(), s.path("loop"));
                   },
                   "OUT: its links lead round in a loop",
                   Lands::Nowhere,
                   {}},
        OutputCase{"a_link_to_the_null_device",
                   [](const Scene& s) { link("/dev/null", s.out()); },
                   {},
                   Lands::Nowhere,
                   {}},
        OutputCase{"a_link_to_a_full_device",
                   [](const Scene& s) { link("/dev/full", s.out()); },
                   "OUT: cannot write it: No space left on device",
                   Lands::Nowhere,
                   {}},
        OutputCase{"in_a_folder_that_does_not_exist",
                   [](const Scene& s) { link(s.path("none/out.hy3"), s.out()); },
                   "OUT: cannot write it: No such file or directory",
                   Lands::Nowhere,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The devices themselves: written into, and still the same devices afterwards.
TEST(ToolOutput, DevicesAreWrittenIntoAndStayDevices) {
    for (const char* device : {"/dev/null", "/dev/full"}) {
        const struct stat before = statOf(QString::fromLatin1(device), false);
        ASSERT_TRUE(S_ISCHR(before.st_mode)) << device;
        QString failure;
        const bool written = ToolOutput::writeWhole(QString::fromLatin1(device), kNew, failure);
        // Only /dev/null takes the bytes; /dev/full has to report failure, yet must survive the
        // attempt just the same.
        EXPECT_EQ(written, qstrcmp(device, "/dev/null") == 0) << device;
        const struct stat after = statOf(QString::fromLatin1(device), false);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << device;
        // st_rdev tells which device the node stands for, st_ino which node it is. A node made
        // anew for the same device would keep the first and normally change the second.
        EXPECT_EQ(after.st_rdev, before.st_rdev) << device;
        EXPECT_EQ(after.st_ino, before.st_ino) << device;
    }
}

// "-" writes into whatever standard output is, here a file the test holds open: the same
// file afterwards, not one renamed over it.
TEST(ToolOutput, DashIsStandardOutputWrittenIntoWhereItIs) {
    QTemporaryDir dir;
    const QString caught = dir.filePath(QStringLiteral("stdout"));
    const int fd = ::open(QFile::encodeName(caught).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Noted before the write: a file renamed over this one would have the right content but
    // another inode.
    const ino_t inode = statOf(caught).st_ino;
    // Keeps the real standard output while the file takes its place. It is put back before the
    // first expectation, because GoogleTest prints to standard output and its messages would
    // otherwise end up in the file being checked.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    QString failure;
    const bool written = ToolOutput::writeWhole(QStringLiteral("-"), kNew, failure);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(fd);
    EXPECT_TRUE(written) << failure.toStdString();
    EXPECT_EQ(readFile(caught), kNew);
    EXPECT_EQ(statOf(caught).st_ino, inode);
}

TEST(ToolOutput, AReplacedFileKeepsItsAccessRightsAndANewOneTakesTheUmasks) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.hy3"));
    writeFile(kept, kOld);
    // 0640 is neither the 0600 that mkstemp gives a temporary file nor the 0644 usual under a
    // umask of 022, so it can hardly come about without being carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    QString failure;
    ASSERT_TRUE(ToolOutput::writeWhole(kept, kNew, failure)) << failure.toStdString();
    // The mask drops the file type bits and keeps permissions, set-id and sticky bits.
    EXPECT_EQ(statOf(kept).st_mode & 07777, 0640u);

    // A new file starts from 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
    // the whole process, so it is restored before the ASSERT below, which could leave the test
    // early.
    const mode_t umask = ::umask(027);
    const QString made = dir.filePath(QStringLiteral("new.hy3"));
    const bool written = ToolOutput::writeWhole(made, kNew, failure);
    ::umask(umask);
    ASSERT_TRUE(written) << failure.toStdString();
    EXPECT_EQ(statOf(made).st_mode & 07777, 0640u);
}

// An output given up before its commit leaves the old file as it was, and nothing beside it.
TEST(ToolOutput, AnOutputNotCommittedLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.hy3"));
    writeFile(path, kOld);
    {
        // The inner block ends the object's life without a commit(), so its destructor has run
        // before the folder is looked at.
        ToolOutput out(path);
        ASSERT_TRUE(out.isOpen());
        EXPECT_EQ(out.write(kNew), kNew.size());
    }
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.hy3")});
}

TEST(ToolOutput, AFullFileSystemFailsTheWriteAndKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("full")));
    // Declared after dir and so destroyed before it: the file system goes first, then the folder
    // it was mounted on.
    const SmallFileSystem fileSystem(dir.filePath(QStringLiteral("full")), 64);
    if (!fileSystem.mounted())
        GTEST_SKIP() << "no small file system here: " << fileSystem.why().toStdString();
    const QString path = dir.filePath(QStringLiteral("full/out.hy3"));
    // The old file and the FIFO have to be made before fill() takes the remaining room.
    writeFile(path, kOld);
    makeFifo(dir.filePath(QStringLiteral("full/beside")));
    ASSERT_TRUE(fileSystem.fill(QStringLiteral("filler")));
    QString failure;
    EXPECT_FALSE(ToolOutput::writeWhole(path, QByteArray(64 * 1024, 'x'), failure));
    EXPECT_EQ(failure, path + QStringLiteral(": cannot write it: No space left on device"));
    EXPECT_EQ(readFile(path), kOld);
    // The expected names stand in the listing's sorted order. The parentheses round the list are
    // needed, since the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("full")))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("beside"), QStringLiteral("filler"),
                           QStringLiteral("out.hy3")}));
}

// Japanese tools say the same in Japanese; standard output is named as such.
TEST(ToolOutput, NamesItsOutputInTheToolsLanguage) {
    QTemporaryDir dir;
    // A folder is refused on construction, whereas /dev/full below opens and fails only at the
    // write.
    ToolOutput folder(dir.path(), ToolLanguage::Japanese);
    EXPECT_FALSE(folder.isOpen());
    EXPECT_EQ(folder.failure(), dir.path() + QStringLiteral(": フォルダーです"));
    ToolOutput full(QStringLiteral("/dev/full"), ToolLanguage::Japanese);
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(full.write("x"), -1);
    // A commit after a failed write must fail as well and leave the message of that write in
    // failure().
    EXPECT_FALSE(full.commit());
    EXPECT_EQ(full.failure(),
              QStringLiteral("/dev/full: 書き込めません（No space left on device）"));
    EXPECT_EQ(ToolOutput(QStringLiteral("-")).name(), QStringLiteral("standard output"));
    EXPECT_EQ(ToolOutput(QStringLiteral("-"), ToolLanguage::Japanese).name(),
              QStringLiteral("標準出力"));
}

}  // namespace
