/*
 * Reads a tool's command line and writes its usage and help, in English or Japanese. The tool
 * first declares its options and positionals, handing over pointers to its own variables, which
 * must outlive the parse; parse then fills them. An option holds either a flag pointer or a
 * function that takes the value and returns an empty string, or a message if it refuses. Help and
 * parse work from the same declarations, so a newly declared option appears in both.
 */
#include "common/toolarguments.h"

#include "platform/programversion.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

void say(QIODevice& to, const QString& text) { to.write((text + u'\n').toUtf8()); }

QString inLanguage(ToolLanguage language, const char* english, const char* japanese) {
    return QString::fromUtf8(language == ToolLanguage::Japanese ? japanese : english);
}

// The help's lines end before this column where a space allows; Japanese, with no spaces
// between its words, is left to the terminal.
constexpr qsizetype kHelpWidth = 100;

// text broken at spaces into lines of at most `width` characters, each after the first begun
// with `indent`.
QString wrapped(const QString& text, qsizetype width, const QString& indent) {
    QString out;
    QString line;
    for (const QString& word : text.split(u' ')) {
        // The 1 is the space before the word: at width 10, "draws the" and "board" would make 15,
        // so the line breaks. An empty line takes its word at whatever length, so a word longer
        // than the width is not cut.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            // The indent is not counted in the line's length, so a caller that indents must pass a
            // smaller width.
            out += line + u'\n' + indent;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line;
}

}  // namespace

ToolArguments::ToolArguments(QString program, QString summary, ToolLanguage language)
    : m_program(std::move(program)), m_summary(std::move(summary)), m_language(language) {}

// Picks a message in the tool's language; the longer overload of the same name declares an option.
QString ToolArguments::text(const char* english, const char* japanese) const {
    return inLanguage(m_language, english, japanese);
}

// The empty function and the non-null pointer mark this as a flag, which is how parse knows that
// it takes no value.
void ToolArguments::flag(const char* name, const char* help, bool* value) {
    m_options.push_back({QString::fromUtf8(name), QString(), QString::fromUtf8(help), {}, value});
}

// The default in the help is read from the variable now, so the tool must set it before declaring
// the option. An empty default is not mentioned.
void ToolArguments::text(const char* name, const char* valueName, const char* help, QString* value,
                         Empty empty) {
    QString described = QString::fromUtf8(help);
    if (!value->isEmpty()) described += text(" (default %1)", "（既定値 %1）").arg(*value);
    // The function holds its own copy of the language and the pointer instead of this, so it does
    // not depend on where the ToolArguments object lives.
    m_options.push_back({QString::fromUtf8(name), QString::fromUtf8(valueName), described,
                         [language = m_language, value, empty](const QString& given) {
                             if (given.isEmpty() && empty == Empty::Refused)
                                 return inLanguage(language, "it needs a value that is not empty",
                                                   "空にはできません");
                             *value = given;
                             return QString();
                         }});
}

// As with text, the variable must already hold its default, since the help quotes it here.
void ToolArguments::number(const char* name, const char* valueName, const char* help, int lowest,
                           int highest, int* value) {
    const QString described =
        QString::fromUtf8(help) + text(" (%1 to %2, default %3)", "（%1 ～ %2、既定値 %3）")
                                      .arg(lowest)
                                      .arg(highest)
                                      .arg(*value);
    m_options.push_back({QString::fromUtf8(name), QString::fromUtf8(valueName), described,
                         [language = m_language, value, lowest, highest](const QString& given) {
                             // Checked before the conversion because toLongLong also accepts
                             // spaces around the number; here " 5" is refused, as is "1.5". The
                             // expression is static, so it is compiled once.
                             static const QRegularExpression wholeNumber(
                                 QStringLiteral("^[+-]?[0-9]+$"));
                             if (!wholeNumber.match(given).hasMatch())
                                 return inLanguage(language, "\"%1\" is not a whole number",
                                                   "「%1」は整数ではありません")
                                     .arg(given);
                             bool ok = false;
                             // Read as 64 bits so that a number too big for int can still be
                             // compared: 3000000000 gets the range message. One too big even for
                             // that clears ok and gets the same message. Past this check the value
                             // lies between two ints, so the cast below loses nothing.
                             const qlonglong n = given.toLongLong(&ok);
                             if (!ok || n < lowest || n > highest)
                                 return inLanguage(language, "%1 is not from %2 to %3",
                                                   "%1 は %2 ～ %3 の範囲にありません")
                                     .arg(given)
                                     .arg(lowest)
                                     .arg(highest);
                             *value = int(n);
                             return QString();
                         }});
}

