#pragma once
// The subcommands of fare-tool, as a table of name → function so that a new one is a function
// and a row: `fare-tool NAME ARGUMENTS...` finds NAME in the table and hands it the rest.
// Every command writes its result to `out` and its complaints to `err`, each naming the file
// (and for a CSV the line and column, "8.csv:7:5: …"), and returns one of the exit codes
// below. Each takes its arguments through a ToolArguments (common/toolarguments.h), so
// `fare-tool COMMAND --help` lists its options, and writes its files through ToolOutput
// (common/tooloutput.h); "-" is standard input or output.
//   fare-tool pack 8.csv 8.hy3      CSV → fare data file
//   fare-tool dump 8.hy3 > 8.csv    fare data file → the same CSV
//   fare-tool check 8.hy3           a report of what would trouble the board
#include "common/toolarguments.h"
#include "common/toolstreams.h"

#include <QIODevice>
#include <QStringList>

#include <span>

namespace faretool {

constexpr int kExitSuccess = toolexit::kSuccess;
// A file that cannot be read, used or written, or check's findings.
constexpr int kExitBadInput = toolexit::kFailure;
constexpr int kExitUsage = toolexit::kUsage;  // no such command, or the wrong arguments for it

using Streams = ToolStreams;

struct Command {
    const char* name;
    const char* arguments;  // as the usage line shows them
    const char* summary;
    int (*run)(const QStringList& arguments, Streams& io);
};

std::span<const Command> commands();

// The command line of the command of that name, its summary as the help's.
ToolArguments commandArguments(const char* name);

// arguments: what follows the program's name on the command line.
int run(const QStringList& arguments, Streams& io);

}  // namespace faretool
