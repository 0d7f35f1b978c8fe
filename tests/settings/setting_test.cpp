/*
 * Checks that the options record and the list of settings agree: a walk over the record meets the
 * settings in numeric order, each field's type suits its setting's kind, and access by setting
 * reaches the right member. The last test pins what freshly made records hold. The tests share no
 * state.
 */
#include "settings/optioninfo.h"
#include "settings/settingsrecords.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Types other than QString and int32_t fall through to the last line, so an int16_t field must
// belong to a kind that is neither text nor colour.
template <typename T>
constexpr bool typeFits(SettingKind kind) {
    if constexpr (std::is_same_v<T, QString>) return kind == SettingKind::Text;
    if constexpr (std::is_same_v<T, int32_t>) return kind == SettingKind::Color;
    return kind != SettingKind::Text && kind != SettingKind::Color;
}

TEST(OptionInfo, FieldsFollowTheSettingsInStorageOrderWithTheirTypes) {
    OptionInfo info;
    int next = 0;
    const char* previousField = nullptr;
    const void* previousRecord = nullptr;
    // Relies on the numeric order of Setting: each bound is the last setting of its sub-record, so
    // a setting added at a sub-record's end needs its bound moved here.
    const auto recordOf = [&](Setting s) -> const void* {
        if (s <= Setting::BroadcastDataDir) return &info.DataDirInfo;
        if (s <= Setting::PanelImageOn2) return &info.PanelInfo;
        if (s <= Setting::InfoDataColumnCell) return &info.DegitInfo;
        if (s <= Setting::ChimeiFontBold) return &info.ChimeiInfo;
        if (s <= Setting::SoundPre3) return &info.SoundInfo;
        return &info.PreviewInfo;
    };
    forEachOptionField(info, [&](Setting s, auto& field) {
        using Field = std::decay_t<decltype(field)>;
        EXPECT_EQ(int(s), next) << settingName(s).toStdString();
        EXPECT_TRUE(typeFits<Field>(kindOf(s))) << settingName(s).toStdString();
        // Declared in the order visited: each field lies behind the one before it.
        const auto* address = reinterpret_cast<const char*>(&field);
        // Addresses are compared only within one sub-record, so the order of the sub-records
        // themselves is not tested.
        if (recordOf(s) == previousRecord) {
            EXPECT_GT(address, previousField) << settingName(s).toStdString();
        }
        previousRecord = recordOf(s);
        previousField = address;
        ++next;
    });
    // Catches a walk that ends early, which the checks on each visited field would miss.
    EXPECT_EQ(next, kSettingCount);
}

TEST(OptionInfo, FieldsAreReachedByTheirSettingsName) {
    OptionInfo info;
    setOptionField(info, Setting::SoundStep2, QStringLiteral("b.wav"));
    setOptionField(info, Setting::ChimeiForeColor, int32_t(0x123456));
    setOptionField(info, Setting::StepSoundColumn, int16_t(149));
    EXPECT_EQ(info.SoundInfo.SoundStep2, QStringLiteral("b.wav"));
    EXPECT_EQ(info.ChimeiInfo.ChimeiForeColor, 0x123456);
    EXPECT_EQ(info.SoundInfo.StepSoundColumn, 149);
    EXPECT_EQ(optionField(info, Setting::StepSoundColumn), SettingValue(int16_t(149)));
    // The value's type must match the field's exactly; a number is not converted to text.
    EXPECT_THROW(setOptionField(info, Setting::SoundStep2, int16_t(1)), std::bad_variant_access);
}

TEST(SettingsRecords, StartAsAFreshRunHasThem) {
    const SettingsRecords records;
    EXPECT_EQ(records.CtrlDataInfo.InputMode, 0);
    EXPECT_EQ(records.CtrlDataInfo.ScrollSpeed, 1);
    EXPECT_EQ(records.CtrlDataInfo.ScrollInterval, 0);
    EXPECT_EQ(records.CtrlDataInfo.LateNightFare, 0);
    EXPECT_EQ(records.CtrlDataInfo.PreviewOpen, 0);
    // Index 16 is the last entry, the one the ColorChooser double writes.
    EXPECT_EQ(records.CustomColors.size(), 17u);
    for (int32_t c : records.CustomColors) EXPECT_EQ(c, 0);
    EXPECT_EQ(records.DegitFormat.size(), 24u);
    for (const DegitFormatEntry& e : records.DegitFormat) {
        EXPECT_EQ(e.Shift, 0);
        EXPECT_EQ(e.ZeroMode, 0);
        EXPECT_EQ(e.FillZero, 0);
    }
}

}  // namespace
