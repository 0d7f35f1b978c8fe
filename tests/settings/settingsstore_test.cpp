// The settings store: its first values, the rules a value meets on its way in (checks, lists,
// option groups), one change signal per change, a loaded record taken in the load's order
// with its two steps between, and the records the settings file is written from.
#include "settings/settingsstore.h"

#include "optionsdoubles.h"
#include "platform/apperror.h"
#include "settings/inicodec.h"
#include "support/settingslayout.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QSignalSpy>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using S = Setting;

TEST(SettingsStore, StartsWithEverySettingsFirstValue) {
    const SettingsStore store;
    for (int i = 0; i < kSettingCount; ++i)
        EXPECT_EQ(store.read(Setting(i)), initialValue(Setting(i)))
            << settingName(Setting(i)).toStdString();
    // A list starts with nothing chosen, which is index -1, while index 0 is already its first
    // entry.
    EXPECT_EQ(store.listIndex(S::ChimeiFontMode), -1);
    EXPECT_FALSE(store.checked(S::AutoSeirikenNum));
    EXPECT_TRUE(store.selected(S::DateModeUpdate));
    EXPECT_EQ(store.value(S::DateModeHold), 0);
    EXPECT_EQ(store.color(S::ChimeiForeColor), 0x0000FFFF);
    EXPECT_TRUE(store.text(S::FareDataDir).isEmpty());
    // The fixed ticket date starts as the day the program starts.
    EXPECT_EQ(store.text(S::FixedDate),
              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // Outside OptionInfo a new store must equal default-made records. OptionInfo is taken from a
    // second new store, because its values were already compared with initialValue above.
    EXPECT_EQ(store.records(), [] {
        SettingsRecords first;
        first.OptionInfo = SettingsStore().GetOptionInfo();
        return first;
    }());
}

// One write to a new store. For a refused write, stored is the setting's first value:
// IndexBelowNone writes -2 to ChimeiFontMode, which still reads -1 afterwards.
struct WriteCase {
    const char* label;
    Setting setting;
    int16_t written;
    bool refused;
    int16_t stored;  // what the setting holds afterwards
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.label; }

class StoreRules : public ::testing::TestWithParam<WriteCase> {};

// Each row gets its own store, with the record copied and the signal spy attached before the
// write. An accepted write passes through the try block and a refused one through the handler;
// both end at the same check of the stored value.
TEST_P(StoreRules, TakeOrRefuseAStoredValue) {
    const WriteCase& c = GetParam();
    SettingsStore store;
    const OptionInfo before = store.GetOptionInfo();
    QSignalSpy changes(&store, &SettingsStore::changed);
    try {
        store.write(c.setting, c.written);
        EXPECT_FALSE(c.refused) << "accepted";
    } catch (const AppError& e) {
        EXPECT_TRUE(c.refused) << "refused";
        EXPECT_EQ(e.number(), 380);
        EXPECT_EQ(e.description(), QStringLiteral("プロパティの値が不正です。"));
        // A refusal must leave the whole record untouched, not just the setting written, and must
        // send no change signal.
        EXPECT_EQ(store.GetOptionInfo(), before);
        EXPECT_EQ(changes.count(), 0);
    }
    EXPECT_EQ(store.read(c.setting), SettingValue(c.stored));
}

// The rows sit on the edges of each rule. A check takes 0 or 1 and refuses 2 and -1. A list takes
// -1 for no choice up to its last index: cell 23 passes and 24 is refused, column 149 passes and
// 150 is refused. An option refuses none of the numbers tried: any that is not 0 is stored as -1,
// so 5 and 1 both read back as -1.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreRules,
    ::testing::Values(WriteCase{"CheckOne", S::SeirikenZeroPad, 1, false, 1},
                      WriteCase{"CheckZero", S::AutoSeirikenNum, 0, false, 0},
                      WriteCase{"CheckTwo", S::ChimeiFontBold, 2, true, 0},
                      WriteCase{"CheckMinusOne", S::UseSeirikenPreview, -1, true, 0},
                      WriteCase{"ListNone", S::InfoRouteNumCell, -1, false, -1},
                      WriteCase{"ListLastCell", S::InfoRouteNumCell, 23, false, 23},
                      WriteCase{"CellBeyondTheList", S::InfoStopOrderCell, 24, true, 0},
                      WriteCase{"LastColumn", S::InfoDataColumnIndex, 149, false, 149},
                      WriteCase{"ColumnBeyondTheList", S::StepSoundColumn, 150, true, 0},
                      WriteCase{"IndexBelowNone", S::ChimeiFontMode, -2, true, -1},
                      WriteCase{"LastFontMode", S::ChimeiFontMode, 4, false, 4},
                      WriteCase{"ModeBeyondTheList", S::SeirikenNumMode, 12, true, 0},
                      WriteCase{"OptionFive", S::PanelIndividual, 5, false, -1},
                      WriteCase{"OptionOne", S::DateModeHold, 1, false, -1},
                      WriteCase{"OptionCleared", S::PanelAuto, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Selecting an option writes 0 to the others of its group, but clearing one selects no other in
// its place, so callers must cope with a group that has no selection.
TEST(SettingsStore, AnOptionSelectedClearsTheRestOfItsGroupOnly) {
    SettingsStore store;
    store.write(S::DateModeFixed, int16_t(-1));
    EXPECT_EQ(store.value(S::DateModeUpdate), 0);
    EXPECT_EQ(store.value(S::DateModeHold), 0);
    EXPECT_EQ(store.value(S::DateModeFixed), -1);
    // Cleared alone, the group is left with none selected.
    store.write(S::DateModeFixed, int16_t(0));
    // DateModeUpdate, selected at the start, was cleared by the first write and does not come
    // back.
    for (Setting s : {S::DateModeUpdate, S::DateModeHold, S::DateModeFixed})
        EXPECT_EQ(store.read(s), SettingValue(int16_t(0))) << settingName(s).toStdString();
    // The step-sound pair and the pre-sound pair are two groups.
    store.write(S::StepSoundByColumn, int16_t(-1));
    // PreSoundAlways is selected from the start, so it would be lost here if the two pairs were
    // treated as one group.
    EXPECT_FALSE(store.selected(S::StepSoundAlways));
    EXPECT_TRUE(store.selected(S::PreSoundAlways));
    EXPECT_EQ(optionGroup(S::PreSoundAsync).size(), 2u);
    // A setting that is no option, such as a text, has an empty group.
    EXPECT_TRUE(optionGroup(S::FixedDate).empty());
}

// A wrong type raises std::invalid_argument, unlike a bad value of the right type, which raises
// AppError 380. The type alone decides: 1 is a valid check value, yet it is refused as int32_t,
// which is why the other tests cast to int16_t.
TEST(SettingsStore, AValueOfAnotherKindIsAProgrammingError) {
    SettingsStore store;
    EXPECT_THROW(store.write(S::DegitBackColor, QStringLiteral("red")), std::invalid_argument);
    EXPECT_THROW(store.write(S::AutoSeirikenNum, int32_t(1)), std::invalid_argument);
}

TEST(SettingsStore, NamesEachSettingThatChangedOnce) {
    SettingsStore store;
    std::vector<Setting> changed;
    QObject::connect(&store, &SettingsStore::changed, [&](Setting s) { changed.push_back(s); });
    int colourChanges = 0;
    QObject context;
    // Unlike the changed signal, this callback is tied to one setting, so the writes to other
    // settings below must not raise its count.
    store.onChange(S::ChimeiForeColor, &context, [&] { ++colourChanges; });

    store.write(S::ChimeiForeColor, int32_t(0x00112233));
    store.write(S::ChimeiForeColor, int32_t(0x00112233));  // the same again: no change
    store.write(S::StepSoundByColumn, int16_t(-1));        // and its partner cleared
    store.write(S::FareDataDir, QStringLiteral("/r"));
    // Four writes give four signals: one for the colour, none for its repeat, two for the option
    // and one for the folder. The cleared partner is announced before the option that was
    // selected.
    EXPECT_EQ(changed, (std::vector<Setting>{S::ChimeiForeColor, S::StepSoundAlways,
                                             S::StepSoundByColumn, S::FareDataDir}));
    EXPECT_EQ(colourChanges, 1);
}

// A record whose every setting differs from the first values, within what each takes.
OptionInfo changedRecord() { return sampleRecords().OptionInfo; }

// The two callbacks read the store while the load is still running, so the values they save show
// which settings had been taken by then.
TEST(SettingsStore, SetOptionInfoTakesTheRecordWithItsTwoStepsAtTheirPlaces) {
    SettingsStore store;
    const OptionInfo stored = changedRecord();
    std::vector<std::string> calls;
    SettingValue panelAtBacklight, digitAtBacklight, dateAtPlugin;
    store.SetOptionInfo(
        stored,
        [&] {
            calls.push_back("ApplyBacklight");
            panelAtBacklight = store.read(S::PanelImageOn2);
            digitAtBacklight = store.read(S::DegitBackColor);
        },
        [&](const QString& path) {
            calls.push_back("SetPlgin " + path.toStdString());
            dateAtPlugin = store.read(S::FixedDate);
        });
    EXPECT_EQ(store.GetOptionInfo(), stored);
    const std::vector<std::string> expected{
        "ApplyBacklight", "SetPlgin " + stored.PreviewInfo.SeirikenPluginPath.toStdString()};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(panelAtBacklight, SettingValue(stored.PanelInfo.PanelImageOn2));
    // The panel settings are in by this step but the digit colour is not, so a backlight callback
    // must not count on digit settings from the new record.
    EXPECT_EQ(digitAtBacklight, SettingValue(int32_t(0x00808080)));
    EXPECT_EQ(dateAtPlugin, SettingValue(stored.PreviewInfo.FixedDate));  // the plug-in is last
}

// The bad cell lies in the middle of the load, so there are settings on both sides of it to look
// at. Cells end at 23, which makes 30 a refused value.
TEST(SettingsStore, SetOptionInfoStopsAtARefusedValueKeepingWhatWasTaken) {
    SettingsStore store;
    OptionInfo stored = changedRecord();
    stored.DegitInfo.InfoSeirikenNumCell = 30;
    std::vector<std::string> calls;
    EXPECT_THROW(store.SetOptionInfo(
                     stored, [&] { calls.push_back("ApplyBacklight"); },
                     [&](const QString&) { calls.push_back("SetPlgin"); }),
                 AppError);
    // Nothing is rolled back: the settings ahead of the refused one keep the loaded values, and
    // the ones checked after it still hold their first values.
    EXPECT_EQ(store.read(S::PanelImageOn2), SettingValue(stored.PanelInfo.PanelImageOn2));
    EXPECT_EQ(store.read(S::InfoStopOrderCell), SettingValue(stored.DegitInfo.InfoStopOrderCell));
    EXPECT_EQ(store.read(S::InfoRouteNumCell), SettingValue(int16_t(0)));
    EXPECT_EQ(store.read(S::ChimeiFontMode), SettingValue(int16_t(-1)));
    // The backlight step had already run when the load stopped, while the plug-in step is never
    // reached. Code that catches the error is left with a store that is partly loaded.
    EXPECT_EQ(calls, std::vector<std::string>{"ApplyBacklight"});
}

// The store is what the settings file is written from: taken in and given back, its records
// make the same bytes.
TEST(SettingsStore, ItsRecordsWriteTheFileItWasLoadedFrom) {
    const SettingsRecords laid = sampleRecords();
    SettingsStore store;
    // Both steps are passed empty, so the load has to work without them.
    store.SetOptionInfo(laid.OptionInfo, {}, {});
    store.setCtrlDataInfo(laid.CtrlDataInfo);
    store.setFormInfo(laid.FormInfo);
    // The colour table has no setter here; it is filled through the reference the store hands out.
    store.customColors() = laid.CustomColors;
    store.setDegitFormat(laid.DegitFormat);
    // Comparing the records first tells a value lost in the store from a difference in the
    // encoding, which only the next check can show.
    EXPECT_EQ(store.records(), laid);
    EXPECT_EQ(inicodec::encode(store.records()), laySampleFile());
}

}  // namespace
