/*
 * Opens a GTFS feed from a folder or a zip and hands out its files, either whole as cached tables
 * or as a byte source that GtfsRows draws on piece by piece. The constructor settles the kind
 * once: m_zip stays null for a folder, and read() and rows() branch on it. Both kinds then go the
 * same way: find the file, judge its size against the limits, read it, and refuse it if more bytes
 * come than that size. A file the feed lacks comes back as false or nullptr, while one that is
 * there but cannot be read is thrown as GtfsError. Tables also add to m_bytesRead, a running total
 * that streamed files leave alone.
 */
#include "faretool/gtfsfeed.h"

#include "faretool/gtfserror.h"
#include "faretool/toolinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace {

// The most that readFromZip asks for in one call. Its buffer has the full size from the start, so
// this bounds a single read and not the memory.
constexpr qsizetype kChunk = 1 << 20;

QString sizeRefusal(const QString& where, qint64 bytes, qint64 most) {
    return QStringLiteral(
               "%1: %2 bytes unpacked, more than the %3 a feed's file may hold; "
               "nothing is imported")
        .arg(where, QString::number(bytes), QString::number(most));
}

// A file of a folder feed, read a piece at a time. One byte more than the size told at the
// start shows a file that grows while it is read.
class FolderFileSource final : public ByteSource {
public:
    // The size is the one the caller looked up before the file was opened, so growth between the
    // look and the opening is noticed as well.
    FolderFileSource(const QString& path, const QString& where, qint64 size)
        : m_file(path), m_where(where), m_size(size) {
        if (!m_file.open(QIODevice::ReadOnly))
            throw GtfsError(
                QStringLiteral("%1: cannot read it: %2").arg(m_where, m_file.errorString()));
    }

    qsizetype read(char* into, qsizetype most) override {
        const qint64 got = m_file.read(into, most);
        if (got < 0)
            throw GtfsError(
                QStringLiteral("%1: cannot read it: %2").arg(m_where, m_file.errorString()));
        m_read += got;
        // With a size of 10, reads of 8 and then 5 bytes bring m_read to 13 and end here. Growth
        // shows only when the reader asks on past the told size, so it has to read until it gets
        // 0.
        if (m_read > m_size)
            throw GtfsError(QStringLiteral("%1: it grows while it is read").arg(m_where));
        return qsizetype(got);
    }

private:
    QFile m_file;
    QString m_where;
    qint64 m_size;
    qint64 m_read = 0;
};

// A member of a zip, unpacked a piece at a time; never more than it declares is unpacked.
class ZipMemberSource final : public ByteSource {
public:
    // Takes over the open member: the destructor closes it, so the caller must not. A copy would
    // close it a second time, which is why copying is deleted.
    ZipMemberSource(zip_file_t* member, const QString& where, qint64 declared)
        : m_member(member), m_where(where), m_declared(declared) {}
    ~ZipMemberSource() override { zip_fclose(m_member); }
    ZipMemberSource(const ZipMemberSource&) = delete;
    ZipMemberSource& operator=(const ZipMemberSource&) = delete;

    qsizetype read(char* into, qsizetype most) override {
        // One byte past the declared size is asked for, to tell a member that unpacks to more.
        const qint64 room = std::min<qint64>(most, m_declared - m_read + 1);
        // With 10 bytes declared and 8 read, a request for 100 is cut to 3: an honest member gives
        // 2 and then 0, a longer one gives the 11th byte and is refused. Room is at least 1 while
        // m_read is within the declared size and `most` is not 0; after that refusal it is 0, so a
        // further call reads nothing.
        if (room <= 0) return 0;
        const zip_int64_t got = zip_fread(m_member, into, zip_uint64_t(room));
        if (got < 0)
            throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                                .arg(m_where, QString::fromLocal8Bit(zip_file_strerror(m_member))));
        m_read += got;
        if (m_read > m_declared)
            throw GtfsError(QStringLiteral("%1: cannot read it: it unpacks to more than the %2 "
                                           "bytes the zip declares")
                                .arg(m_where, QString::number(m_declared)));
        // A read of 0 means the member has ended. Without this check one that ends early would
        // pass for a complete, shorter file.
        if (got == 0 && m_read < m_declared)
            throw GtfsError(
                QStringLiteral("%1: cannot read it: it unpacks to %2 bytes, not the "
                               "%3 the zip declares")
                    .arg(m_where, QString::number(m_read), QString::number(m_declared)));
        return qsizetype(got);
    }

private:
    zip_file_t* m_member;
    QString m_where;
    qint64 m_declared;
    qint64 m_read = 0;
};

// A member name that could lead out of a folder, or that no zip tool writes for a file.
bool strangeName(const QString& name) {
    // Two dots count only as a whole part of the path: "a/../routes.txt" is strange,
    // "v1..2/routes.txt" is not.
    return name.startsWith(u'/') || name.contains(u'\\') ||
           name.split(u'/').contains(QStringLiteral(".."));
}

}  // namespace

