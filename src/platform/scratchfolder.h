#pragma once
// A folder of the program's own for its temporary files: PARENT/NAME-XXXXXX, made by mkdtemp
// (only its owner may enter it), with a lock file inside, owner.lock, that holds the id of the
// process using it. A file is removed from it only by its name in the folder, never by a path,
// so nothing outside it is ever removed. The folder goes with the object: the files named at
// its making, the lock, then the folder itself, if nothing else is left in it.
// A run that did not end normally (killed, crashed, powered off) leaves its folder behind. So
// each new folder first sweeps away the leftovers of earlier ones, but only those provably
// left by this system and no longer used: a real folder (not a link) of the same NAME and six
// letters or digits, owned by this user, holding a regular file owner.lock whose process, on
// this host, no longer runs. From such a folder only the files named at making and the lock
// are removed, and the folder once it is empty. A folder without that lock, with an empty or
// unreadable one, or with the lock of a running process is never touched.
//   ScratchFolder folder("FB24", {"line.wav", "line.trace"});
//   folder.filePath("line.wav") → "/tmp/FB24-a1B2c3/line.wav"
#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

class ScratchFolder {
public:
    // names: every file the owner makes in the folder.
    ScratchFolder(const QString& name, const QStringList& names,
                  const QString& parent = QDir::tempPath());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder or its lock could not be made; it is then not used.
    bool isValid() const;
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;
    // Removes the file of that name in the folder, if there is one.
    void remove(const QString& name) const;

    // Removes the leftovers of dead owners in parent as described above; returns their paths.
    static QStringList sweep(const QString& parent, const QString& name, const QStringList& names);

    static constexpr char kLockName[] = "owner.lock";

private:
    QString m_path;
    QStringList m_names;
    std::unique_ptr<QLockFile> m_lock;
};
