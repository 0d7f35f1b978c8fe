#pragma once
// A tool's command line, declared an option a line and bound to the variables that hold the
// values, so that every tool takes its arguments alike:
// - options come before, between or after the other arguments, as "--name value" or
//   "--name=value"; "--" ends the options, for an argument that starts with "-"; "-" alone
//   is an argument like any other (standard input or output where a tool reads or writes a
//   file);
// - --help and --version are there in every tool: they print to standard output, exit 0;
// - whatever cannot be taken (no such option, a missing or unwanted value, a number that is
//   not one or lies outside its range, an argument missing or too many) is a usage error: a
//   line naming the option or argument, the usage line, exit 2.
// The help lists every option with its value's name, its range and its default (the bound
// variable's value before parse).
//   QString plugin, out, stop = "市民病院前";
//   int ticket = 7;
//   bool printTexts = false;
//   ToolArguments args("render-ticket", "整理券プラグインの券面を PNG に描きます。",
//                      ToolLanguage::Japanese);
//   args.positional("PLUGIN", "整理券プラグイン (*.4SP)", &plugin);
//   args.positional("OUT", "書き出す PNG（- は標準出力）", &out);
//   args.text("stop", "TEXT", "停名", &stop);
//   args.number("ticket", "N", "整理券番号", -32768, 32767, &ticket);
//   args.flag("print-texts", "文字の項目が印字する文字列を書き出す", &printTexts);
//   if (const std::optional<int> exit = args.parse(arguments, io)) return *exit;
#include "common/toolstreams.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ToolArguments {
public:
    // program: the name messages begin with and the usage line shows ("fare-tool pack").
    ToolArguments(QString program, QString summary, ToolLanguage language = ToolLanguage::English);

    // Texts are UTF-8.
    void flag(const char* name, const char* help, bool* value);
    enum class Empty { Allowed, Refused };
    void text(const char* name, const char* valueName, const char* help, QString* value,
              Empty empty = Empty::Allowed);
    // A whole number from lowest to highest.
    void number(const char* name, const char* valueName, const char* help, int lowest, int highest,
                int* value);
    // An option of any other kind: take stores the value and returns why it refuses one, or
    // an empty text when it takes it.
    void option(const char* name, const char* valueName, const char* help,
                std::function<QString(const QString& value)> take);

    // Arguments that are not options, in their order: one that must be given, one that may,
    // and the rest (at least `least` of them).
    void positional(const char* name, const char* help, QString* value);
    void optional(const char* name, const char* help, QString* value);
    void rest(const char* name, const char* help, QStringList* values, int least = 1);

    // The usage lines' arguments after the program's name, where the tool's arguments have
    // shapes one line cannot tell; by default "[options]" and the arguments above.
    void setUsage(const QStringList& lines);

    // nullopt when the tool goes on with the values in place; else the exit code, once the
    // help or the version is printed (0) or the usage error said (2).
    std::optional<int> parse(const QStringList& arguments, ToolStreams& io);

    // A usage error the tool finds itself, said the way parse says its own; returns 2.
    int usageError(const QString& message, ToolStreams& io) const;

    QString help() const;
    QString usage() const;

private:
    struct Option {
        QString name;
        QString valueName;  // empty for a flag
        QString help;
        std::function<QString(const QString&)> take;
        bool* flag = nullptr;
    };
    struct Positional {
        QString name;
        QString help;
        QString* value = nullptr;
        QStringList* values = nullptr;
        bool required = true;
        int least = 0;
    };

    QString text(const char* english, const char* japanese) const;
    const Option* find(const QString& name) const;

    QString m_program;
    QString m_summary;
    ToolLanguage m_language;
    std::vector<Option> m_options;
    std::vector<Positional> m_positionals;
    QStringList m_usage;
};
