// The two plug-in calls that fill the board's own controls; they need QtWidgets, so they live
// in the window library while the rest of the companion library stays in the core.
#include "preview/plugincalls.h"

#include "preview/ticketplugincache.h"

#include <QComboBox>
#include <QPlainTextEdit>

void ZR4_SetPlgComment(const QString& pluginPath, QPlainTextEdit* commentBox) {
    if (!commentBox) return;
    const auto plugin = TicketPluginCache::shared().current(pluginPath);
    if (!plugin) return;
    commentBox->setPlainText(plugin->comment());
}

void ZR4_SetCorpAddList(const QString& pluginPath, QComboBox* list) {
    if (!list) return;
    const auto plugin = TicketPluginCache::shared().current(pluginPath);
    if (!plugin) return;
    list->addItems(plugin->companies());
}
