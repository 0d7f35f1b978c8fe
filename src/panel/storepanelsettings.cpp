/*
 * Builds the panel's settings structures from the settings store at each call. Nothing is cached
 * here, so a changed setting shows at the next call. Check boxes are read with checked(), option
 * buttons with selected(), and list positions with listIndex().
 */
#include "panel/storepanelsettings.h"

#include "settings/settingsstore.h"

FareSettings StorePanelSettings::fareSettings() const {
    using S = Setting;
    // Pairs a check box with the list that picks its display cell. The list index is read even
    // when the box is off.
    const auto infoCell = [this](settings::Check enabled, settings::List cell) {
        return InfoCell{m_store.checked(enabled), m_store.listIndex(cell)};
    };
    FareSettings f;
    f.fareDataDir = m_store.text(S::FareDataDir);
    f.broadcastDataDir = m_store.text(S::BroadcastDataDir);
    f.soundRouteSet = m_store.text(S::SoundRouteSet);
    // Fixed is tested first, then Hold. When neither is selected the mode falls to Update, so a
    // store with no choice still gives a valid mode.
    f.dateMode = m_store.selected(S::DateModeFixed)  ? DateMode::Fixed
                 : m_store.selected(S::DateModeHold) ? DateMode::Hold
                                                     : DateMode::Update;
    f.fixedDate = m_store.text(S::FixedDate);
    f.display.stopOrder = infoCell(S::InfoStopOrder, S::InfoStopOrderCell);
    f.display.stopOrderFromZero = m_store.checked(S::InfoStopOrderFromZero);
    f.display.ticketNumber = infoCell(S::InfoSeirikenNum, S::InfoSeirikenNumCell);
    f.display.routeNumber = infoCell(S::InfoRouteNum, S::InfoRouteNumCell);
    f.display.dataColumn = infoCell(S::InfoDataColumn, S::InfoDataColumnCell);
    f.display.dataColumnIndex = m_store.listIndex(S::InfoDataColumnIndex);
    f.useSeirikenPreview = m_store.checked(S::UseSeirikenPreview);
    f.seirikenPluginPath = m_store.text(S::SeirikenPluginPath);
    // Only StepSoundByColumn is tested, and anything else means Always. The column index and the
    // three column sounds are filled in either way, so the reader has to look at the mode first.
    f.stepSoundMode =
        m_store.selected(S::StepSoundByColumn) ? StepSoundMode::ByColumn : StepSoundMode::Always;
    f.stepSoundSync = m_store.selected(S::StepSoundSync);
    f.soundStep = m_store.text(S::SoundStep);
    f.stepSoundColumn = m_store.listIndex(S::StepSoundColumn);
    f.soundStep1 = m_store.text(S::SoundStep1);
    f.soundStep2 = m_store.text(S::SoundStep2);
    f.soundStep3 = m_store.text(S::SoundStep3);
    return f;
}

BacklightSettings StorePanelSettings::backlightSettings() const {
    using S = Setting;
    BacklightSettings b;
    // Only 個別に設定する chosen sets the panels one by one; a stored file may choose neither.
    b.panelIndividual = m_store.selected(S::PanelIndividual);
    // The three lists here share one order: off, on 1, on 2. An index into one must mean the same
    // panel state in the others, so a reordering has to be made in all of them.
    b.userPicture = {m_store.selected(S::PanelOffUser), m_store.selected(S::PanelOn1User),
                     m_store.selected(S::PanelOn2User)};
    b.picturePath = {m_store.text(S::PanelImageOff), m_store.text(S::PanelImageOn1),
                     m_store.text(S::PanelImageOn2)};
    b.labelColor = {m_store.color(S::SeirikenColorOff), m_store.color(S::SeirikenColorOn1),
                    m_store.color(S::SeirikenColorOn2)};
    return b;
}

QString StorePanelSettings::soundReset() const { return m_store.text(Setting::SoundReset); }

// The same stored text also goes out as FareSettings::soundRouteSet, so both ways of asking agree.
QString StorePanelSettings::soundRouteSet() const { return m_store.text(Setting::SoundRouteSet); }

TapeSettings StorePanelSettings::tapeSettings() const {
    using S = Setting;
    TapeSettings t;
    t.preSoundAlways = m_store.selected(S::PreSoundAlways);
    // This field takes a number, -1 for selected and 0 for not, unlike the plain truth value of
    // stepSoundSync above.
    t.preSoundSync = m_store.selected(S::PreSoundSync) ? -1 : 0;
    t.soundPre = m_store.text(S::SoundPre);
    t.soundPre1 = m_store.text(S::SoundPre1);
    t.soundPre2 = m_store.text(S::SoundPre2);
    t.soundPre3 = m_store.text(S::SoundPre3);
    return t;
}
