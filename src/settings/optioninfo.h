/*
 * Holds the dialog's settings as plain values and, in forEachOptionField(), pairs each value with
 * its Setting. That walk is the link between the two: inicodec runs it to store and load the
 * fields, and optionField() and setOptionField() run it to reach one by name. The file's order
 * comes from the visit calls, not from the member declarations, so the two lists have to be kept
 * in step by hand.
 */
#pragma once
// OptionInfo: every setting of the options dialog in storable form, as six sub-records whose
// fields stand in the order the settings file keeps them. The values follow the conventions of
// setting.h. Copying between these fields and the dialog's controls is the dialog's business;
// reading and writing the file is the settings file's.
#include "settings/setting.h"

#include <QString>

#include <cstdint>

// Being texts at the very front, these shift all that follows: a first path of 10 bytes takes 12
// in the file and moves PanelInfo from byte 4 to byte 14.
struct DataDirInfo {
    QString FareDataDir;
    QString BroadcastDataDir;

    // OptionInfo's defaulted comparison relies on this one and its counterparts in the other
    // sub-records; if one were missing, that comparison would be deleted.
    bool operator==(const DataDirInfo&) const = default;
};

// Takes 40 bytes in the file when its texts are empty: 11 int16_t fields, 3 int32_t and 3 text
// counts. The Off, On1, On2 order is the same for the colours, the Builtin and User pairs and the
// images.
struct PanelInfo {
    int16_t AutoSeirikenNum = 0;
    int32_t SeirikenColorOff = 0;
    int32_t SeirikenColorOn1 = 0;
    int32_t SeirikenColorOn2 = 0;
    int16_t SeirikenNumMode = 0;
    int16_t SeirikenZeroPad = 0;
    int16_t PanelAuto = 0;
    int16_t PanelIndividual = 0;
    int16_t PanelOffBuiltin = 0;
    int16_t PanelOffUser = 0;
    int16_t PanelOn1Builtin = 0;
    int16_t PanelOn1User = 0;
    int16_t PanelOn2Builtin = 0;
    int16_t PanelOn2User = 0;
    QString PanelImageOff;
    QString PanelImageOn1;
    QString PanelImageOn2;

    bool operator==(const PanelInfo&) const = default;
};

// Always 32 bytes in the file, having no text: 3 int32_t and 10 int16_t fields.
struct DegitInfo {
    int32_t DegitBackColor = 0;
    int32_t DegitBaseForeColor = 0;
    int32_t DegitForeColor = 0;
    int16_t InfoStopOrder = 0;
    int16_t InfoStopOrderCell = 0;
    int16_t InfoStopOrderFromZero = 0;
    int16_t InfoSeirikenNum = 0;
    int16_t InfoSeirikenNumCell = 0;
    int16_t InfoRouteNum = 0;
    int16_t InfoRouteNumCell = 0;
    // Unlike the groups above, this one has its Index between the first field and the Cell, so the
    // groups cannot be handled by a common offset.
    int16_t InfoDataColumn = 0;
    int16_t InfoDataColumnIndex = 0;
    int16_t InfoDataColumnCell = 0;

    bool operator==(const DegitInfo&) const = default;
};

// 12 bytes in the file: two int32_t fields, then two int16_t.
struct ChimeiInfo {
    int32_t ChimeiBackColor = 0;
    int32_t ChimeiForeColor = 0;
    int16_t ChimeiFontMode = 0;
    int16_t ChimeiFontBold = 0;

    bool operator==(const ChimeiInfo&) const = default;
};

// 38 bytes in the file with empty texts. The Step and Pre halves look alike but are not
// interchangeable: StepSoundColumn has no partner among the Pre fields, so the halves take 18 and
// 16 bytes, after 4 for the first two texts.
struct SoundInfo {
    QString SoundRouteSet;
    QString SoundReset;
    int16_t StepSoundAlways = 0;
    int16_t StepSoundByColumn = 0;
    int16_t StepSoundSync = 0;
    int16_t StepSoundAsync = 0;
    QString SoundStep;
    int16_t StepSoundColumn = 0;
    QString SoundStep1;
    QString SoundStep2;
    QString SoundStep3;
    int16_t PreSoundAlways = 0;
    int16_t PreSoundByFlag = 0;
    int16_t PreSoundSync = 0;
    int16_t PreSoundAsync = 0;
    QString SoundPre;
    QString SoundPre1;
    QString SoundPre2;
    QString SoundPre3;

    bool operator==(const SoundInfo&) const = default;
};

// 12 bytes in the file with empty texts, which brings the whole of OptionInfo to 138; the fixed
// tail of 244 follows.
struct PreviewInfo {
    int16_t UseSeirikenPreview = 0;
    QString SeirikenPluginPath;
    // Three separate fields that nothing here ties together: setting one does not clear the
    // others, and a new record has all three at 0.
    int16_t DateModeUpdate = 0;
    int16_t DateModeHold = 0;
    int16_t DateModeFixed = 0;
    QString FixedDate;

    bool operator==(const PreviewInfo&) const = default;
};

// The leading :: is needed because each member has the name of its type; without it the name would
// change its meaning inside the struct, which C++ does not allow.
struct OptionInfo {
    ::DataDirInfo DataDirInfo;
    ::PanelInfo PanelInfo;
    ::DegitInfo DegitInfo;
    ::ChimeiInfo ChimeiInfo;
    ::SoundInfo SoundInfo;
    ::PreviewInfo PreviewInfo;

    bool operator==(const OptionInfo&) const = default;
};

