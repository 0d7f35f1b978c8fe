#pragma once
// The settings file on disk, read whole and replaced whole through the safe write (SafeWriter):
// a save that fails at any point leaves the old file exactly as it was and no temporary file
// behind, and a settings file kept through a link stays a link, its target replaced. A lock
// file beside it tells a second copy of the program on the same file that it is not alone.
// What the bytes mean is inicodec's business, where the file lives the caller's.
//
// The files kept beside the settings file (the board's view) are saved through the same safe
// write, so a test that makes the settings file's save fail makes theirs fail too.
#include "platform/safewriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

class SettingsFile : public SafeWriter {
public:
    // An empty path: no place for the file could be found; nothing is read or written.
    explicit SettingsFile(QString path);
    ~SettingsFile() override;

    const QString& path() const { return m_path; }

    // AppError 53 when there is no such file, 75 when it is not a regular file (it is then not
    // opened), cannot be opened or is longer than any settings file can be (it is then not
    // read), 57 when it cannot be read.
    QByteArray read() const;
    // AppError 76, 75 or 57 when the new content could not be put in place; 75 too when
    // something other than a regular file stands in the file's place.
    void write(const QByteArray& content);

    // Where a copy of the file is kept: its own name followed by ".bak" (FB24.in4.bak).
    QString backupPath() const { return m_path + QStringLiteral(".bak"); }
    // Keeps the file as it stands at backupPath(), replacing an older copy; nothing when there is
    // no regular file to keep. The copy is a second name for the same content, so a file of any
    // size is kept at once; where the file system has no second names, it is copied the way a
    // save writes. AppError as read and write.
    void keepBackup();

    enum class Lock {
        Held,       // this copy holds the lock
        NotMade,    // no lock could be made (its folder cannot be written): nothing stops a save
        OtherCopy,  // another running copy holds it
        NotAFile,   // something other than a regular file stands in the lock's place
    };
    // The lock beside the file: its name followed by ".lock".
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }
    // Takes the lock, held until this object goes or unlock(). The folder is made first, so a
    // copy that starts before the folder exists still locks. What stands in the lock's place
    // is judged before it is opened: a regular file or nothing, anything else (a pipe, a
    // device, a folder, a link) is refused unopened. A lock that names no holder (empty, cut
    // short, not a lock at all) and a lock left by a copy that is no longer running are taken
    // over.
    Lock lock();
    bool locked() const;
    void unlock();
    // Removes what a save killed between naming its temporary file and renaming it left beside
    // the file (and beside its link's target): regular files named like the save's own
    // temporary files (the file's name, or the backup's, ".saving-" and six letters or digits).
    // Only while the lock is held, since another copy's save under way looks the same. Returns
    // the names removed.
    QStringList removeLeftovers() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
