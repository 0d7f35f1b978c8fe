#include "app/boardappearance.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "panel/panelsettings.h"
#include "settings/settingssource.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QDesktopServices>
#include <QLabel>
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
