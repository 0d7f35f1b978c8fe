/*
 * Checks the small text file that keeps a board's zoom, full-screen state, monitor name and
 * four-digit flag. Views go through encode and parse and must come back equal, while text that
 * breaks a rule must be refused as a whole. On top of that, load turns a missing or refused file
 * into the default view, so its callers get a usable BoardView either way.
 */
#include "board/boardview.h"

#include "platform/safewriter.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(BoardView, WrittenViewReadsBack) {
    const BoardView views[] = {
        {},
        {150, false, {}, true},
        {400, true, QStringLiteral("HDMI-1"), false},
        {300, true, QStringLiteral("モニター 2"), true},
        // Found by fuzz_view: "%1" in the name was filled with the four-digit flag.
        {150, true, QStringLiteral("HDMI%1"), true},
    };
    // The ASSERT ends the test before an empty optional would be dereferenced.
    for (const BoardView& v : views) {
        const std::optional<BoardView> back = boardview::parse(boardview::encode(v));
        ASSERT_TRUE(back.has_value()) << boardview::encode(v).constData();
        EXPECT_EQ(*back, v);
    }
    // Pins the exact bytes. The round trip above would still pass if encode and parse changed
    // together, yet files already saved would then be refused.
    EXPECT_EQ(boardview::encode({200, true, QStringLiteral("DP-1"), true}),
              QByteArray("scale=200\nfullscreen=1\nmonitor=DP-1\nfourdigits=1\n"));
}

TEST(BoardView, DamagedContentIsRefusedWhole) {
    // The entries break different rules: a missing, repeated or unknown key, a scale that is no
    // step or carries a sign or space, a flag other than 0 or 1, a line without its equals sign.
    const char* damaged[] = {
        "",
        "scale=150\n",
        "scale=125\nfullscreen=0\nmonitor=\nfourdigits=0\n",
        "scale=+150\nfullscreen=0\nmonitor=\nfourdigits=0\n",
        "scale=150 \nfullscreen=0\nmonitor=\nfourdigits=0\n",
        "scale=150\nfullscreen=2\nmonitor=\nfourdigits=0\n",
        "scale=150\nfullscreen=0\nmonitor=\nfourdigits=yes\n",
        "scale=150\nscale=200\nfullscreen=0\nmonitor=\nfourdigits=0\n",
        "scale=150\nfullscreen=0\nmonitor=\nfourdigits=0\ncolour=1\n",
        "scale=150\nfullscreen=0\nmonitor\nfourdigits=0\n",
        "\xff\xfe=1\nscale=150\nfullscreen=0\nmonitor=\nfourdigits=0\n",
        // A line end inside a value would not be written back as it was read.
        "scale=150\nfullscreen=0\nmonitor=DP\r-1\nfourdigits=0\n",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(boardview::parse(QByteArray(text)).has_value()) << text;
    EXPECT_FALSE(boardview::parse(QByteArray(5000, 'a')).has_value());
    // Windows line ends are still the file.
    EXPECT_TRUE(
        boardview::parse("scale=150\r\nfullscreen=0\r\nmonitor=\r\nfourdigits=1\r\n").has_value());
}

TEST(BoardView, ADamagedOrMissingFileGivesOneHundredPercentAndThreeDigits) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB24.view"));
    // Nothing has been saved yet, so this is the missing file.
    EXPECT_EQ(boardview::load(path), BoardView{});
    SafeWriter writer;
    boardview::save(path, {300, false, {}, true}, writer);
    EXPECT_EQ(boardview::load(path), (BoardView{300, false, {}, true}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off in the middle of a key. The scale line is complete and valid, but 300 must not be
    // taken from it: the view falls back to 100 as a whole.
    file.write("scale=300\nfullscreen=0\nmoni");
    file.close();
    const BoardView shown = boardview::load(path);
    EXPECT_EQ(shown.scalePercent, 100);
    EXPECT_FALSE(shown.fourDigits);
    EXPECT_FALSE(shown.fullScreen);
}

TEST(BoardView, LivesBesideTheSettingsFileUnderItsBaseName) {
    EXPECT_EQ(boardview::viewPathFor(QStringLiteral("/home/u/.config/FB24/FB24.in4")),
              QStringLiteral("/home/u/.config/FB24/FB24.view"));
    // The ending alone is replaced, so settings files with different base names in one folder keep
    // separate views.
    EXPECT_EQ(boardview::viewPathFor(QStringLiteral("/opt/fb/FB24-2.in4")),
              QStringLiteral("/opt/fb/FB24-2.view"));
}

}  // namespace
