/*
 * Checks how a path is classified by checkFile and which AppError requireRegularFile raises for
 * it. Each Found row builds one thing at a fixed name in a fresh temporary folder, and the same
 * path then goes to both functions, so the class, the error number and its text are held together.
 * A separate test tries a named pipe as a writer afterwards, to see that no reader was left on it.
 */
#include "platform/regularfile.h"

#include "platform/apperror.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <ostream>

namespace {

struct Found {
    const char* name;
    // Puts the thing to be checked at path; dir is there for rows that need a second entry beside
    // it, such as the target of a link.
    std::function<void(const QDir& dir, const QString& path)> make;
    FileCheck check;
    int error;  // what requireRegularFile raises; 0 for none
    QString description;
};
void PrintTo(const Found& c, std::ostream* os) { *os << c.name; }

// A failed ASSERT leaves only this helper; the calling test records the failure but goes on.
void makeFile(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("data");
}
void makeFifo(const QString& path) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Shared by the rows with number 75. The two link loops append a remark to it, so there the text,
// not the number, tells the cause.
const QString kAccess = QStringLiteral("パス/ファイル アクセス エラーです。");

class FileChecks : public ::testing::TestWithParam<Found> {};

TEST_P(FileChecks, TellWhatAPathNamesWithoutOpeningIt) {
    QTemporaryDir dir;
    // The folder row makes its directory under this same name, written out again there, so the two
    // must change together.
    const QString path = dir.filePath(QStringLiteral("9.hy3"));
    GetParam().make(QDir(dir.path()), path);
    EXPECT_EQ(checkFile(path), GetParam().check);
    // When nothing is thrown these stay 0 and empty, which is what the rows for regular files
    // expect.
    int error = 0;
    QString description;
    try {
        requireRegularFile(path);
    } catch (const AppError& e) {
        error = e.number();
        description = e.description();
    }
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(description, GetParam().description);
}

// Links are judged by where they lead: one to a regular file is Regular, one to a pipe NotRegular.
INSTANTIATE_TEST_SUITE_P(
    Table, FileChecks,
    ::testing::Values(
        Found{"regular",
              [](const QDir&, const QString& p) { makeFile(p); },
              FileCheck::Regular,
              0,
              {}},
        Found{"link_to_regular",
              [](const QDir& d, const QString& p) {
                  makeFile(d.filePath("real"));
                  ASSERT_TRUE(QFile::link(d.filePath("real"), p));
              },
              FileCheck::Regular,
              0,
              {}},
        Found{"missing", [](const QDir&, const QString&) {}, FileCheck::Missing, 53,
              QStringLiteral("ファイルが見つかりません。")},
        Found{"link_to_nothing",
              [](const QDir& d, const QString& p) {
                  // "gone" is never made, so the link exists but leads nowhere, and that counts as
                  // Missing with 53, the same as no entry at all.
                  ASSERT_TRUE(QFile::link(d.filePath("gone"), p));
              },
              FileCheck::Missing, 53, QStringLiteral("ファイルが見つかりません。")},
        Found{"folder", [](const QDir& d, const QString&) { ASSERT_TRUE(d.mkdir("9.hy3")); },
              FileCheck::NotRegular, 75, kAccess},
        Found{"fifo", [](const QDir&, const QString& p) { makeFifo(p); }, FileCheck::NotRegular, 75,
              kAccess},
        Found{"link_to_fifo",
              [](const QDir& d, const QString& p) {
                  makeFifo(d.filePath("pipe"));
                  ASSERT_TRUE(QFile::link(d.filePath("pipe"), p));
              },
              FileCheck::NotRegular, 75, kAccess},
        Found{"device",
              [](const QDir&, const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
              FileCheck::NotRegular, 75, kAccess},
        Found{"link_loop",
              [](const QDir& d, const QString& p) {
                  // A link may name a target that does not exist yet, so the first dangles until
                  // the second closes the circle: 9.hy3 to other and back.
                  ASSERT_TRUE(QFile::link(d.filePath("other"), p));
                  ASSERT_TRUE(QFile::link(p, d.filePath("other")));
              },
              FileCheck::LinkLoop, 75, kAccess + QStringLiteral("（リンクが循環しています）")},
        Found{"link_to_itself",
              [](const QDir&, const QString& p) { ASSERT_TRUE(QFile::link(p, p)); },
              FileCheck::LinkLoop, 75, kAccess + QStringLiteral("（リンクが循環しています）")}),
    [](const auto& info) { return std::string(info.param.name); });

// The check never opens: a pipe looked at has still had no reader, so a writer that does not
// wait is turned away (ENXIO), and nothing hangs.
TEST(FileCheck, APipeIsNeverOpened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB24.in4"));
    makeFifo(path);
    EXPECT_THROW(requireRegularFile(path), AppError);
    const int writer = open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    // Saved at once, because close and the expectations that follow may change errno.
    const int why = errno;
    // Reached with a valid descriptor only if something had the pipe open for reading.
    if (writer >= 0) close(writer);
    EXPECT_EQ(writer, -1);
    EXPECT_EQ(why, ENXIO);
}

}  // namespace
