#include "app/programoptionshost.h"

#include "board/form1.h"
#include "options/frmoption.h"
#include "panel/frmctl.h"
#include "panel/panelsettings.h"
#include "platform/companion.h"
#include "preview/plugincalls.h"
#include "preview/pluginproperties.h"
#include "preview/ticketplugincache.h"
#include "preview/ticketwarnings.h"
#include "settings/settingsstore.h"

#include <QDesktopServices>
#include <QUrl>

void ProgramOptionsHost::setOptions(frmOption* options) {
    m_options = options;
    if (!m_options) return;
    showPluginNotes();
    if (!m_pluginLines.isEmpty()) m_options->showPluginProperties(m_pluginLines);
}

void ProgramOptionsHost::showPluginNotes() {
    // The plug-in just read and checked; what may keep it from printing as meant is said
    // under its comment, where its author looks. Worked out only for a dialog that shows it:
    // the start-up's plug-in waits for the first 設定....
    if (!m_options || !m_plugin) return;
    m_options->showPluginComment(
        m_plugin->comment(),
        ticketwarnings::all(*m_plugin, ticketwarnings::sampleFields(*m_plugin)));
}

void ProgramOptionsHost::SetProp() {
    using S = Setting;
    m_board.showTicketNumbers(m_store.checked(S::AutoSeirikenNum));
    m_board.SeirikenNumSet(m_store.listIndex(S::SeirikenNumMode),
                           m_store.value(S::SeirikenZeroPad));
    // The labels take the colour of the backlight mode pressed on the panel: the backlight
    // below gives it them, whether or not its picture loads.
    m_board.setCellColors(m_store.color(S::DegitBackColor), m_store.color(S::DegitBaseForeColor),
                          m_store.color(S::DegitForeColor));
    m_board.setStripColors(m_store.color(S::ChimeiBackColor), m_store.color(S::ChimeiForeColor));
    m_board.setStripFont(m_store.listIndex(S::ChimeiFontMode),
                         m_store.value(S::ChimeiFontBold) == 1);

    ApplyBacklight();
    // A plug-in chosen in the dialog shows at once, not at the next stop.
    m_panel.redrawTicket();
}

void ProgramOptionsHost::ApplyBacklight() {
    m_board.ApplyBacklight(m_panel.backlightMode(), m_settings.backlightSettings());
}

void ProgramOptionsHost::openFolder(const QString& path) {
    // The dialog hands on only paths of existing folders.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int32_t ProgramOptionsHost::SetPlgin(const QString& strFileName) {
    if (strFileName.isEmpty()) return 0;
    PlgInfo info;
    if (ZR4_GetPlgInfo(strFileName, info) == 0) return 0;
    if (auto plugin = TicketPluginCache::shared().current(strFileName)) {
        m_plugin = std::move(plugin);
        showPluginNotes();
    }
    m_pluginLines = pluginPropertyLines(info);
    if (m_options) m_options->showPluginProperties(m_pluginLines);
    m_panel.resizePreview(QSize(info.PreviewWidth, info.PreviewHeight));
    if (info.CorpCount >= 1) {
        // As on the device's panel the list starts with no company chosen; the driver picks one.
        m_panel.listCompanies(strFileName);
    }
    return 1;
}

void ProgramOptionsHost::choosePlugin() {
    const QString nul(QChar(u'\0'));
    const QString path = Zr3FileDlg(
        m_options, 0,
        QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul,
        m_options ? std::get<QString>(m_options->read(Setting::SeirikenPluginPath)) : QString(),
        QStringLiteral("プラグインの選択"));
    m_panel.clearCompanies();
    if (SetPlgin(path) != 0) {
        // Into the dialog's copy: the store takes it with the rest at OK.
        if (m_options) m_options->write(Setting::SeirikenPluginPath, path);
    } else {
        MsgBox(m_options, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("プラグインロードエラー"));
    }
}
