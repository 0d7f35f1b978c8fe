#pragma once
// The subcommands of fare-tool, as a table of name → function so that a new one is a function
// and a row: `fare-tool NAME ARGUMENTS...` finds NAME in the table and hands it the rest.
// Every command writes its result to `out` and its complaints to `err`, each naming the file
// (and for a CSV the line and column), and returns one of the exit codes below.
//   fare-tool pack 8.csv 8.hy3      CSV → fare data file
//   fare-tool dump 8.hy3 > 8.csv    fare data file → the same CSV
//   fare-tool check 8.hy3           a report of what would trouble the board
#include <QIODevice>
#include <QStringList>

#include <span>

namespace faretool {

constexpr int kExitSuccess = 0;
constexpr int kExitBadInput = 1;  // a file that cannot be read or used, or check's findings
constexpr int kExitUsage = 2;     // no such command, or the wrong arguments for it

struct Streams {
    QIODevice& out;
    QIODevice& err;
};

struct Command {
    const char* name;
    const char* arguments;  // as the usage line shows them
    const char* summary;
    int (*run)(const QStringList& arguments, Streams& io);
};

std::span<const Command> commands();

// arguments: what follows the program's name on the command line.
int run(const QStringList& arguments, Streams& io);

}  // namespace faretool
