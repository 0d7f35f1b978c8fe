#include "faretool/gtfsfeed.h"

#include "faretool/gtfserror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

// Far beyond any feed's stop_times.txt, and below what one QByteArray can hold.
constexpr zip_uint64_t kMaxMemberBytes = zip_uint64_t(1) << 30;

}  // namespace

void GtfsFeed::ZipCloser::operator()(zip* archive) const { zip_discard(archive); }

GtfsFeed::GtfsFeed(const QString& path) : m_path(path) {
    const QFileInfo info(path);
    if (info.isDir()) return;
    if (!info.exists())
        throw GtfsError(QStringLiteral("%1: there is no such folder or file").arg(path));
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

bool GtfsFeed::read(const QString& where, const QString& fileName, QByteArray& bytes) const {
    if (!m_zip) {
        QFile file(QDir(m_path).filePath(fileName));
        if (!file.exists()) return false;
        if (!file.open(QIODevice::ReadOnly))
            throw GtfsError(
                QStringLiteral("%1: cannot read it: %2").arg(where, file.errorString()));
        bytes = file.readAll();
        return true;
    }
    const zip_int64_t index = zip_name_locate(m_zip.get(), fileName.toUtf8().constData(), 0);
    if (index < 0) return false;
    zip_stat_t stat;
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        throw GtfsError(QStringLiteral("%1: the zip does not tell its size").arg(where));
    if (stat.size > kMaxMemberBytes)
        throw GtfsError(
            where +
            QStringLiteral(": %1 bytes unpacked, more than a feed's file can be").arg(stat.size));
    zip_file_t* member = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!member)
        throw GtfsError(QStringLiteral("%1: cannot read it: %2")
                            .arg(where, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    bytes.resize(qsizetype(stat.size));
    const zip_int64_t got = zip_fread(member, bytes.data(), stat.size);
    const bool whole = got >= 0 && zip_uint64_t(got) == stat.size;
    const QString why = whole ? QString() : QString::fromLocal8Bit(zip_file_strerror(member));
    zip_fclose(member);
    if (!whole) throw GtfsError(QStringLiteral("%1: cannot read it: %2").arg(where, why));
    return true;
}

const GtfsTable* GtfsFeed::optionalTable(const QString& fileName) {
    auto found = m_tables.find(fileName);
    if (found == m_tables.end()) {
        std::unique_ptr<GtfsTable> table;
        const QString where = QStringLiteral("%1: %2").arg(m_path, fileName);
        QByteArray bytes;
        if (read(where, fileName, bytes))
            table = std::make_unique<GtfsTable>(GtfsTable::parse(bytes, where));
        found = m_tables.emplace(fileName, std::move(table)).first;
    }
    return found->second.get();
}

const GtfsTable& GtfsFeed::table(const QString& fileName) {
    const GtfsTable* table = optionalTable(fileName);
    if (!table) throw GtfsError(QStringLiteral("%1: the feed has no %2").arg(m_path, fileName));
    return *table;
}
