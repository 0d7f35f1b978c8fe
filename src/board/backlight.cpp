/*
 * Picks the picture for a lighting mode, loads a user's picture file and words the error when that
 * fails. The choice checks only that the path is a regular file; decoding waits for
 * loadPanelPicture, which reports failure by throwing an AppError. backlightErrorText works from
 * the bare error number, so a number it has no case for still gives a text with its code.
 */
#include "board/backlight.h"

#include "platform/apperror.h"
#include "platform/regularfile.h"

#include <QFileInfo>
#include <QImageReader>

BacklightChoice backlightChoice(int mode, const BacklightSettings& settings) {
    // A mode outside 0 to 2 takes the nearest one, so the index stays in range: -1 reads entry 0,
    // 5 reads entry 2.
    const size_t m = size_t(std::clamp(mode, 0, 2));
    if (!settings.panelIndividual || !settings.userPicture[m]) return {};
    const QString& path = settings.picturePath[m];
    if (checkFile(path) != FileCheck::Regular) return {BacklightChoice::Picture::Unchanged, {}};
    return {BacklightChoice::Picture::UserFile, path};
}

QImage loadPanelPicture(const QString& path) {
    requireRegularFile(path);
    QImageReader reader(path);
    // Told by its header, before anything is decoded; the reader's own allocation limit
    // would report a large picture as one it cannot read.
    const QSize size = reader.size();
    // Multiplied in 64 bits, as 65536 × 65536 would overflow an int. Where the header gives no
    // size, the check is passed over and read() decides.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPanelPicturePixels)
        throw AppError(ErrorNumber::PictureTooLarge);
    QImage image = reader.read();
    if (!image.isNull()) return image;
    switch (reader.error()) {
    case QImageReader::FileNotFoundError: throw AppError(ErrorNumber::FileNotFound);
    case QImageReader::DeviceError:
        throw AppError(QFileInfo(path).isReadable() ? ErrorNumber::DeviceIoError
                                                    : ErrorNumber::PathFileAccessError);
    default: throw AppError(ErrorNumber::InvalidPicture);
    }
}

QString backlightErrorText(int errorNumber) {
    QString suffix;
    switch (errorNumber) {
    case 7:
    case 28:
    case 51:
        suffix = QStringLiteral(
            "　内部的なエラーです。ソラリネへ報告してください。エラー場所：frmCtl.Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        suffix = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68: suffix = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。"); break;
    case 480:
        suffix = QStringLiteral("　指定した画像が大きすぎます。この部分では扱えません。");
        break;
    case 481:
        suffix = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    default: break;
    }
    return QStringLiteral("エラーです。\r\n\r\nエラーコード：%1").arg(errorNumber) + suffix;
}
