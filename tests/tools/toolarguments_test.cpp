// How every tool takes its command line: a table of lines through one declared set of
// options, with the values they leave, the exit code and what is said.
#include "common/toolarguments.h"

#include "platform/programversion.h"

#include <gtest/gtest.h>
#include <QBuffer>

#include <ostream>

namespace {

// The variables the options are bound to. Their initial values are the defaults, which the help
// text shows where they are not empty.
struct Values {
    QString in;
    QString out;
    QStringList more;
    QString stop = QStringLiteral("市民病院前");
    QString route;
    int ticket = 7;
    bool force = false;
};

// What one parse leaves behind. An empty exit means the tool goes on; otherwise it holds the code
// to end with.
struct Parsed {
    std::optional<int> exit;
    Values values;
    QString out;
    QString err;
};

Parsed parse(const QStringList& arguments, ToolLanguage language = ToolLanguage::English) {
    Parsed p;
    // The options store through pointers into p.values, so p has to stay in place until parse has
    // returned.
    ToolArguments args(QStringLiteral("tool sub"), QStringLiteral("does a thing"), language);
    args.positional("IN", "what is read", &p.values.in);
    args.optional("OUT", "what is written", &p.values.out);
    args.rest("MORE", "more", &p.values.more, 0);
    args.text("stop", "TEXT", "the stop", &p.values.stop);
    // Unlike --stop, which may be set to an empty text, --route refuses one.
    args.text("route", "ROUTE", "the route", &p.values.route, ToolArguments::Empty::Refused);
    // The range starts below zero so that the table can show -5 taken as a value, not as an
    // option, and -6 refused.
    args.number("ticket", "N", "the ticket", -5, 99, &p.values.ticket);
    args.flag("force", "replaces", &p.values.force);
    QBuffer out, err;
    // Both buffers are opened for writing before the parser gets them, as a QBuffer that is not
    // open takes no output.
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolStreams io{out, err};
    p.exit = args.parse(arguments, io);
    p.out = QString::fromUtf8(out.data());
    p.err = QString::fromUtf8(err.data());
    return p;
}

struct LineCase {
    const char* name;
    QStringList arguments;
    int exit;         // -1: the tool goes on
    const char* err;  // its first line; "" for nothing said
};
// GoogleTest finds this by its argument's type and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, AreTakenOrRefusedNamingTheOption) {
    const Parsed p = parse(GetParam().arguments);
    // No exit code becomes -1, the table's mark for a tool that goes on.
    EXPECT_EQ(p.exit.value_or(-1), GetParam().exit);
    const QString err = QString::fromUtf8(GetParam().err);
    // An empty text asks for complete silence on standard error, not just an empty first line.
    if (err.isEmpty()) {
        EXPECT_TRUE(p.err.isEmpty()) << p.err.toStdString();
    } else {
        // The first line is compared alone and the remainder as a whole, so a second message
        // between the fault and the usage line would fail.
        EXPECT_EQ(p.err.section(u'\n', 0, 0), err);
        // A usage error ends with the usage line.
        EXPECT_EQ(p.err.section(u'\n', 1),
                  QStringLiteral("usage: tool sub [options] IN [OUT] [MORE...]\n"));
    }
}

