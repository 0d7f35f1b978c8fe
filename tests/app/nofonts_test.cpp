// With no fonts installed every caption was a box (□) and nothing said why. The program, run
// where fontconfig finds no font at all, names the missing packages once on standard error
// and once in a box.
#include "support/childprogram.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(NoFonts, TheMissingPackagesAreSaidOnceOnStandardErrorAndInABox) {
    QTemporaryDir dir;
    const QString config = dir.filePath("fonts.conf");
    {
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                           "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                .arg(dir.filePath("no-fonts"), dir.filePath("font-cache"))
                .toUtf8());
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("no-fonts"));
    ChildProgram child(dir, FB24_PROGRAM_CHILD,
                       {QFile::encodeName(dir.filePath("FB24.in4")),
                        QFile::encodeName(dir.filePath("ready")), "--quit-event"},
                       {{"FONTCONFIG_FILE", QFile::encodeName(config)}});
    ASSERT_TRUE(child.started());
    const std::optional<int> status = child.ended();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(describeStatus(*status), "exit 0") << child.err().constData();
    const QByteArray line =
        "program-child: 表示に使う日本語のフォントがありません。"
        "次のパッケージを入れてください: fonts-ipafont-gothic fonts-ipafont-mincho\n";
    EXPECT_EQ(child.err().count(line), 1) << child.err().constData();
    const QByteArray box =
        "box: 表示に使う日本語のフォントがありません。次のパッケージを入れて"
        "ください。\\r\\nfonts-ipafont-gothic\\r\\nfonts-ipafont-mincho\\r\\n"
        "(sudo apt install fonts-ipafont-gothic fonts-ipafont-mincho)\n";
    EXPECT_EQ(child.out(), box);
}

}  // namespace
