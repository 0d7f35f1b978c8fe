#include "platform/qtjapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace qtjapanese {

bool install(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        std::fputs(
            "FB24: Qt の日本語訳 (qt6-translations-l10n の qtbase_ja) が見つかりません。"
            "Qt のボタンや選択画面は英語で表示されます。\n",
            stderr);
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void keepQtStateOut() {
    // A path below a device file: no folder can be made there, so Qt's dialogs neither read
    // a stored history nor write one, and say nothing about it.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

}  // namespace qtjapanese
