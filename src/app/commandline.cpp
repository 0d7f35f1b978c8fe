/*
 * Two gates on the command line, one on each side of the application object's making. The first
 * scans the raw array for a question it can answer at once; the second sees only what Qt has left
 * over. Either hands back an exit code to end with, or nullopt to carry on.
 */
#include "app/commandline.h"

#include "platform/programversion.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// The executable's base name, as the model number: no application object exists yet.
QByteArray baseName(const char* argv0) {
    // Only the last suffix goes: FB24.1.exe gives FB24.1. A null argv0 falls back to FB24.
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "FB24")).completeBaseName().toUtf8();
}

QByteArray help(const QByteArray& name) {
    return "使い方: " + name + " [--help] [--version]\n" +
           "路線バスの運賃表示器と集中操作盤を画面に出します。設定は実行ファイルと同じフォルダーの " +
           name + ".in4 に保存します（そこに書き込めないときは ~/.config/" + name + "/" + name +
           ".in4）。\n\n" +
           "オプション:\n"
           "  --help     この説明を表示して終わります\n"
           "  --version  バージョンを表示して終わります\n";
}

}  // namespace

namespace commandline {

std::optional<int> answered(int argc, char* argv[]) {
    const QByteArray name = baseName(argc > 0 ? argv[0] : nullptr);
    // The first known option wins and unknown ones are passed over, so "-x --version" prints the
    // version and returns 0.
    for (int i = 1; i < argc; ++i) {
        QByteArray out;
        if (std::strcmp(argv[i], "--help") == 0)
            out = help(name);
        else if (std::strcmp(argv[i], "--version") == 0)
            out = name + ' ' + kProgramVersion + '\n';
        else
            continue;
        const bool written =
            std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size());
        // Output is buffered, so a full disk may show only at the flush.
        if (!written || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "%s: 標準出力に書き込めません\n", name.constData());
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}

std::optional<int> refused(const QStringList& arguments) {
    if (arguments.size() < 2) return std::nullopt;
    const QByteArray name = QFileInfo(arguments.first()).completeBaseName().toUtf8();
    std::fprintf(stderr, "%s: 「%s」は使えない引数です\n使い方: %s [--help] [--version]\n",
                 name.constData(), arguments[1].toUtf8().constData(), name.constData());
    return 2;
}

}  // namespace commandline