// The caller's function follows the same rule as the ones above: an empty string accepts the
// value, and other text refuses it and is shown after the option's name.
void ToolArguments::option(const char* name, const char* valueName, const char* help,
                           std::function<QString(const QString&)> take) {
    m_options.push_back({QString::fromUtf8(name), QString::fromUtf8(valueName),
                         QString::fromUtf8(help), std::move(take)});
}

void ToolArguments::positional(const char* name, const char* help, QString* value) {
    m_positionals.push_back({QString::fromUtf8(name), QString::fromUtf8(help), value});
}

// The false marks it as not required: usage puts it in brackets, and parse leaves the variable
// untouched if the argument is not given.
void ToolArguments::optional(const char* name, const char* help, QString* value) {
    m_positionals.push_back(
        {QString::fromUtf8(name), QString::fromUtf8(help), value, nullptr, false});
}

// Takes the arguments that remain, so it must be declared last: parse does not move past it, and a
// positional after it would get nothing. With least 0 it may stay empty.
void ToolArguments::rest(const char* name, const char* help, QStringList* values, int least) {
    m_positionals.push_back(
        {QString::fromUtf8(name), QString::fromUtf8(help), nullptr, values, least > 0, least});
}

// Replaces the line that usage would build. The lines go without the program's name, which usage
// puts before each of them.
void ToolArguments::setUsage(const QStringList& lines) { m_usage = lines; }

// The first option of that name wins; null means there is none.
const ToolArguments::Option* ToolArguments::find(const QString& name) const {
    for (const Option& o : m_options)
        if (o.name == name) return &o;
    return nullptr;
}

QString ToolArguments::usage() const {
    QStringList lines = m_usage;
    if (lines.isEmpty()) {
        QString line = text("[options]", "[オプション]");
        // A required name stands bare and an optional one in brackets, with dots for one that
        // repeats: FILE, [FILE], FILE... or [FILE...].
        for (const Positional& p : m_positionals)
            line += u' ' + (p.values     ? (p.required ? p.name + QStringLiteral("...")
                                                       : u'[' + p.name + QStringLiteral("...]"))
                            : p.required ? p.name
                                         : u'[' + p.name + u']');
        lines << line;
    }
    const QString head = text("usage: ", "使い方: ");
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) out += u'\n';
        // Later lines begin with as many spaces as the heading has characters, so that the
        // program's name lines up under the first.
        out += (i == 0 ? head : QString(head.size(), u' ')) + m_program + u' ' + lines[i];
    }
    return out;
}

QString ToolArguments::help() const {
    QString out = usage() + u'\n';
    if (!m_summary.isEmpty()) out += wrapped(m_summary, kHelpWidth, QString()) + u'\n';
    struct Row {
        QString left;
        QString right;
    };
    std::vector<Row> arguments, options;
    for (const Positional& p : m_positionals) arguments.push_back({p.name, p.help});
    for (const Option& o : m_options)
        options.push_back({QStringLiteral("--") + o.name +
                               (o.valueName.isEmpty() ? QString() : u' ' + o.valueName),
                           o.help});
    // These two are added by hand because parse answers them itself and they are not among the
    // declared options.
    options.push_back({QStringLiteral("--help"),
                       text("shows this help and ends", "この説明を表示して終わります")});
    options.push_back({QStringLiteral("--version"),
                       text("shows the version and ends", "バージョンを表示して終わります")});
    // One width for both lists, so that their descriptions start in the same column.
    qsizetype width = 0;
    for (const auto* rows : {&arguments, &options})
        for (const Row& r : *rows) width = std::max(width, r.left.size());
    const auto list = [&](const QString& title, const std::vector<Row>& rows) {
        if (rows.empty()) return;
        out += u'\n' + title + u'\n';
        // Two spaces before the name and two after the widest one make the 4. If "--version" is
        // the widest at 9, descriptions start after 13 characters and are wrapped at 87.
        const QString indent(width + 4, u' ');
        for (const Row& r : rows)
            out += QStringLiteral("  ") + r.left.leftJustified(width + 2) +
                   wrapped(r.right, kHelpWidth - indent.size(), indent) + u'\n';
    };
    list(text("arguments:", "引数:"), arguments);
    list(text("options:", "オプション:"), options);
    return out;
}

