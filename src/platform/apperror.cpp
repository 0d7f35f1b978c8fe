/*
 * Maps an error number to its Japanese message; AppError::description() comes here when it carries
 * no text of its own.
 */
#include "platform/apperror.h"

QString errorDescription(int number) {
    switch (number) {
    case 6: return QStringLiteral("オーバーフローしました。");
    case 7: return QStringLiteral("メモリが不足しています。");
    case 9: return QStringLiteral("インデックスが有効範囲にありません。");
    case 13: return QStringLiteral("型が一致しません。");
    case 52: return QStringLiteral("ファイル名または番号が不正です。");
    case 53: return QStringLiteral("ファイルが見つかりません。");
    case 57: return QStringLiteral("デバイス I/O エラーです。");
    case 62: return QStringLiteral("ファイルの終わりを超えて入力しようとしました。");
    case 68: return QStringLiteral("デバイスが準備されていません。");
    case 75: return QStringLiteral("パス/ファイル アクセス エラーです。");
    case 76: return QStringLiteral("パスが見つかりません。");
    case 380: return QStringLiteral("プロパティの値が不正です。");
    case 480: return QStringLiteral("イメージを作成できません。");
    case 481: return QStringLiteral("ピクチャが無効です。");
    // Numbers outside the table get this general text, so the result is never empty. A new
    // ErrorNumber needs its own case above, or it reads like this.
    default: return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}
