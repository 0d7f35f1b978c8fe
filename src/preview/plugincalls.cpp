#include "preview/plugincalls.h"

#include "preview/ticketpainter.h"
#include "preview/ticketplugin.h"

int32_t ZR4_GetPlgInfo(const QString& pluginPath, PlgInfo& info) {
    const auto plugin = TicketPlugin::load(pluginPath);
    if (!plugin) return 0;
    info = plugin->info();
    return 1;
}

void ZR4_DrawSeiriken(const QString& pluginPath, QPainter& painter, const QString& stopName,
                      const QString& dateText, const QString& timeText, int32_t routeNumber,
                      int16_t ticketNo, int16_t rowNumber, int16_t companyIndex) {
    if (pluginPath.isEmpty()) return;
    // Read afresh at every ticket: the file may have been edited since it was chosen, and a
    // plug-in that no longer reads draws nothing rather than a stale ticket.
    const auto plugin = TicketPlugin::load(pluginPath);
    if (!plugin) return;
    TicketPainter(*plugin).draw(
        painter, {stopName, dateText, timeText, routeNumber, ticketNo, rowNumber, companyIndex});
}
