#include "app/boardappearance.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "panel/panelsettings.h"
#include "platform/companion.h"
#include "preview/plugincalls.h"
#include "preview/pluginproperties.h"
#include "settings/frmoption.h"
#include "settings/previewpage.h"
#include "settings/settingssource.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUrl>

void BoardAppearance::SetProp() {
    using S = Setting;
    const bool showLabels = settings::checked(S::AutoSeirikenNum);
    for (int i = 1; i <= 24; ++i) m_board.lblSeiriNum[size_t(i)]->setVisible(showLabels);
    m_board.SeirikenNumSet(settings::listIndex(S::SeirikenNumMode),
                           settings::value(S::SeirikenZeroPad));
    // The labels take the colour of the backlight mode pressed on the panel: the backlight
    // below gives it them, whether or not its picture loads.

    const int32_t back = settings::color(S::DegitBackColor);
    const int32_t base = settings::color(S::DegitBaseForeColor);
    const int32_t lit = settings::color(S::DegitForeColor);
    const auto colour = [&](M_Degit* cell) {
        cell->setBackColor(back);
        cell->setBaseForeColor(base);
        cell->setDegitForeColor(lit);
    };
    for (int i = 1; i <= 24; ++i) colour(m_board.Degit[size_t(i)]);
    for (M_Degit* clock : m_board.TimeDegit) colour(clock);

    ChimeiCtl_B& strip = *m_board.ChimeiCtl;
    strip.setBackColor(settings::color(S::ChimeiBackColor));
    strip.setForeColor(settings::color(S::ChimeiForeColor));
    strip.setFontMode(settings::listIndex(S::ChimeiFontMode));
    strip.setFontBold(settings::value(S::ChimeiFontBold) == 1);

    ApplyBacklight();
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
    PreviewPage& page = *m_options->previewPage;
    ZR4_SetPlgComment(strFileName, page.txtPlginComment);
    page.List1->clear();
    page.List1->addItems(pluginPropertyLines(info));
    m_panel.resizePreview(QSize(info.PreviewWidth, info.PreviewHeight));
    if (info.CorpCount >= 1) {
        ZR4_SetCorpAddList(strFileName, m_panel.Combo1);
        // As on the device's panel the list starts with no company chosen; the driver picks one.
        m_panel.Combo1->setCurrentIndex(-1);
    }
    return 1;
}

void BoardAppearance::choosePlugin() {
    const QString nul(QChar(u'\0'));
    const QString path = Zr3FileDlg(
        m_options, 0,
        QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul,
        QString(), QStringLiteral("プラグインの選択"));
    m_panel.Combo1->clear();
    if (SetPlgin(path) != 0) {
        m_options->previewPage->txtSeiriPlgDir->setText(path);
    } else {
        MsgBox(m_options, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("プラグインロードエラー"));
    }
}