// The archive is opened read-only, so there is nothing to write back and discarding it is enough
// to close it.
void GtfsFeed::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

GtfsFeed::GtfsFeed(const QString& path, Limits limits) : m_path(path), m_limits(limits) {
    const QFileInfo info(path);
    // A folder leaves m_zip null, which is what read() and rows() go by, and m_prefix empty, so
    // where() puts nothing before the file name.
    if (info.isDir()) return;
    if (!info.exists())
        throw GtfsError(QStringLiteral("%1: there is no such folder or file").arg(path));
    // libzip would open a pipe or a device and wait on it for good.
    if (const std::optional<QString> why = notARegularFile(path))
        throw GtfsError(QStringLiteral("%1: %2").arg(path, *why));
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        // Without an archive there is only the error code, so a zip_error_t is built from it to
        // get the text. That text belongs to `reason` and is copied into `why` before
        // zip_error_fini releases it.
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw GtfsError(
            QStringLiteral("%1: neither a folder nor a zip that can be read: %2").arg(path, why));
    }
    // The archive is handed over before feedFolder() runs, because that method lists the entries
    // through m_zip, and because its refusal of several feeds then still closes the zip.
    m_zip.reset(archive);
    m_prefix = feedFolder();
}

GtfsFeed::~GtfsFeed() = default;

QString GtfsFeed::feedFolder() const {
    // Every feed has a routes.txt: the folders that hold one are the feeds of the zip.
    static const QString kMarker = QStringLiteral("routes.txt");
    QStringList folders;
    const zip_int64_t entries = zip_get_num_entries(m_zip.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* raw = zip_get_name(m_zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw) continue;
        const QString name = QString::fromUtf8(raw);
        // A routes.txt at the top settles it, whatever folders were gathered before, so a feed at
        // the top with another in a folder is not refused.
        if (name == kMarker) return QString();
        if (!name.endsWith(u'/' + kMarker) || strangeName(name)) continue;
        // "city/routes.txt" without its last 10 characters leaves "city/". The slash stays, so
        // that m_prefix + fileName is the member's full name.
        folders << name.chopped(kMarker.size());
    }
    // With no folder found value(0) is an empty string: the constructor then succeeds, and the
    // lack of routes.txt shows when a caller asks for that table.
    if (folders.size() <= 1) return folders.value(0);
    folders.sort();
    throw GtfsError(
        QStringLiteral("%1: the zip holds %2 feeds, in %3; unpack it and give the "
                       "folder of one")
            .arg(m_path, QString::number(folders.size()), folders.join(QStringLiteral(", "))));
}

QString GtfsFeed::where(const QString& fileName) const {
    return QStringLiteral("%1: %2").arg(m_path, m_prefix + fileName);
}

void GtfsFeed::take(const QString& where, qint64 bytes) {
    if (bytes > m_limits.fileBytes) throw GtfsError(sizeRefusal(where, bytes, m_limits.fileBytes));
    // Written as a subtraction because m_bytesRead never passes the total, so the difference
    // cannot go negative, while a sum could overflow. With the default limits two files of 256 MiB
    // fit and a third of one byte is refused.
    if (bytes > m_limits.totalBytes - m_bytesRead)
        throw GtfsError(QStringLiteral("%1: with it the feed's files come to more than the %2 "
                                       "bytes unpacked a feed may hold; nothing is imported")
                            .arg(where, QString::number(m_limits.totalBytes)));
    m_bytesRead += bytes;
}

bool GtfsFeed::read(const QString& where, const QString& fileName, QByteArray& bytes) {
    return m_zip ? readFromZip(where, fileName, bytes) : readFromFolder(where, fileName, bytes);
}

bool GtfsFeed::readFromFolder(const QString& where, const QString& fileName, QByteArray& bytes) {
    const QString path = QDir(m_path).filePath(fileName);
    const QFileInfo info(path);
    // exists() follows links, so a link to nothing does not exist and yet is a link. It goes on to
    // notARegularFile() instead of passing for a file the feed lacks.
    if (!info.exists() && !info.isSymLink()) return false;
    if (const std::optional<QString> why = notARegularFile(path))
        throw GtfsError(QStringLiteral("%1: %2").arg(where, *why));
    take(where, info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GtfsError(QStringLiteral("%1: cannot read it: %2").arg(where, file.errorString()));
    // One byte more than the size told shows a file that grows while it is read.
    bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size())
        throw GtfsError(QStringLiteral("%1: it grows while it is read").arg(where));
    return true;
}

qint64 GtfsFeed::zipIndex(const QString& fileName) const {
    // Flags of 0 ask for the exact name, case included, so "Stops.txt" is not found as
    // "stops.txt".
    return zip_name_locate(m_zip.get(), (m_prefix + fileName).toUtf8().constData(), 0);
}

