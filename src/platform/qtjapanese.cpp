#include "platform/qtjapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace {

// Texts Qt's file chooser shows that qtbase_ja lacks: Qt 6 asks for the type column's words
// under a context its Japanese translation does not have yet, so a folder's type read
// "Folder" among Japanese captions.
class MissingTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(sourceText, "Folder") == 0) return QStringLiteral("フォルダー");
        if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("ドライブ");
        return {};
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

namespace qtjapanese {

bool install(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QCoreApplication::installTranslator(new MissingTexts(&app));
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
