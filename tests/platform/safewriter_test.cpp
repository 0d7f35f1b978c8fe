// The safe write every file of the program's own goes through: the settings, the board's view,
// the voice.
#include "platform/safewriter.h"

#include "platform/apperror.h"
#include "support/smallfilesystem.h"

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
#include <iostream>

namespace {

void makeFifo(const QString& file) {
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
}

// A pipe that nobody opened: a writer that does not wait finds no reader.
bool isUnopenedFifo(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    // lstat does not follow links, so a link to a pipe answers false, as does a regular file that
    // has taken the pipe's place.
    if (lstat(name.constData(), &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
    const int writer = open(name.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    // errno is still the one from open: close runs only when writer is not negative, and then the
    // first condition is already false.
    return writer < 0 && errno == ENXIO;
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and its own
// writer.
class SafeWrite : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    static void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray onDisk(const QString& file) {
        QFile f(file);
        // The marker tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Hidden is needed to see names that begin with a dot, and System to see pipes and links to
    // nothing; without them a leftover could go unnoticed. The list is sorted by name, so it can
    // be compared as a whole.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    // Gives 0 when f returns normally. An exception of another type is not caught and fails the
    // test.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir dir;
    SafeWriter writer;
};

TEST_F(SafeWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
    // Longer than the new content on purpose: writing 3 bytes over the 500 without cutting the
    // file would leave 497 of the old ones.
    put(path("FB24.view"), QByteArray(500, 'o'));
    // A bystander in the same folder, which the writer must neither open nor clear away.
    makeFifo(path("pipe"));
    writer.replace(path("FB24.view"), "new");
    EXPECT_EQ(onDisk(path("FB24.view")), "new");
    EXPECT_EQ(entries(dir.path()), (QStringList{"FB24.view", "pipe"}));
    EXPECT_TRUE(isUnopenedFifo(path("pipe")));
}

// A file kept through a link stays a link; its target is what is replaced, the temporary file
// beside the target.
TEST_F(SafeWrite, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("kept/deeper"));
    put(path("kept/deeper/real.view"), "old");
    makeFifo(path("kept/deeper/pipe"));
    // Relative links, one through another.
    ASSERT_EQ(symlink("deeper/real.view", QFile::encodeName(path("kept/hop")).constData()), 0);
    // A relative link counts from the folder it stands in. FB24.view leads to kept/hop, whose
    // "deeper/real.view" therefore means kept/deeper/real.view; taken from the top folder it would
    // name nothing.
    ASSERT_EQ(symlink("kept/hop", QFile::encodeName(path("FB24.view")).constData()), 0);
    EXPECT_EQ(SafeWriter::target(path("FB24.view")), path("kept/deeper/real.view"));
    writer.replace(path("FB24.view"), "new");
    // symLinkTarget follows a single step and gives an absolute path, so each link of the chain is
    // checked by itself.
    EXPECT_EQ(QFileInfo(path("FB24.view")).symLinkTarget(), path("kept/hop"));
    EXPECT_EQ(QFileInfo(path("kept/hop")).symLinkTarget(), path("kept/deeper/real.view"));
    EXPECT_EQ(onDisk(path("kept/deeper/real.view")), "new");
    // Both folders are listed, since a temporary file might be left beside the target or beside
    // the first link.
    EXPECT_EQ(entries(path("kept/deeper")), (QStringList{"pipe", "real.view"}));
    EXPECT_EQ(entries(dir.path()), (QStringList{"FB24.view", "kept"}));
    EXPECT_TRUE(isUnopenedFifo(path("kept/deeper/pipe")));
}

TEST_F(SafeWrite, ALinkToNothingMakesTheFileItNames) {
    // The target does not exist beforehand; replace has to create it beside the link and keep the
    // link.
    ASSERT_EQ(symlink("elsewhere.voice", QFile::encodeName(path("FB24.voice")).constData()), 0);
    writer.replace(path("FB24.voice"), "new");
    EXPECT_TRUE(QFileInfo(path("FB24.voice")).isSymLink());
    EXPECT_EQ(onDisk(path("elsewhere.voice")), "new");
}

struct NotAFile {
    const char* label;
    std::function<void(const QString& dir)> make;  // what stands at dir/FB24.view
    // Tells after the refusal whether the thing that make built is still there.
    std::function<bool(const QString& dir)> kept;
};
void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.label; }

// SafeWrite already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NotFiles : public SafeWrite, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotFiles, AreRefusedUnopenedAndKept) {
    GetParam().make(dir.path());
    // Taken after make, so that the extra entries of a row, such as the pipe behind a link, are
    // part of what must stay.
    const QStringList before = entries(dir.path());
    EXPECT_EQ(errorOf([&] { writer.replace(path("FB24.view"), "new"); }), 75);
    EXPECT_TRUE(GetParam().kept(dir.path()));
    EXPECT_EQ(entries(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotFiles,
    ::testing::Values(
        NotAFile{"a_pipe", [](const QString& d) { makeFifo(d + "/FB24.view"); },
                 [](const QString& d) { return isUnopenedFifo(d + "/FB24.view"); }},
        NotAFile{"a_link_to_a_pipe",
                 [](const QString& d) {
                     makeFifo(d + "/pipe");
                     ASSERT_TRUE(QFile::link(d + "/pipe", d + "/FB24.view"));
                 },
                 [](const QString& d) {
                     return isUnopenedFifo(d + "/pipe") &&
                            QFileInfo(d + "/FB24.view").symLinkTarget() == d + "/pipe";
                 }},
        NotAFile{"a_folder", [](const QString& d) { ASSERT_TRUE(QDir(d).mkdir("FB24.view")); },
                 [](const QString& d) { return QFileInfo(d + "/FB24.view").isDir(); }},
        NotAFile{"a_link_loop",
                 [](const QString& d) {
                     ASSERT_TRUE(QFile::link(d + "/other", d + "/FB24.view"));
                     ASSERT_TRUE(QFile::link(d + "/FB24.view", d + "/other"));
                 },
                 [](const QString& d) { return QFileInfo(d + "/FB24.view").isSymLink(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Writes the first half, then fails, as a full disk does: tests may run as root, where no
// file permission stops a write.
class HalfWriter final : public SafeWriter {
protected:
    // Half of the bytes really go out before false reports the failure, so replace has a partly
    // written file to get rid of: 10000 of the 20000 used below.
    bool writeContent(QIODevice& file, const QByteArray& content) override {
        file.write(content.left(content.size() / 2));
        return false;
    }
};

// A full file system where the test may mount a small one (as root), otherwise the same
// failure through the writer's seam.
TEST_F(SafeWrite, AFullFileSystemKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // Made before the old file is put, because mounting on a folder hides what it held. As a local
    // it is also destroyed before the fixture's dir.
    const SmallFileSystem fileSystem(dir.path(), 64);
    put(path("FB24.view"), "scale=200\n");
    HalfWriter halfWriter;
    SafeWriter* used = &writer;
    if (fileSystem.mounted()) {
        // Filled only now, when the old content is already stored, so that just the new write runs
        // out of room.
        ASSERT_TRUE(fileSystem.fill("filler"));
    } else {
        std::cout << "[   NOTE   ] no small file system here (" << fileSystem.why().toStdString()
                  << "): the write fails through the writer's seam\n";
        used = &halfWriter;
    }
    // Either way of failing has to come out as the same error, 57.
    EXPECT_EQ(errorOf([&] { used->replace(path("FB24.view"), QByteArray(20000, 'n')); }), 57);
    EXPECT_EQ(onDisk(path("FB24.view")), "scale=200\n");
    QStringList left = entries(dir.path());
    // The filler exists only on the mounted file system; removeOne does nothing when it is absent,
    // so one expectation serves both cases.
    left.removeOne("filler");
    EXPECT_EQ(left, QStringList{"FB24.view"});
}

}  // namespace
