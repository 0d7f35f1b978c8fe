#pragma once
// The settings file on disk, read whole and replaced whole. A save writes the new content to
// a temporary file in the same folder, syncs it to disk through its handle and renames it over
// the old file, so a save that fails at any point leaves the old file exactly as it was and no
// temporary file behind; the folder is made first when it does not exist yet. A lock file beside it
// tells a second copy of the program on the same file that it is not alone. What the bytes mean is
// inicodec's business, where the file lives the caller's.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QFileDevice;
class QIODevice;
class QLockFile;

class SettingsFile {
public:
    explicit SettingsFile(QString path);
    virtual ~SettingsFile();

    const QString& path() const { return m_path; }

    // AppError 53 when there is no such file, 75 when it is not a regular file (it is then not
    // opened) or cannot be opened, 57 when it cannot be read.
    QByteArray read() const;
    // AppError 76, 75 or 57 when the new content could not be put in place; 75 too when
    // something other than a regular file stands in the file's place.
    void write(const QByteArray& content);

    // Where a copy of the file is kept: its own name followed by ".bak" (FB24.in4.bak).
    QString backupPath() const { return m_path + QStringLiteral(".bak"); }
    // Copies the file as it stands to backupPath() the way a save writes, replacing an older
    // copy; nothing when there is no regular file to copy. AppError as read and write.
    void keepBackup();

    // Takes the lock beside the file (its name followed by ".lock"), held until this object
    // goes. False when another running copy holds it; a lock that cannot be made for another
    // reason (its folder missing or full) stops nothing. A lock left behind by a copy that is
    // no longer running is taken over.
    bool lock();
    bool locked() const;
    // Removes what a save killed between naming its temporary file and renaming it left beside
    // the file: regular files named like the save's own temporary files (the file's name, or
    // the backup's, ".saving-" and six letters or digits). Only while the lock is held, since
    // another copy's save under way looks the same. Returns the names removed.
    QStringList removeLeftovers() const;

protected:
    // Writes the whole content into the still temporary file; false when that failed.
    // Tests make a save fail part-way here: as root no file permission stops a write.
    virtual bool writeContent(QIODevice& file, const QByteArray& content);
    // Pushes what was written to the disk through the file's handle (flush, fdatasync); false
    // when the disk did not take it. Tests make the sync fail here.
    virtual bool syncContent(QFileDevice& file);

private:
    void writeWhole(const QString& path, const QByteArray& content);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
