/*
 * Wires a command-line tool's output and error streams together and turns the outcome of the run
 * into an exit code. Text sent to the error stream gathers in PrefixedLines until a newline, then
 * goes on to standard error. Call finish() last: it commits standard output, after which nothing
 * more can be written there.
 */
#include "common/toolconsole.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

// Standard error, each line begun with the tool's name. A line is held until its end, since
// its start decides whether the name goes before it.
class ToolConsole::PrefixedLines final : public QIODevice {
public:
    PrefixedLines(QIODevice& to, const QString& program) : m_to(to), m_program(program.toUtf8()) {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Also called for a last line without a newline; with nothing held it does nothing, so
    // repeated calls are harmless.
    void flushLine() {
        if (m_line.isEmpty()) return;
        if (!startsAsIs(m_line)) m_to.write(m_program + ": ");
        m_to.write(m_line);
        m_line.clear();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        for (qint64 i = 0; i < size; ++i) {
            m_line += data[i];
            if (data[i] == '\n') flushLine();
        }
        return size;
    }

private:
    bool startsAsIs(const QByteArray& line) const {
        // With the program "fare-tool", both "fare-tool: x" and "fare-tool pack: x" pass
        // unchanged, while "fare-tools: x" gets the name.
        if (line.startsWith(m_program + ':') || line.startsWith(m_program + ' ')) return true;
        if (line.startsWith("usage:") || line.startsWith("使い方:")) return true;
        return line.startsWith(' ') || line.startsWith('\t') || line.startsWith('\n');
    }

    QIODevice& m_to;
    QByteArray m_program;
    QByteArray m_line;
};

namespace {

// Unbuffered, so complaints and results interleave as they are written.
QFile& openedOnStandardError(QFile& file) {
    file.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

}  // namespace

// The members are built in their declared order: m_stderr must exist before it is opened for
// m_err, and m_io refers to both streams.
ToolConsole::ToolConsole(const QString& program, ToolLanguage language)
    : m_out(QStringLiteral("-"), language),
      m_err(std::make_unique<PrefixedLines>(openedOnStandardError(m_stderr), program)),
      m_io{m_out, *m_err} {}

ToolConsole::~ToolConsole() { m_err->flushLine(); }

int ToolConsole::finish(int exit) {
    // Held text goes out first, so it cannot run together with the failure line below.
    m_err->flushLine();
    if (m_out.commit()) return exit;
    m_err->write((m_out.failure() + u'\n').toUtf8());
    m_err->flushLine();
    // A lost output turns 0 into 1, but a usage error's 2 stays 2.
    return exit == toolexit::kSuccess ? toolexit::kFailure : exit;
}

QStringList ToolConsole::arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString ToolConsole::inputName(const QString& path, ToolLanguage language) {
    if (path != u"-") return path;
    return language == ToolLanguage::Japanese ? QStringLiteral("標準入力")
                                              : QStringLiteral("standard input");
}

std::optional<QByteArray> ToolConsole::readStandardInput(qint64 maxBytes, QString& why) {
    QByteArray bytes;
    QByteArray block(64 * 1024, '\0');
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, block.data(), size_t(block.size()));
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = QStringLiteral("cannot read it: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.append(block.constData(), n);
        // Checked after each block, so exactly maxBytes is accepted and memory use exceeds the
        // limit by one block at most.
        if (bytes.size() > maxBytes) {
            why = QStringLiteral("it is longer than %1 bytes, more than such a file can be")
                      .arg(maxBytes);
            return std::nullopt;
        }
    }
}
