#pragma once
// What the tools' shared command-line pieces hand each other: the two streams a tool writes
// to, the language its messages are in (each tool keeps the language its texts have always
// had: fare-tool and speak-to-wav English, render-ticket Japanese) and the exit codes every
// tool gives.
#include <QIODevice>

struct ToolStreams {
    QIODevice& out;
    QIODevice& err;
};

enum class ToolLanguage { English, Japanese };

namespace toolexit {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;  // an input that cannot be used, an output that cannot be written
constexpr int kUsage = 2;    // an option or argument the tool does not take
}  // namespace toolexit
