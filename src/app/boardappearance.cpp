#include "app/boardappearance.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "panel/panelsettings.h"
#include "platform/companion.h"
#include "preview/plugincalls.h"
#include "preview/pluginproperties.h"
#include "preview/ticketplugincache.h"
#include "preview/ticketwarnings.h"
#include "settings/frmoption.h"
#include "settings/settingssource.h"

#include <QDesktopServices>
#include <QUrl>

void BoardAppearance::SetProp() {
    using S = Setting;
    m_board.showTicketNumbers(settings::checked(S::AutoSeirikenNum));
    m_board.SeirikenNumSet(settings::listIndex(S::SeirikenNumMode),
                           settings::value(S::SeirikenZeroPad));
    // The labels take the colour of the backlight mode pressed on the panel: the backlight
    // below gives it them, whether or not its picture loads.
    m_board.setCellColors(settings::color(S::DegitBackColor),
                          settings::color(S::DegitBaseForeColor),
                          settings::color(S::DegitForeColor));
    m_board.setStripColors(settings::color(S::ChimeiBackColor),
                           settings::color(S::ChimeiForeColor));
    m_board.setStripFont(settings::listIndex(S::ChimeiFontMode),
                         settings::value(S::ChimeiFontBold) == 1);

    ApplyBacklight();
    // A plug-in chosen in the dialog shows at once, not at the next stop.
    m_panel.redrawTicket();
}

void BoardAppearance::ApplyBacklight() {
    m_board.ApplyBacklight(m_panel.backlightMode(), m_settings.backlightSettings());
}

void BoardAppearance::openFolder(const QString& path) {
    // The dialog hands on only paths of existing folders.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int32_t BoardAppearance::SetPlgin(const QString& strFileName) {
    if (strFileName.isEmpty() || !m_options) return 0;
    PlgInfo info;
    if (ZR4_GetPlgInfo(strFileName, info) == 0) return 0;
    // The plug-in just read and checked; what may keep it from printing as meant is said
    // under its comment, where its author looks.
    if (const auto plugin = TicketPluginCache::shared().current(strFileName))
        m_options->showPluginComment(
            plugin->comment(), ticketwarnings::all(*plugin, ticketwarnings::sampleFields(*plugin)));
    m_options->showPluginProperties(pluginPropertyLines(info));
    m_panel.resizePreview(QSize(info.PreviewWidth, info.PreviewHeight));
    if (info.CorpCount >= 1) {
        // As on the device's panel the list starts with no company chosen; the driver picks one.
        m_panel.listCompanies(strFileName);
    }
    return 1;
}

void BoardAppearance::choosePlugin() {
    const QString nul(QChar(u'\0'));
    const QString path = Zr3FileDlg(
        m_options, 0,
        QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul,
        std::get<QString>(m_options->read(Setting::SeirikenPluginPath)),
        QStringLiteral("プラグインの選択"));
    m_panel.clearCompanies();
    if (SetPlgin(path) != 0) {
        m_options->write(Setting::SeirikenPluginPath, path);
    } else {
        MsgBox(m_options, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("プラグインロードエラー"));
    }
}
