#pragma once
// Replacing a file the program keeps (the settings, the board's view, the voice) whole, so that
// a save that fails at any point, a full disk included, leaves the old file as it was: the new
// content goes to a temporary file in the same folder (the file's name, ".saving-" and six
// letters or digits), is flushed, synced to disk through its handle and checked, and only then
// renamed over the old file. A file kept through a link stays a link: the link is followed and
// the file it leads to is replaced, its temporary file beside it. A folder, pipe or device in
// the file's place is not the program's to replace and is refused unopened.
//   SafeWriter().replace("/home/u/FB24.view", bytes);
#include <QByteArray>
#include <QString>

class QFileDevice;
class QIODevice;

class SafeWriter {
public:
    virtual ~SafeWriter() = default;

    // AppError 76 when the folder cannot be made, 75 when something other than a regular file
    // stands in the file's place or no file can be made there, 57 when the content did not
    // reach the disk whole (a full disk, a failing one).
    void replace(const QString& path, const QByteArray& content);

    // The file a save of `path` replaces: where its links lead, followed one by one (a link to
    // nothing leads to the name it holds), or the path itself when it is no link. AppError 75
    // for links that lead round in a loop or hold a name this program cannot write back.
    static QString target(const QString& path);

protected:
    // Writes the whole content into the still temporary file; false when that failed.
    // Tests make a save fail part-way here: as root no file permission stops a write.
    virtual bool writeContent(QIODevice& file, const QByteArray& content);
    // Pushes what was written to the disk through the file's handle (flush, fdatasync); false
    // when the disk did not take it. Tests make the sync fail here.
    virtual bool syncContent(QFileDevice& file);
};
