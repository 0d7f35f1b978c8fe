#pragma once
// The records the settings file keeps besides OptionInfo: the operation panel's state, the
// board's place, the colour chooser's custom colours and the 24 fare cells' digit formats,
// and the one program-wide set of all five. Plain data: the windows fill them and the
// settings file reads and writes them; neither is done here.
#include "platform/dialogs.h"
#include "settings/optioninfo.h"

#include <array>
#include <cstdint>

struct CtrlDataInfo {
    int16_t InputMode = 0;
    int32_t ScrollSpeed = 1;
    int32_t ScrollInterval = 0;
    int16_t LateNightFare = 0;
    int16_t PreviewOpen = 0;
    int32_t CtlLeft = 0;  // twips
    int32_t CtlTop = 0;

    bool operator==(const CtrlDataInfo&) const = default;
};

struct FormInfo {
    int32_t BoardLeft = 0;  // twips
    int32_t BoardTop = 0;

    bool operator==(const FormInfo&) const = default;
};

// Only the colour chooser reads and changes these; the program keeps them for it.
using CustomColors = CustomColorTable;

// One fare cell's format, in stored order.
struct DegitFormatEntry {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;

    bool operator==(const DegitFormatEntry&) const = default;
};
// Entry i − 1 belongs to fare cell Degit(i).
using DegitFormat = std::array<DegitFormatEntry, 24>;

struct SettingsRecords {
    ::OptionInfo OptionInfo;
    ::CtrlDataInfo CtrlDataInfo;
    ::FormInfo FormInfo;
    ::CustomColors CustomColors{};
    ::DegitFormat DegitFormat{};

    bool operator==(const SettingsRecords&) const = default;
};