// Writes to the error stream and returns the exit code, so that parse can end with it directly.
int ToolArguments::usageError(const QString& message, ToolStreams& io) const {
    say(io.err, m_program + QStringLiteral(": ") + message);
    say(io.err, usage());
    return toolexit::kUsage;
}

// No value means the tool may go on; a value is the exit code to end with. The list must not hold
// the program's own name, which would be taken for a positional. Variables are filled while
// reading, so after an error some may already have changed.
std::optional<int> ToolArguments::parse(const QStringList& arguments, ToolStreams& io) {
    // --help and --version answer wherever they stand among the options, whatever else is
    // wrong with the line.
    for (const QString& a : arguments) {
        // After "--" the words are plain arguments, so a file named --help can still be given.
        if (a == u"--") break;
        if (a == u"--help") {
            io.out.write(help().toUtf8());
            return toolexit::kSuccess;
        }
        if (a == u"--version") {
            // Just the first word of the program's name is shown, so a name with a subcommand
            // after a space loses it here.
            say(io.out, m_program.section(u' ', 0, 0) + u' ' + QLatin1String(kProgramVersion));
            return toolexit::kSuccess;
        }
    }
    bool optionsEnded = false;
    size_t next = 0;  // the positional the next argument fills
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!optionsEnded && a == u"--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" counts as a positional. Other words with a leading dash are options, so a
        // positional such as -5 has to come after "--".
        if (!optionsEnded && a.startsWith(u'-') && a != u"-") {
            const qsizetype equals = a.indexOf(u'=');
            // For --size=3 the equals sign is at 6 and the name is the 4 characters from 2 on;
            // without one, -1 takes the rest. The first equals sign counts, so --set=a=b gives the
            // value a=b.
            const QString name = a.mid(2, equals < 0 ? -1 : equals - 2);
            const Option* o = a.startsWith(QStringLiteral("--")) ? find(name) : nullptr;
            const QString shown = equals < 0 ? a : a.left(equals);
            if (!o)
                return usageError(
                    text("%1: there is no such option", "%1 というオプションはありません")
                        .arg(shown),
                    io);
            if (o->flag) {
                if (equals >= 0)
                    return usageError(text("%1 takes no value", "%1 は値をとりません").arg(shown),
                                      io);
                *o->flag = true;
                continue;
            }
            QString value;
            if (equals >= 0) {
                value = a.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next word is taken whatever it looks like, so "--offset -5" passes -5;
                // moving i on keeps it from being read again.
                value = arguments[++i];
            } else {
                return usageError(text("%1 needs a value, %2", "%1 には値（%2）が要ります")
                                      .arg(shown, o->valueName),
                                  io);
            }
            const QString refused = o->take(value);
            if (!refused.isEmpty())
                return usageError(QStringLiteral("%1: %2").arg(shown, refused), io);
            continue;
        }
        if (next >= m_positionals.size())
            return usageError(
                text("\"%1\" is one argument too many", "「%1」は余分な引数です").arg(a), io);
        Positional& p = m_positionals[next];
        // A repeating positional keeps its place and goes on collecting, while a single one hands
        // over to the next.
        if (p.values) {
            *p.values << a;
        } else {
            *p.value = a;
            ++next;
        }
    }
    // Starts at next because the positionals before it are filled. A single one reached here has
    // got nothing and counts as 0, below the minimum of 1. A repeating one is still at next and is
    // counted: one file where least is 2 is reported as missing.
    for (size_t k = next; k < m_positionals.size(); ++k) {
        const Positional& p = m_positionals[k];
        const qsizetype given = p.values ? p.values->size() : 0;
        if (p.required && given < std::max(1, p.least))
            return usageError(text("%1 is missing", "%1 がありません").arg(p.name), io);
    }
    return std::nullopt;
}
