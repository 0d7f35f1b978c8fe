#include "preview/ticketplugincache.h"

#include <QFileInfo>

TicketPluginCache& TicketPluginCache::shared() {
    static TicketPluginCache cache;
    return cache;
}

TicketPluginCache::Stamp TicketPluginCache::stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {path, -1, {}, {}};
    return {path, info.size(), info.lastModified(), info.metadataChangeTime()};
}

bool TicketPluginCache::unchanged() const {
    for (const Stamp& stamp : m_stamps)
        if (!(stampOf(stamp.path) == stamp)) return false;
    return true;
}

std::shared_ptr<const TicketPlugin> TicketPluginCache::reload(const QString& path,
                                                              QString* reason) {
    ++m_reads;
    // The pictures of the last good reading of this file: when it is refused for one of them,
    // that picture's coming back is a change too.
    QStringList pictures;
    if (path == m_path)
        for (size_t i = 1; i < m_stamps.size(); ++i) pictures << m_stamps[i].path;
    m_path = path;
    // Stamped before reading, so an edit made while reading shows as a change next time.
    m_stamps = {stampOf(path)};
    m_reason.clear();
    auto plugin = TicketPlugin::load(path, &m_reason);
    m_plugin = plugin ? std::make_shared<const TicketPlugin>(std::move(*plugin)) : nullptr;
    if (m_plugin) pictures = m_plugin->pictureFiles();
    for (const QString& picture : pictures) m_stamps.push_back(stampOf(picture));
    if (reason) *reason = m_reason;
    return m_plugin;
}

QString TicketPluginCache::refusal(const QString& path) {
    if (path.isEmpty() || current(path)) return {};
    return m_reason;
}

std::shared_ptr<const TicketPlugin> TicketPluginCache::current(const QString& path) {
    if (path.isEmpty()) return nullptr;
    if (path == m_path && !m_stamps.empty() && unchanged()) return m_plugin;
    return reload(path);
}
