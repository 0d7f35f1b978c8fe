/*
 * Describes one sample of the settings twice, as file bytes and as records, so that a test can
 * compare the two forms. LaidBytes appends each value and returns itself, which lets laySampleFile
 * chain the fields in file order. The plain numbers are written out separately in laySampleFile
 * and sampleRecords, so a change to one needs the same change in the other. The formats and custom
 * colours come from shared helpers, and both functions must be given the same `text`.
 */
#include "support/settingslayout.h"

#include "platform/cp932.h"

#include <QtEndian>

#include <type_traits>

LaidBytes& LaidBytes::i16(int16_t value) {
    char bytes[2];
    qToLittleEndian<int16_t>(value, bytes);
    m_bytes.append(bytes, 2);
    return *this;
}

LaidBytes& LaidBytes::i32(int32_t value) {
    char bytes[4];
    qToLittleEndian<int32_t>(value, bytes);
    m_bytes.append(bytes, 4);
    return *this;
}

LaidBytes& LaidBytes::text(const QString& text) {
    const QByteArray bytes = cp932::encode(text);
    // The count is of encoded bytes, not characters: 駅 is one character but is written as the
    // count 2 and two bytes.
    i16(int16_t(bytes.size()));
    m_bytes.append(bytes);
    return *this;
}

LaidBytes& LaidBytes::raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
    return *this;
}

QString samplePath(Setting setting) {
    if (setting == Setting::FixedDate) return QStringLiteral("2024/02/29");
    // Longer than 255 bytes, so the counts' high bytes are used.
    return QStringLiteral("/home/運転士/路線バス運賃表示器の設定/令和六年度ダイヤ改正版/") +
           QStringLiteral("とても長い名前のフォルダー/").repeated(6) + settingName(setting) +
           QStringLiteral("の保存先/ファイル名.wav");
}

DegitFormatEntry sampleFormat(int cell) {
    // Neighbouring cells get different formats, so an entry read one cell off shows up: cell 1
    // gives 1, 2, 1 and cell 2 gives 2, 3, 2. The pattern repeats after 12 cells.
    return {int16_t(cell % 3), int16_t((cell + 1) % 4), int16_t(cell % 4)};
}

// Index 0 gives 0x00010203 and index 16 gives 0x00112233; no byte carries into the next, so the 17
// colours all differ.
int32_t sampleCustomColor(int index) { return 0x00010203 * (index + 1); }

QByteArray laySampleFile(const std::function<QString(Setting)>& text, int16_t cellCount) {
    using S = Setting;
    // Nothing in the bytes marks a field, so a wrong width or a swapped call shifts or changes
    // what is read after it.
    LaidBytes f;
    // 1 DataDirInfo
    f.text(text(S::FareDataDir)).text(text(S::BroadcastDataDir));
    // 2 PanelInfo
    f.i16(0).i32(0x00112233).i32(0x00445566).i32(0x00778899);
    f.i16(11).i16(1);
    // Four pairs of opposite choices, with -1 on the chosen one: individual over auto, then user
    // over builtin for off, on1 and on2.
    f.i16(0).i16(-1).i16(0).i16(-1).i16(0).i16(-1).i16(0).i16(-1);
    f.text(text(S::PanelImageOff)).text(text(S::PanelImageOn1)).text(text(S::PanelImageOn2));
    // 3 DegitInfo
    f.i32(0x00102030).i32(0x00405060).i32(0x00708090);
    // Each information value has a cell of its own (23, 22, 21, 20), so mixing up two of them is
    // noticed.
    f.i16(1).i16(23).i16(1).i16(1).i16(22).i16(1).i16(21).i16(1).i16(149).i16(20);
    // 4 ChimeiInfo
    f.i32(0x00203040).i32(0x00506070).i16(4).i16(1);
    // 5 SoundInfo
    f.text(text(S::SoundRouteSet)).text(text(S::SoundReset));
    f.i16(0).i16(-1).i16(-1).i16(0);
    f.text(text(S::SoundStep)).i16(149);
    f.text(text(S::SoundStep1)).text(text(S::SoundStep2)).text(text(S::SoundStep3));
    // Sync and async are the other way round from the step sound's above, so the two groups can't
    // be confused unnoticed.
    f.i16(0).i16(-1).i16(0).i16(-1);
    f.text(text(S::SoundPre)).text(text(S::SoundPre1)).text(text(S::SoundPre2));
    f.text(text(S::SoundPre3));
    // 6 PreviewInfo
    f.i16(1).text(text(S::SeirikenPluginPath)).i16(0).i16(0).i16(-1).text(text(S::FixedDate));
    // 7 CtrlDataInfo
    f.i16(1).i32(1234).i32(2999).i16(1).i16(1).i32(2250).i32(3000);
    // 8 FormInfo
    f.i32(450).i32(675);
    // 9 CustomColors
    for (int i = 0; i < 17; ++i) f.i32(sampleCustomColor(i));
    // 10 cell count
    f.i16(cellCount);
    // 11 DegitFormat
    for (int cell = 1; cell <= 24; ++cell) {
        // 24 entries follow whatever cellCount says; the parameter changes only the number written
        // before them.
        const DegitFormatEntry e = sampleFormat(cell);
        f.i16(e.Shift).i16(e.ZeroMode).i16(e.FillZero);
    }
    return f.bytes();
}

