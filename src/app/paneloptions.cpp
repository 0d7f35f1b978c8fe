/*
 * Builds the panel's settings structures from single settings looked up by key. No values are kept
 * here, so each call reads them afresh and a structure handed out earlier does not follow later
 * changes. The helper matches the kind of setting: checked for a tick, selected for one choice of
 * a group, listIndex for a list position, text and color for the values themselves.
 */
#include "app/paneloptions.h"

#include "settings/settingssource.h"

namespace {

// The list position is read even when the tick is off, so a reader has to look at the tick first.
InfoCell infoCell(settings::Check enabled, settings::List cell) {
    return {settings::checked(enabled), settings::listIndex(cell)};
}

}  // namespace

FareSettings PanelOptions::fareSettings() const {
    using S = Setting;
    FareSettings f;
    f.fareDataDir = settings::text(S::FareDataDir);
    f.broadcastDataDir = settings::text(S::BroadcastDataDir);
    f.soundRouteSet = settings::text(S::SoundRouteSet);
    // Fixed is asked first and wins if both are stored as chosen; with neither chosen the mode is
    // Update.
    f.dateMode = settings::selected(S::DateModeFixed)  ? DateMode::Fixed
                 : settings::selected(S::DateModeHold) ? DateMode::Hold
                                                       : DateMode::Update;
    f.fixedDate = settings::text(S::FixedDate);
    f.display.stopOrder = infoCell(S::InfoStopOrder, S::InfoStopOrderCell);
    f.display.stopOrderFromZero = settings::checked(S::InfoStopOrderFromZero);
    f.display.ticketNumber = infoCell(S::InfoSeirikenNum, S::InfoSeirikenNumCell);
    f.display.routeNumber = infoCell(S::InfoRouteNum, S::InfoRouteNumCell);
    f.display.dataColumn = infoCell(S::InfoDataColumn, S::InfoDataColumnCell);
    f.display.dataColumnIndex = settings::listIndex(S::InfoDataColumnIndex);
    f.useSeirikenPreview = settings::checked(S::UseSeirikenPreview);
    f.seirikenPluginPath = settings::text(S::SeirikenPluginPath);
    // Anything but a chosen ByColumn counts as Always. The sounds and the column below are filled
    // in whichever mode results.
    f.stepSoundMode =
        settings::selected(S::StepSoundByColumn) ? StepSoundMode::ByColumn : StepSoundMode::Always;
    f.stepSoundSync = settings::selected(S::StepSoundSync);
    f.soundStep = settings::text(S::SoundStep);
    f.stepSoundColumn = settings::listIndex(S::StepSoundColumn);
    f.soundStep1 = settings::text(S::SoundStep1);
    f.soundStep2 = settings::text(S::SoundStep2);
    f.soundStep3 = settings::text(S::SoundStep3);
    return f;
}

BacklightSettings PanelOptions::backlightSettings() const {
    using S = Setting;
    BacklightSettings b;
    // Only 個別に設定する chosen sets the panels one by one; a stored file may choose neither.
    b.panelIndividual = settings::selected(S::PanelIndividual);
    // The three lists share one order, off, on 1, on 2, so an index means the same mode in each;
    // reordering one alone would pair a picture with another mode's colour.
    b.userPicture = {settings::selected(S::PanelOffUser), settings::selected(S::PanelOn1User),
                     settings::selected(S::PanelOn2User)};
    b.picturePath = {settings::text(S::PanelImageOff), settings::text(S::PanelImageOn1),
                     settings::text(S::PanelImageOn2)};
    b.labelColor = {settings::color(S::SeirikenColorOff), settings::color(S::SeirikenColorOn1),
                    settings::color(S::SeirikenColorOn2)};
    return b;
}

QString PanelOptions::soundReset() const { return settings::text(Setting::SoundReset); }

// The same setting also goes out in fareSettings, so a change of key has to be made in both
// places.
QString PanelOptions::soundRouteSet() const { return settings::text(Setting::SoundRouteSet); }

TapeSettings PanelOptions::tapeSettings() const {
    using S = Setting;
    TapeSettings t;
    t.preSoundAlways = settings::selected(S::PreSoundAlways);
    // Carried as a number, -1 for chosen and 0 for not, unlike the plain truth value of
    // stepSoundSync.
    t.preSoundSync = settings::selected(S::PreSoundSync) ? -1 : 0;
    t.soundPre = settings::text(S::SoundPre);
    t.soundPre1 = settings::text(S::SoundPre1);
    t.soundPre2 = settings::text(S::SoundPre2);
    t.soundPre3 = settings::text(S::SoundPre3);
    return t;
}
