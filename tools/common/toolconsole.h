#pragma once
// A tool's standard streams, set up the same way in every tool's main():
// - standard output is the ToolOutput "-": every write checked, so a full disk or a closed
//   pipe behind it is noticed rather than lost in silence;
// - every line written to standard error starts with the tool's name, as in
//   "fare-tool: 8.csv:7:5: Data3: …", unless it starts with that name already, is a usage
//   line ("usage:", "使い方:") or goes on from the line before (it starts with a space);
// - finish() makes a run's exit code the process's: 1 when anything written to standard
//   output was lost, named on standard error.
//   ToolConsole console("fare-tool");
//   return console.finish(faretool::run(ToolConsole::arguments(argc, argv), console.io()));
// Reading "-" as an input file is standard input (readStandardInput).
#include "common/tooloutput.h"
#include "common/toolstreams.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ToolConsole {
public:
    explicit ToolConsole(const QString& program, ToolLanguage language = ToolLanguage::English);
    ~ToolConsole();
    ToolConsole(const ToolConsole&) = delete;
    ToolConsole& operator=(const ToolConsole&) = delete;

    ToolStreams& io() { return m_io; }
    int finish(int exit);

    // The arguments after the program's name.
    static QStringList arguments(int argc, char* argv[]);
    // How messages name an input: its path, or standard input for "-".
    static QString inputName(const QString& path, ToolLanguage language = ToolLanguage::English);
    // All of standard input; nothing, with why, when it holds more than maxBytes or a read
    // fails.
    static std::optional<QByteArray> readStandardInput(qint64 maxBytes, QString& why);

private:
    class PrefixedLines;

    ToolOutput m_out;
    QFile m_stderr;
    std::unique_ptr<PrefixedLines> m_err;
    ToolStreams m_io;
};