qint64 GtfsFeed::declaredSize(const QString& where, qint64 index, qint64 most) const {
    zip_stat_t stat;
    // A field of zip_stat_t means something only when its bit in `valid` is set, so the size is
    // not used without it.
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        throw GtfsError(QStringLiteral("%1: the zip does not tell its size").arg(where));
    // The size the zip declares is judged before a byte is unpacked, and no more than it is
    // ever unpacked: a member that inflates beyond it is refused as it reaches it.
    const qint64 size = stat.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(stat.size);
    if (size > most) throw GtfsError(sizeRefusal(where, size, most));
    // With the default floor of 16 MiB and ratio of 100, a member of 200 MiB must have more than
    // about 2 MiB packed: 1 MiB is refused, 3 MiB passes. A member whose packed size is not told
    // skips this test.
    if (size > m_limits.ratioFloorBytes && (stat.valid & ZIP_STAT_COMP_SIZE) &&
        qint64(stat.comp_size) < size / m_limits.packRatio)
        throw GtfsError(QStringLiteral("%1: %2 bytes unpacked from %3 packed, more than %4 "
                                       "times as many, which no feed's text packs to; nothing "
                                       "is imported")
                            .arg(where, QString::number(size), QString::number(stat.comp_size),
                                 QString::number(m_limits.packRatio)));
    return size;
}

bool GtfsFeed::readFromZip(const QString& where, const QString& fileName, QByteArray& bytes) {
    const qint64 index = zipIndex(fileName);
    if (index < 0) return false;
    const qint64 declared = declaredSize(where, index, m_limits.fileBytes);
    take(where, declared);
    zip_file_t* member = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!member)
        throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                            .arg(where, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    // The source owns the member from here on, so it is closed even if making the buffer or a read
    // throws.
    ZipMemberSource source(member, where, declared);
    bytes = QByteArray(qsizetype(declared), Qt::Uninitialized);
    qsizetype have = 0;
    // The loop cannot spin: while bytes are still owed, source.read() throws at the end of the
    // member rather than returning 0. A member declared empty skips the loop and meets only the
    // read past the end.
    while (have < bytes.size()) {
        const qsizetype got =
            source.read(bytes.data() + have, std::min<qsizetype>(kChunk, bytes.size() - have));
        have += got;
    }
    // The read past the end tells a member that unpacks to more than it declares.
    char past = 0;
    source.read(&past, 1);
    return true;
}

std::unique_ptr<ByteSource> GtfsFeed::openInFolder(const QString& where, const QString& fileName) {
    const QString path = QDir(m_path).filePath(fileName);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return nullptr;
    if (const std::optional<QString> why = notARegularFile(path))
        throw GtfsError(QStringLiteral("%1: %2").arg(where, *why));
    // Judged against streamBytes and not passed to take(): the rows are not held in memory as a
    // whole, so they do not use up the total for tables.
    if (info.size() > m_limits.streamBytes)
        throw GtfsError(sizeRefusal(where, info.size(), m_limits.streamBytes));
    return std::make_unique<FolderFileSource>(path, where, info.size());
}

std::unique_ptr<ByteSource> GtfsFeed::openInZip(const QString& where, const QString& fileName) {
    const qint64 index = zipIndex(fileName);
    if (index < 0) return nullptr;
    const qint64 declared = declaredSize(where, index, m_limits.streamBytes);
    zip_file_t* member = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!member)
        throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                            .arg(where, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    // The member reads through the archive that m_zip holds, so the rows have to be read while
    // this feed is alive.
    return std::make_unique<ZipMemberSource>(member, where, declared);
}

std::unique_ptr<GtfsRows> GtfsFeed::rows(const QString& fileName) {
    const QString at = where(fileName);
    std::unique_ptr<ByteSource> source =
        m_zip ? openInZip(at, fileName) : openInFolder(at, fileName);
    if (!source) return nullptr;
    return std::make_unique<GtfsRows>(std::move(source), at, m_limits.streamRows);
}

std::unique_ptr<GtfsRows> GtfsFeed::requireRows(const QString& fileName) {
    std::unique_ptr<GtfsRows> found = rows(fileName);
    if (!found) throw GtfsError(QStringLiteral("%1: the feed has no %2").arg(m_path, fileName));
    return found;
}

// A missing file is kept too, as a null table, so it is looked for once. A read or parse that
// throws leaves no entry, and the next call tries again. Entries of a std::map's unique_ptrs stay
// where they are as others are added, so a table handed out remains valid for the life of the
// feed.
const GtfsTable* GtfsFeed::optionalTable(const QString& fileName) {
    auto found = m_tables.find(fileName);
    if (found == m_tables.end()) {
        std::unique_ptr<GtfsTable> table;
        const QString at = where(fileName);
        QByteArray bytes;
        if (read(at, fileName, bytes))
            table = std::make_unique<GtfsTable>(GtfsTable::parse(bytes, at, m_limits.tableRows));
        found = m_tables.emplace(fileName, std::move(table)).first;
    }
    return found->second.get();
}

const GtfsTable& GtfsFeed::table(const QString& fileName) {
    const GtfsTable* table = optionalTable(fileName);
    if (!table) throw GtfsError(QStringLiteral("%1: the feed has no %2").arg(m_path, fileName));
    return *table;
}