SettingsRecords sampleRecords(const std::function<QString(Setting)>& text) {
    SettingsRecords r;
    OptionInfo& o = r.OptionInfo;
    // Fills the text fields alone. The test has to be `if constexpr`, because the lambda is also
    // instantiated for numeric fields, to which a QString can't be assigned.
    forEachOptionField(o, [&](Setting s, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>) field = text(s);
    });
    PanelInfo& p = o.PanelInfo;
    p.AutoSeirikenNum = 0;
    p.SeirikenColorOff = 0x00112233;
    p.SeirikenColorOn1 = 0x00445566;
    p.SeirikenColorOn2 = 0x00778899;
    p.SeirikenNumMode = 11;
    p.SeirikenZeroPad = 1;
    p.PanelAuto = 0;
    p.PanelIndividual = -1;
    p.PanelOffBuiltin = 0;
    p.PanelOffUser = -1;
    p.PanelOn1Builtin = 0;
    p.PanelOn1User = -1;
    p.PanelOn2Builtin = 0;
    p.PanelOn2User = -1;
    DegitInfo& g = o.DegitInfo;
    g.DegitBackColor = 0x00102030;
    g.DegitBaseForeColor = 0x00405060;
    g.DegitForeColor = 0x00708090;
    g.InfoStopOrder = 1;
    g.InfoStopOrderCell = 23;
    g.InfoStopOrderFromZero = 1;
    g.InfoSeirikenNum = 1;
    g.InfoSeirikenNumCell = 22;
    g.InfoRouteNum = 1;
    g.InfoRouteNumCell = 21;
    g.InfoDataColumn = 1;
    g.InfoDataColumnIndex = 149;
    g.InfoDataColumnCell = 20;
    ChimeiInfo& c = o.ChimeiInfo;
    c.ChimeiBackColor = 0x00203040;
    c.ChimeiForeColor = 0x00506070;
    c.ChimeiFontMode = 4;
    c.ChimeiFontBold = 1;
    SoundInfo& s = o.SoundInfo;
    s.StepSoundAlways = 0;
    s.StepSoundByColumn = -1;
    s.StepSoundSync = -1;
    s.StepSoundAsync = 0;
    s.StepSoundColumn = 149;
    s.PreSoundAlways = 0;
    s.PreSoundByFlag = -1;
    s.PreSoundSync = 0;
    s.PreSoundAsync = -1;
    PreviewInfo& v = o.PreviewInfo;
    v.UseSeirikenPreview = 1;
    v.DateModeUpdate = 0;
    v.DateModeHold = 0;
    v.DateModeFixed = -1;
    // Positions take 15 units to a pixel: 2250 and 3000 are 150 and 200 px, and 450 and 675 below
    // are 30 and 45 px.
    r.CtrlDataInfo = {1, 1234, 2999, 1, 1, 2250, 3000};
    r.FormInfo = {450, 675};
    for (int i = 0; i < 17; ++i) r.CustomColors[size_t(i)] = sampleCustomColor(i);
    // Cells count from 1 but the array from 0, so cell 24 goes to index 23.
    for (int cell = 1; cell <= 24; ++cell) r.DegitFormat[size_t(cell - 1)] = sampleFormat(cell);
    return r;
}
