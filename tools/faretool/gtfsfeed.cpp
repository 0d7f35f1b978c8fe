#include "faretool/gtfsfeed.h"

#include "faretool/gtfserror.h"
#include "faretool/toolinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <zip.h>

#include <algorithm>

namespace {

constexpr qsizetype kChunk = 1 << 20;

}  // namespace

void GtfsFeed::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

GtfsFeed::GtfsFeed(const QString& path, Limits limits) : m_path(path), m_limits(limits) {
    const QFileInfo info(path);
    if (info.isDir()) return;
    if (!info.exists())
        throw GtfsError(QStringLiteral("%1: there is no such folder or file").arg(path));
    // libzip would open a pipe or a device and wait on it for good.
    if (const std::optional<QString> why = notARegularFile(path))
        throw GtfsError(QStringLiteral("%1: %2").arg(path, *why));
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw GtfsError(
            QStringLiteral("%1: neither a folder nor a zip that can be read: %2").arg(path, why));
    }
    m_zip.reset(archive);
}

GtfsFeed::~GtfsFeed() = default;

void GtfsFeed::take(const QString& where, qint64 bytes) {
    if (bytes > m_limits.fileBytes)
        throw GtfsError(
            QStringLiteral("%1: %2 bytes unpacked, more than the %3 a feed's file "
                           "may hold; nothing is imported")
                .arg(where, QString::number(bytes), QString::number(m_limits.fileBytes)));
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

bool GtfsFeed::readFromZip(const QString& where, const QString& fileName, QByteArray& bytes) {
    const zip_int64_t index = zip_name_locate(m_zip.get(), fileName.toUtf8().constData(), 0);
    if (index < 0) return false;
    zip_stat_t stat;
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        throw GtfsError(QStringLiteral("%1: the zip does not tell its size").arg(where));
    // The size the zip declares is judged before a byte is unpacked, and no more than it is
    // ever unpacked: a member that inflates beyond it is refused as it reaches it.
    take(where, stat.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(stat.size));
    zip_file_t* member = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!member)
        throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                            .arg(where, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    const auto close = qScopeGuard([member] { zip_fclose(member); });
    const qsizetype declared = qsizetype(stat.size);
    bytes = QByteArray(declared + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        const qsizetype room = std::min<qsizetype>(kChunk, bytes.size() - have);
        if (room == 0) break;
        const zip_int64_t got = zip_fread(member, bytes.data() + have, zip_uint64_t(room));
        if (got < 0)
            throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                                .arg(where, QString::fromLocal8Bit(zip_file_strerror(member))));
        if (got == 0) break;
        have += qsizetype(got);
    }
    if (have != declared)
        throw GtfsError(QStringLiteral("%1: cannot read it: it unpacks to %2%3 bytes, not the %4 "
                                       "the zip declares")
                            .arg(where, have > declared ? QStringLiteral("more than ") : QString(),
                                 QString::number(std::min(have, declared)),
                                 QString::number(declared)));
    bytes.truncate(have);
    return true;
}

const GtfsTable* GtfsFeed::optionalTable(const QString& fileName) {
    auto found = m_tables.find(fileName);
    if (found == m_tables.end()) {
        std::unique_ptr<GtfsTable> table;
        const QString where = QStringLiteral("%1: %2").arg(m_path, fileName);
        QByteArray bytes;
        if (read(where, fileName, bytes))
            table = std::make_unique<GtfsTable>(GtfsTable::parse(bytes, where, m_limits.tableRows));
        found = m_tables.emplace(fileName, std::move(table)).first;
    }
    return found->second.get();
}

const GtfsTable& GtfsFeed::table(const QString& fileName) {
    const GtfsTable* table = optionalTable(fileName);
    if (!table) throw GtfsError(QStringLiteral("%1: the feed has no %2").arg(m_path, fileName));
    return *table;
}
