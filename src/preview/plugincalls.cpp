#include "preview/plugincalls.h"

#include "preview/ticketpainter.h"
#include "preview/ticketplugincache.h"

// Asked for when the plug-in is chosen or loaded, so the file is read and checked anew.
int32_t ZR4_GetPlgInfo(const QString& pluginPath, PlgInfo& info) {
    const auto plugin = TicketPluginCache::shared().reload(pluginPath);
    if (!plugin) return 0;
    info = plugin->info();
    return 1;
}

void ZR4_DrawSeiriken(const QString& pluginPath, QPainter& painter, const QString& stopName,
                      const QString& dateText, const QString& timeText, int32_t routeNumber,
                      int16_t ticketNo, int16_t rowNumber, int16_t companyIndex) {
    // The kept plug-in, read again only when its file or a picture changed: an edited
    // plug-in shows at the next ticket, and one that no longer reads draws nothing rather
    // than a stale ticket.
    const auto plugin = TicketPluginCache::shared().current(pluginPath);
    if (!plugin) return;
    TicketPainter(*plugin).draw(
        painter, {stopName, dateText, timeText, routeNumber, ticketNo, rowNumber, companyIndex});
}
