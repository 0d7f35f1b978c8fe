#pragma once
// The settings file on disk, read whole and replaced whole. A save writes the new content to
// a temporary file in the same folder, syncs it to disk through its handle and renames it over
// the old file,
// so a save that fails at any point leaves the old file exactly as it was and no temporary
// file behind; the folder is made first when it does not exist yet. What the bytes mean is
// inicodec's business, where the file lives the caller's.
#include <QByteArray>
#include <QString>

class QFileDevice;
class QIODevice;

class SettingsFile {
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}
    virtual ~SettingsFile() = default;

    // AppError 53 when there is no such file, 75 when it is not a regular file (it is then not
    // opened) or cannot be opened, 57 when it cannot be read.
    QByteArray read() const;
    // AppError 76, 75 or 57 when the new content could not be put in place; 75 too when
    // something other than a regular file stands in the file's place.
    void write(const QByteArray& content);

protected:
    // Writes the whole content into the still temporary file; false when that failed.
    // Tests make a save fail part-way here: as root no file permission stops a write.
    virtual bool writeContent(QIODevice& file, const QByteArray& content);
    // Pushes what was written to the disk through the file's handle (flush, fdatasync); false
    // when the disk did not take it. Tests make the sync fail here.
    virtual bool syncContent(QFileDevice& file);

private:
    QString m_path;
};
