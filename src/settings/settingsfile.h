#pragma once
// The settings file on disk, read whole and replaced whole. A save writes the new content to
// a temporary file in the same folder, flushes it to disk and renames it over the old file,
// so a save that fails at any point leaves the old file exactly as it was and no temporary
// file behind; the folder is made first when it does not exist yet. What the bytes mean is
// inicodec's business, where the file lives the caller's.
#include <QByteArray>
#include <QString>

class QIODevice;

class SettingsFile {
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}
    virtual ~SettingsFile() = default;

    const QString& path() const { return m_path; }

    // AppError 53 when there is no such file, 75 or 57 when it cannot be opened or read.
    QByteArray read() const;
    // AppError 76, 75 or 57 when the new content could not be put in place.
    void write(const QByteArray& content);

protected:
    // Writes the whole content into the still temporary file; false when that failed.
    // Tests make a save fail part-way here: as root no file permission stops a write.
    virtual bool writeContent(QIODevice& file, const QByteArray& content);

private:
    QString m_path;
};