// Some cases settle which rule wins. In "help" an unknown option comes before --help, yet the exit
// is 0. After a double dash --help is a plain argument. A number of twenty digits is too large for
// 64 bits but is still reported as out of range, not as no number. An unknown option given with =3
// is named without its value. The function at the end turns each name into part of the test's
// name, so names must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        LineCase{"one_argument", {"a"}, -1, ""},
        LineCase{"options_anywhere", {"--ticket", "3", "a", "--force", "b", "--stop=x"}, -1, ""},
        LineCase{"dash_is_an_argument", {"-", "-"}, -1, ""},
        LineCase{"after_double_dash_options_are_arguments", {"--", "--force", "-x"}, -1, ""},
        LineCase{"negative_number_as_value", {"a", "--ticket", "-5"}, -1, ""},
        LineCase{"empty_text_where_allowed", {"a", "--stop", ""}, -1, ""},
        LineCase{"help", {"--bogus", "--help"}, 0, ""},
        LineCase{"version", {"a", "--version"}, 0, ""},
        LineCase{"help_after_double_dash_is_an_argument", {"a", "--", "--help"}, -1, ""},
        LineCase{"nothing", {}, 2, "tool sub: IN is missing"},
        LineCase{
            "no_such_option", {"a", "--forse"}, 2, "tool sub: --forse: there is no such option"},
        LineCase{"single_dash_option", {"a", "-f"}, 2, "tool sub: -f: there is no such option"},
        LineCase{"no_such_option_with_value",
                 {"a", "--zone=3"},
                 2,
                 "tool sub: --zone: there is no such option"},
        LineCase{"value_missing", {"a", "--ticket"}, 2, "tool sub: --ticket needs a value, N"},
        LineCase{"not_a_number",
                 {"a", "--ticket", "abc"},
                 2,
                 "tool sub: --ticket: \"abc\" is not a whole number"},
        LineCase{"number_with_blanks",
                 {"a", "--ticket", " 3"},
                 2,
                 "tool sub: --ticket: \" 3\" is not a whole number"},
        LineCase{"number_too_big",
                 {"a", "--ticket=99999"},
                 2,
                 "tool sub: --ticket: 99999 is not from -5 to 99"},
        LineCase{"number_beyond_64_bits",
                 {"a", "--ticket", "99999999999999999999"},
                 2,
                 "tool sub: --ticket: 99999999999999999999 is not from -5 to 99"},
        LineCase{"number_too_small",
                 {"a", "--ticket", "-6"},
                 2,
                 "tool sub: --ticket: -6 is not from -5 to 99"},
        LineCase{"empty_where_refused",
                 {"a", "--route", ""},
                 2,
                 "tool sub: --route: it needs a value that is not empty"},
        LineCase{"flag_with_value", {"a", "--force=yes"}, 2, "tool sub: --force takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolArguments, BindsEachValueToItsVariable) {
    // Options stand between the plain arguments, which fill IN, then OUT, then MORE in the order
    // given: in, out, m1, m2. After the double dash --m3 joins MORE although it looks like an
    // option.
    const Parsed p = parse({"--ticket", "-3", "in", "--force", "out", "m1", "--stop=", "m2",
                            "--route", "R1", "--", "--m3"});
    ASSERT_FALSE(p.exit);
    EXPECT_EQ(p.values.in, QStringLiteral("in"));
    EXPECT_EQ(p.values.out, QStringLiteral("out"));
    EXPECT_EQ(p.values.more, (QStringList{"m1", "m2", "--m3"}));
    // An empty value given with --stop= replaces the default. Qt treats a null and an empty
    // QString as equal here.
    EXPECT_EQ(p.values.stop, QString());
    EXPECT_EQ(p.values.route, QStringLiteral("R1"));
    EXPECT_EQ(p.values.ticket, -3);
    EXPECT_TRUE(p.values.force);
    // What is not given keeps its default.
    const Parsed plain = parse({"in"});
    // A second parse starts from fresh Values, so nothing of the first one carries over.
    EXPECT_EQ(plain.values.stop, QStringLiteral("市民病院前"));
    EXPECT_EQ(plain.values.ticket, 7);
    EXPECT_FALSE(plain.values.force);
}

TEST(ToolArguments, HelpListsEveryOptionWithItsRangeAndDefaultOnStandardOutput) {
    const Parsed p = parse({"--help"});
    // IN is not given, yet nothing is said about it: help comes before the check for missing
    // arguments.
    EXPECT_TRUE(p.err.isEmpty());
    // Arguments and options share one column, set by the longest entry: two blanks, the 13
    // characters of "--route ROUTE" and two more. OUT and --route show no default because theirs
    // is empty.
    EXPECT_EQ(p.out, QStringLiteral("usage: tool sub [options] IN [OUT] [MORE...]\n"
                                    "does a thing\n"
                                    "\n"
                                    "arguments:\n"
                                    "  IN             what is read\n"
                                    "  OUT            what is written\n"
                                    "  MORE           more\n"
                                    "\n"
                                    "options:\n"
                                    "  --stop TEXT    the stop (default 市民病院前)\n"
                                    "  --route ROUTE  the route\n"
                                    "  --ticket N     the ticket (-5 to 99, default 7)\n"
                                    "  --force        replaces\n"
                                    "  --help         shows this help and ends\n"
                                    "  --version      shows the version and ends\n"));
}

TEST(ToolArguments, VersionNamesTheProgramAndItsRelease) {
    const Parsed p = parse({"--version"});
    // Only the first word of "tool sub" is printed, without the subcommand.
    EXPECT_EQ(p.out, QStringLiteral("tool ") + QLatin1String(kProgramVersion) + u'\n');
}

TEST(ToolArguments, AJapaneseToolSaysItInJapanese) {
    // The same fault as "not_a_number" in the table, so only the language differs. The option's
    // name stays as typed, and the usage line is translated too.
    const Parsed p = parse({"a", "--ticket", "abc"}, ToolLanguage::Japanese);
    EXPECT_EQ(p.exit, 2);
    EXPECT_EQ(p.err, QStringLiteral("tool sub: --ticket: 「abc」は整数ではありません\n"
                                    "使い方: tool sub [オプション] IN [OUT] [MORE...]\n"));
    // The range and default in the help text change language as well, with full-width brackets and
    // comma.
    EXPECT_TRUE(parse({"--help"}, ToolLanguage::Japanese)
                    .out.contains(QStringLiteral("（-5 ～ 99、既定値 7）")));
}

}  // namespace
