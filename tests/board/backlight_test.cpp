#include "board/backlight.h"

#include "board/form1.h"
#include "platform/apperror.h"
#include "platform/units.h"
#include "support/boardcontrols.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

namespace {

class Backlight : public ::testing::Test {
protected:
    void SetUp() override {
        board.setBuiltInFace(1, board.builtInFace(0));
        board.setBuiltInFace(2, board.builtInFace(0));
    }
    QString picture(const char* name, QSize size, QColor color, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QRgb labelColor(int i) const {
        return controls(board).lblSeiriNum[size_t(i)]->palette().color(QPalette::WindowText).rgb();
    }

    QTemporaryDir dir;
    ScopedDialogs dialogs;
    Form1 board;
    BacklightSettings settings;
};

TEST_F(Backlight, AutoIgnoresUserPictures) {
    settings.userPicture = {true, true, true};
    settings.picturePath[0] = picture("red.bmp", {100, 100}, Qt::red, "BMP");
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(board.picture(), board.builtInFace(0));
}

TEST_F(Backlight, IndividualModesDecideEachOnItsOwn) {
    settings.panelIndividual = true;
    settings.userPicture = {true, false, false};
    settings.picturePath[0] = picture("red.bmp", {800, 300}, Qt::red, "BMP");
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(board.picture().size(), QSize(800, 300));
    board.ApplyBacklight(1, settings);
    EXPECT_EQ(board.picture(), board.builtInFace(1));
}

TEST_F(Backlight, PicturesAreDrawnAtTheTopLeftUnstretched) {
    settings.panelIndividual = true;
    settings.userPicture = {true, true, false};
    settings.picturePath[0] = picture("big.jpg", {800, 300}, Qt::blue, "JPG");
    settings.picturePath[1] = picture("small.bmp", {300, 200}, Qt::red, "BMP");
    board.ApplyBacklight(0, settings);
    const QImage big = board.grab().toImage();
    EXPECT_GT(qBlue(big.pixel(517, 239)), 245);  // JPEG: nearly pure blue
    board.ApplyBacklight(1, settings);
    const QImage small = board.grab().toImage();
    // Points clear of the cells and labels.
    EXPECT_EQ(small.pixel(110, 199), QColor(Qt::red).rgb());
    EXPECT_EQ(small.pixel(400, 232), board.palette().window().color().rgb());
}

TEST_F(Backlight, MissingOrEmptyUserPictureKeepsThePicture) {
    settings.panelIndividual = true;
    settings.userPicture = {true, true, true};
    settings.picturePath = {dir.filePath("none.bmp"), QString(), QString()};
    const QImage before = board.picture();
    board.ApplyBacklight(0, settings);
    board.ApplyBacklight(1, settings);
    EXPECT_EQ(board.picture(), before);
    EXPECT_TRUE(dialogs.dialogs.messages.empty());
}

TEST_F(Backlight, ATextFileIsAnInvalidPictureAndTheLabelsAreStillColoured) {
    QFile text(dir.filePath("notes.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no picture\n");
    text.close();
    settings.panelIndividual = true;
    settings.userPicture = {false, true, false};
    settings.picturePath[1] = text.fileName();
    board.setPicture(board.builtInFace(0));
    board.ApplyBacklight(1, settings);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    const MessageRequest& box = dialogs.dialogs.messages[0];
    EXPECT_EQ(box.caption, QStringLiteral("エラー"));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(
        box.text,
        QStringLiteral(
            "エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    EXPECT_EQ(board.picture(), board.builtInFace(0));
    EXPECT_EQ(labelColor(24), bgrToColor(0xC0FFC0).rgb());
}

// Start-up applies the mode twice in a row, once as the panel settings are loaded and once
// with all the others: the same failure is one box. Another mode shown in between, or the
// file changed, and the failure is new.
TEST_F(Backlight, TheSameFailureTwiceInARowIsOneBox) {
    const QString path = dir.filePath("notes.bmp");
    const auto writeText = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    writeText("this is no picture\n");
    settings.panelIndividual = true;
    settings.userPicture = {true, false, false};
    settings.picturePath[0] = path;
    board.ApplyBacklight(0, settings);
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u);
    board.ApplyBacklight(1, settings);  // built-in: no failure
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(dialogs.dialogs.messages.size(), 2u);
    writeText("still no picture, and longer\n");
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(dialogs.dialogs.messages.size(), 3u);
}

// A picture the board could hold only at great cost: 7000 × 7000 pixels, a PNG of a few
// kilobytes all the same. The box says it is too large, not that it is no picture.
TEST_F(Backlight, APictureOfTooManyPixelsIsRefusedAsTooLarge) {
    QImage huge(7000, 7000, QImage::Format_Mono);
    huge.fill(0);
    const QString path = dir.filePath("huge.png");
    ASSERT_TRUE(huge.save(path, "PNG"));
    settings.panelIndividual = true;
    settings.userPicture = {true, false, false};
    settings.picturePath[0] = path;
    const QImage before = board.picture();
    board.ApplyBacklight(0, settings);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text,
              QStringLiteral("エラーです。\r\n\r\nエラーコード：480　指定した画像が大きすぎます。"
                             "この部分では扱えません。"));
    EXPECT_EQ(board.picture(), before);
    // 4096 × 4096 is still taken.
    QImage largest(4096, 4096, QImage::Format_Mono);
    largest.fill(1);
    ASSERT_TRUE(largest.save(path, "PNG"));
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(board.picture().size(), QSize(4096, 4096));
    EXPECT_EQ(dialogs.dialogs.messages.size(), 1u);
}

TEST_F(Backlight, SwitchingModesChangesTheLabelColours) {
    settings.labelColor = {0xFFFFFF, 0x0000FF, 0xFF0000};
    const QImage face = board.picture();
    board.ApplyBacklight(1, settings);
    EXPECT_EQ(labelColor(1), QColor(255, 0, 0).rgb());
    board.ApplyBacklight(2, settings);
    EXPECT_EQ(labelColor(12), QColor(0, 0, 255).rgb());
    board.ApplyBacklight(0, settings);
    EXPECT_EQ(labelColor(7), QColor(255, 255, 255).rgb());
}

// A user's panel picture that goes away after it was chosen. The board keeps whatever it was
// showing: a picture once loaded lives on in the board, a file that is no longer there is
// skipped without a word, and only a file that is there but no picture gives the error box.
struct GonePicture {
    const char* name;
    std::function<void(const QString& path)> spoil;
    bool viaOtherMode;  // ON1 (built-in) is shown in between, then OFF again
    bool userPictureStays;
    const char16_t* box;  // the error box's text, or none
};
void PrintTo(const GonePicture& c, std::ostream* os) { *os << c.name; }

class GonePictures : public Backlight, public ::testing::WithParamInterface<GonePicture> {};

TEST_P(GonePictures, LeaveTheBoardWithThePictureItHad) {
    settings.panelIndividual = true;
    settings.userPicture = {true, false, false};
    settings.picturePath[0] = picture("off.jpg", {300, 200}, Qt::blue, "JPG");
    settings.labelColor = {0x0000FF, 0x00FF00, 0xFF0000};
    board.ApplyBacklight(0, settings);
    const QImage user = board.picture();
    ASSERT_EQ(user.size(), QSize(300, 200));

    GetParam().spoil(settings.picturePath[0]);
    if (GetParam().viaOtherMode) board.ApplyBacklight(1, settings);
    board.ApplyBacklight(0, settings);

    EXPECT_EQ(board.picture(), GetParam().userPictureStays ? user : board.builtInFace(1));
    if (GetParam().box) {
        ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.dialogs.messages[0].text, QString::fromUtf16(GetParam().box));
    } else {
        EXPECT_TRUE(dialogs.dialogs.messages.empty());
    }
    EXPECT_EQ(labelColor(3), QColor(255, 0, 0).rgb());
}

void removeFile(const QString& path) { ASSERT_TRUE(QFile::remove(path)); }

INSTANTIATE_TEST_SUITE_P(
    Table, GonePictures,
    ::testing::Values(GonePicture{"deleted_while_shown", removeFile, false, true, nullptr},
                      GonePicture{"deleted_and_shown_again", removeFile, true, false, nullptr},
                      GonePicture{"replaced_by_a_folder",
                                  [](const QString& p) {
                                      removeFile(p);
                                      ASSERT_TRUE(QDir().mkdir(p));
                                  },
                                  true, false, nullptr},
                      // As a copy interrupted at its start leaves it: a JPEG decoder makes what it
                      // can of a picture cut later, so only its header is left here.
                      GonePicture{"cut_short",
                                  [](const QString& p) { ASSERT_TRUE(QFile(p).resize(64)); }, true,
                                  false,
                                  u"エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正"
                                  u"です。この部分では扱えません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// Between the existence test that chose the file and its loading, the file goes: the load is
// a file-not-found, and its box says so.
TEST_F(Backlight, APictureGoneBetweenTheChoiceAndTheLoadIsNotFound) {
    settings.panelIndividual = true;
    settings.userPicture = {true, false, false};
    settings.picturePath[0] = picture("off.bmp", {20, 20}, Qt::red, "BMP");
    const BacklightChoice choice = backlightChoice(0, settings);
    ASSERT_EQ(choice.picture, BacklightChoice::Picture::UserFile);
    removeFile(choice.path);
    int number = 0;
    try {
        loadPanelPicture(choice.path);
    } catch (const AppError& e) {
        number = e.number();
    }
    EXPECT_EQ(number, 53);
    EXPECT_TRUE(backlightErrorText(number).endsWith(
        QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。")));
}

struct ErrorTextCase {
    int number;
    const char16_t* suffix;
};
class ErrorTexts : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorTexts, SuffixByNumber) {
    const QString text = backlightErrorText(GetParam().number);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("エラーです。\r\n\r\nエラーコード：%1").arg(GetParam().number)));
    EXPECT_TRUE(
        text.endsWith(QString::number(GetParam().number) + QString::fromUtf16(GetParam().suffix)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorTexts,
    ::testing::Values(
        ErrorTextCase{
            7,
            u"　内部的なエラーです。ソラリネへ報告してください。エラー場所：frmCtl.Option4_Click()"},
        ErrorTextCase{53, u"　画像ファイルが見つからないか、指定している場所が不正です。"},
        ErrorTextCase{76, u"　画像ファイルが見つからないか、指定している場所が不正です。"},
        ErrorTextCase{68, u"　デバイスエラーもしくは準備が出来ていません。"},
        ErrorTextCase{480, u"　指定した画像が大きすぎます。この部分では扱えません。"},
        ErrorTextCase{481, u"　指定した画像の内容が不正です。この部分では扱えません。"},
        ErrorTextCase{13, u""}));

}  // namespace
