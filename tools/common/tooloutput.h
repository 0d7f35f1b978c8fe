#pragma once
// A file a tool writes, given by its path, and what the tool may do to what stands there. A
// tool runs as root in CI and in containers, where nothing stops it from replacing /dev/null,
// so it replaces only a regular file, and only once the new content is whole:
// - "-" is standard output;
// - something that is neither a regular file nor a folder (a device such as /dev/null or
//   /dev/full, a pipe, a terminal) is written into directly, never replaced or truncated;
// - a folder is refused;
// - a link is followed, and what it leads to is treated by these rules; a regular file (or
//   nothing yet) at the end of the links is written as a temporary file in that file's own
//   folder, synced and renamed onto it, so the link stays a link and the old content stays
//   whole until the new one is complete. The file keeps its access rights (and, written by
//   root, its owner); a new one gets those the umask gives.
// Every write is checked, and the first failure is kept: commit() fails when any write did,
// and a replaced file is then left as it was, with no temporary file beside it.
//   ToolOutput out(path);
//   if (!out.isOpen() || out.write(bytes) != bytes.size() || !out.commit())
//       say(io.err, out.failure());   // "8.hy3: cannot write it: No space left on device"
#include "common/toolstreams.h"

#include <QIODevice>
#include <QString>

struct stat;

class ToolOutput final : public QIODevice {
public:
    // Opens path by the rules above; isOpen() is false, and failure() says why, when it cannot.
    explicit ToolOutput(QString path, ToolLanguage language = ToolLanguage::English);
    ~ToolOutput() override;
    ToolOutput(const ToolOutput&) = delete;
    ToolOutput& operator=(const ToolOutput&) = delete;

    // The whole of bytes written to path, committed; false with `failure` set when not.
    static bool writeWhole(const QString& path, const QByteArray& bytes, QString& failure,
                           ToolLanguage language = ToolLanguage::English);

    bool isSequential() const override { return true; }

    // Puts the content in place: a replaced file is synced and renamed onto its target, a
    // device the tool opened is closed. False when that or any write before it failed.
    bool commit();

    // The output as messages name it: the path as given, or standard output for "-".
    QString name() const;
    // "NAME: why", once something failed; empty before.
    QString failure() const;

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    enum class Mode { Refused, Direct, Replace };

    void openDirect(const QString& path);
    // `old`: the regular file that stands at target now, or null for none.
    void openReplacing(const QString& target, const struct stat* old);
    void fail(const QString& why);
    void failWithErrno(int error);
    QString text(const char* english, const char* japanese) const;

    QString m_path;
    ToolLanguage m_language;
    Mode m_mode = Mode::Refused;
    int m_fd = -1;
    bool m_ownsFd = false;
    QByteArray m_temporary;  // a replacing output's own file until it is renamed or removed
    QByteArray m_target;     // the file a replacing output is renamed onto
    unsigned m_permissions = 0;
    bool m_keepsOwner = false;
    unsigned m_owner = 0;
    unsigned m_group = 0;
    QString m_why;
    bool m_committed = false;
};