// Calls visit(Setting, field) for every field in storage order; the field is an int16_t,
// int32_t or QString, const when the record is. The settings file walks the record with it.
template <typename Info, typename Visit>
void forEachOptionField(Info& info, Visit&& visit) {
    // auto& takes over the const of info, so one walk serves reading and writing. Every visit call
    // is compiled for any visitor, whichever Setting it looks for, so a visitor must accept
    // int16_t, int32_t and QString alike.
    auto& d = info.DataDirInfo;
    visit(Setting::FareDataDir, d.FareDataDir);
    visit(Setting::BroadcastDataDir, d.BroadcastDataDir);
    auto& p = info.PanelInfo;
    // Order matters even where the sizes add up: with this visit and the next swapped, the pair
    // would still take 6 bytes, but older files would load with both values wrong.
    visit(Setting::AutoSeirikenNum, p.AutoSeirikenNum);
    visit(Setting::SeirikenColorOff, p.SeirikenColorOff);
    visit(Setting::SeirikenColorOn1, p.SeirikenColorOn1);
    visit(Setting::SeirikenColorOn2, p.SeirikenColorOn2);
    visit(Setting::SeirikenNumMode, p.SeirikenNumMode);
    visit(Setting::SeirikenZeroPad, p.SeirikenZeroPad);
    visit(Setting::PanelAuto, p.PanelAuto);
    visit(Setting::PanelIndividual, p.PanelIndividual);
    visit(Setting::PanelOffBuiltin, p.PanelOffBuiltin);
    visit(Setting::PanelOffUser, p.PanelOffUser);
    visit(Setting::PanelOn1Builtin, p.PanelOn1Builtin);
    visit(Setting::PanelOn1User, p.PanelOn1User);
    visit(Setting::PanelOn2Builtin, p.PanelOn2Builtin);
    visit(Setting::PanelOn2User, p.PanelOn2User);
    visit(Setting::PanelImageOff, p.PanelImageOff);
    visit(Setting::PanelImageOn1, p.PanelImageOn1);
    visit(Setting::PanelImageOn2, p.PanelImageOn2);
    auto& g = info.DegitInfo;
    visit(Setting::DegitBackColor, g.DegitBackColor);
    visit(Setting::DegitBaseForeColor, g.DegitBaseForeColor);
    visit(Setting::DegitForeColor, g.DegitForeColor);
    visit(Setting::InfoStopOrder, g.InfoStopOrder);
    visit(Setting::InfoStopOrderCell, g.InfoStopOrderCell);
    visit(Setting::InfoStopOrderFromZero, g.InfoStopOrderFromZero);
    visit(Setting::InfoSeirikenNum, g.InfoSeirikenNum);
    visit(Setting::InfoSeirikenNumCell, g.InfoSeirikenNumCell);
    visit(Setting::InfoRouteNum, g.InfoRouteNum);
    visit(Setting::InfoRouteNumCell, g.InfoRouteNumCell);
    visit(Setting::InfoDataColumn, g.InfoDataColumn);
    visit(Setting::InfoDataColumnIndex, g.InfoDataColumnIndex);
    visit(Setting::InfoDataColumnCell, g.InfoDataColumnCell);
    auto& c = info.ChimeiInfo;
    visit(Setting::ChimeiBackColor, c.ChimeiBackColor);
    visit(Setting::ChimeiForeColor, c.ChimeiForeColor);
    visit(Setting::ChimeiFontMode, c.ChimeiFontMode);
    visit(Setting::ChimeiFontBold, c.ChimeiFontBold);
    auto& s = info.SoundInfo;
    visit(Setting::SoundRouteSet, s.SoundRouteSet);
    visit(Setting::SoundReset, s.SoundReset);
    visit(Setting::StepSoundAlways, s.StepSoundAlways);
    visit(Setting::StepSoundByColumn, s.StepSoundByColumn);
    visit(Setting::StepSoundSync, s.StepSoundSync);
    visit(Setting::StepSoundAsync, s.StepSoundAsync);
    // Visited between two int16_t fields, as it is stored; grouping the texts together here would
    // change the file layout.
    visit(Setting::SoundStep, s.SoundStep);
    visit(Setting::StepSoundColumn, s.StepSoundColumn);
    visit(Setting::SoundStep1, s.SoundStep1);
    visit(Setting::SoundStep2, s.SoundStep2);
    visit(Setting::SoundStep3, s.SoundStep3);
    visit(Setting::PreSoundAlways, s.PreSoundAlways);
    visit(Setting::PreSoundByFlag, s.PreSoundByFlag);
    visit(Setting::PreSoundSync, s.PreSoundSync);
    visit(Setting::PreSoundAsync, s.PreSoundAsync);
    visit(Setting::SoundPre, s.SoundPre);
    visit(Setting::SoundPre1, s.SoundPre1);
    visit(Setting::SoundPre2, s.SoundPre2);
    visit(Setting::SoundPre3, s.SoundPre3);
    auto& v = info.PreviewInfo;
    visit(Setting::UseSeirikenPreview, v.UseSeirikenPreview);
    visit(Setting::SeirikenPluginPath, v.SeirikenPluginPath);
    visit(Setting::DateModeUpdate, v.DateModeUpdate);
    visit(Setting::DateModeHold, v.DateModeHold);
    visit(Setting::DateModeFixed, v.DateModeFixed);
    // A new field needs a member, a Setting and a visit. Even one added here at the end moves the
    // fixed tail, so files already written would no longer load correctly, and the size constants
    // in inicodec.h would have to follow.
    visit(Setting::FixedDate, v.FixedDate);
}

// One field by its setting's name.
SettingValue optionField(const OptionInfo& info, Setting setting);
// Throws std::bad_variant_access when the value is not of the field's type.
void setOptionField(OptionInfo& info, Setting setting, const SettingValue& value);
