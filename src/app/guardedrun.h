#pragma once
// FB24's main runs the program through guardedRun, as each tool's main runs its work through
// its own guard: running out of memory or any other exception that no handler caught ends
// the program with a box and a line on standard error, exit code 1, instead of the abort of
// an uncaught exception, which leaves the settings file's lock behind. Whatever the work made
// (the program, its lock) is gone before the box shows.
//   return guardedRun([&] { Program program; return program.run(signals); });
#include <functional>

int guardedRun(const std::function<int()>& work);
