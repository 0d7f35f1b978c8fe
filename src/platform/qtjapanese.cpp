#include "platform/qtjapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt's texts in Japanese, read from qtbase_ja, with two mends. Qt 6 asks for the file chooser's
// type column under a context its Japanese translation does not have yet, so a folder's type
// read "Folder" among Japanese captions; and the translation calls a folder ディレクトリ in
// some texts and フォルダ in others ("ディレクトリ:", "親ディレクトリ", "新しいフォルダの作成"),
// where Windows, whose users these are, says フォルダー throughout.
class JapaneseQtTexts final : public QTranslator {
public:
    explicit JapaneseQtTexts(QObject* parent) : QTranslator(parent) {}

    bool loadQtBase() {
        return m_qtBase.load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override {
        QString text = m_qtBase.translate(context, sourceText, disambiguation, n);
        if (text.isEmpty()) text = missing(context, sourceText);
        return folderWord(text);
    }

    bool isEmpty() const override { return false; }

private:
    static QString missing(const char* context, const char* sourceText) {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        if (qstrcmp(sourceText, "Folder") == 0) return QStringLiteral("フォルダー");
        if (qstrcmp(sourceText, "Drive") == 0) return QStringLiteral("ドライブ");
        return {};
    }

    static QString folderWord(QString text) {
        static const QRegularExpression shortForm(QStringLiteral("フォルダ(?!ー)"));
        text.replace(QStringLiteral("ディレクトリ"), QStringLiteral("フォルダー"));
        text.replace(shortForm, QStringLiteral("フォルダー"));
        return text;
    }

    QTranslator m_qtBase;
};

}  // namespace

namespace qtjapanese {

bool install(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* texts = new JapaneseQtTexts(&app);
    const bool loaded = texts->loadQtBase();
    if (!loaded)
        std::fputs(
            "FB24: Qt の日本語訳 (qt6-translations-l10n の qtbase_ja) が見つかりません。"
            "Qt のボタンや選択画面は英語で表示されます。\n",
            stderr);
    return QCoreApplication::installTranslator(texts) && loaded;
}

void keepQtStateOut() {
    // A path below a device file: no folder can be made there, so Qt's dialogs neither read
    // a stored history nor write one, and say nothing about it.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

}  // namespace qtjapanese
