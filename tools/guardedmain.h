#pragma once
// Each tool's main() runs its work through guardedMain: running out of memory or any other
// exception ends with one line naming the tool and what failed, and exit code 1, instead of
// the abort of an uncaught exception, which says nothing a user can act on.
//   return guardedMain("fare-tool", [&] { return faretool::run(arguments, io); });
#include <cstdio>
#include <exception>
#include <new>

template <typename Work>
int guardedMain(const char* tool, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: stopped, out of memory\n", tool);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: stopped by a fault: %s\n", tool, e.what());
    }
    return 1;
}
