// What a start makes of stored values that do not fit the settings as the program holds them,
// seen only through the settings file: the bytes put beside the program before the start and
// the bytes its quit writes. Option groups stored with several members (or none) selected, an
// option stored as another number than −1, and values the settings refuse (a check state
// other than 0 and 1, a list index beyond its list), which stop the load where they stand.
#include "app/program.h"

#include "fare/panelstate.h"
#include "panel/frmctl.h"
#include "settings/inicodec.h"
#include "settings/optioninfo.h"
#include "settings/settingsfile.h"
#include "support/scripteddialogs.h"
#include "support/settingslayout.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

const QString kQuitQuestion = QStringLiteral("トゥルミナを終了しますか？");
const QString kRefused = QStringLiteral(
    "エラー Code:380\r\n内容:プロパティの値が不正です。\r\nモジュール:mdlIniIo.LoadIni()"
    "\r\n終了時の保存の前に、今の設定ファイルを FB24.in4.bak として残します。");

class StoredValues : public ::testing::Test {
protected:
    void SetUp() override { panelState() = PanelState{}; }
    void TearDown() override {
        program.reset();
        panelState() = PanelState{};
    }

    QString path() const { return dir.filePath(QStringLiteral("FB24.in4")); }
    void put(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // One run of the program on the file as it stands: started, then quit with the question
    // answered yes. What the quit wrote, as records.
    SettingsRecords run() {
        program = std::make_unique<Program>(std::make_unique<SettingsFile>(path()));
        program->start();
        dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
        program->panel().close();
        program.reset();
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return inicodec::decode(f.readAll());
    }
    // The records a first run, with no file, writes at its quit.
    SettingsRecords firstRun() {
        QFile::remove(path());
        return run();
    }
    std::vector<QString> errors() const {
        std::vector<QString> found;
        for (const MessageRequest& m : dialogs.dialogs.messages)
            if (m.text != kQuitQuestion) found.push_back(m.text);
        return found;
    }

    ScopedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
};

// ---- option groups ----

struct GroupCase {
    const char* label;
    std::vector<Setting> members;  // in the file's order
    std::vector<int16_t> stored;
    std::vector<int16_t> saved;  // what the next quit writes for them
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.label; }

class OptionGroups : public StoredValues, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(OptionGroups, AreSavedAsTheLoadLeftThem) {
    const GroupCase& c = GetParam();
    SettingsRecords stored = sampleRecords();
    for (size_t i = 0; i < c.members.size(); ++i)
        setOptionField(stored.OptionInfo, c.members[i], c.stored[i]);
    put(inicodec::encode(stored));
    const SettingsRecords saved = run();
    EXPECT_TRUE(errors().empty());
    for (size_t i = 0; i < c.members.size(); ++i)
        EXPECT_EQ(optionField(saved.OptionInfo, c.members[i]), SettingValue(c.saved[i]))
            << settingName(c.members[i]).toStdString();
    // Nothing else moves.
    for (Setting s : c.members)
        setOptionField(stored.OptionInfo, s, optionField(saved.OptionInfo, s));
    EXPECT_EQ(saved.OptionInfo, stored.OptionInfo);
}

using S = Setting;
INSTANTIATE_TEST_SUITE_P(
    Table, OptionGroups,
    ::testing::Values(
        // Both selected: each member selected in turn clears the other, so the later one in
        // the file is the one left selected.
        GroupCase{"PanelsBothSelected", {S::PanelAuto, S::PanelIndividual}, {-1, -1}, {0, -1}},
        GroupCase{"OffPanelBothSelected", {S::PanelOffBuiltin, S::PanelOffUser}, {-1, -1}, {0, -1}},
        GroupCase{"On1PanelBothSelected", {S::PanelOn1Builtin, S::PanelOn1User}, {-1, -1}, {0, -1}},
        GroupCase{"On2PanelBothSelected", {S::PanelOn2Builtin, S::PanelOn2User}, {-1, -1}, {0, -1}},
        GroupCase{
            "StepSoundBothSelected", {S::StepSoundAlways, S::StepSoundByColumn}, {-1, -1}, {0, -1}},
        GroupCase{"StepPlayBothSelected", {S::StepSoundSync, S::StepSoundAsync}, {-1, -1}, {0, -1}},
        GroupCase{
            "PreSoundBothSelected", {S::PreSoundAlways, S::PreSoundByFlag}, {-1, -1}, {0, -1}},
        GroupCase{"PrePlayBothSelected", {S::PreSoundSync, S::PreSoundAsync}, {-1, -1}, {0, -1}},
        GroupCase{"ThreeDateModesSelected",
                  {S::DateModeUpdate, S::DateModeHold, S::DateModeFixed},
                  {-1, -1, -1},
                  {0, 0, -1}},
        GroupCase{"TwoDateModesSelected",
                  {S::DateModeUpdate, S::DateModeHold, S::DateModeFixed},
                  {-1, -1, 0},
                  {0, -1, 0}},
        // Any number but 0 selects; it is saved as −1.
        GroupCase{"AnOptionStoredAsFive", {S::PanelAuto, S::PanelIndividual}, {0, 5}, {0, -1}},
        GroupCase{"AnOptionStoredAsOne", {S::PreSoundSync, S::PreSoundAsync}, {1, 0}, {-1, 0}},
        GroupCase{"FiveBeforeSelected", {S::StepSoundSync, S::StepSoundAsync}, {5, -1}, {0, -1}},
        // None selected stays so: the group is saved with no member selected.
        GroupCase{"NoPanelModeSelected", {S::PanelAuto, S::PanelIndividual}, {0, 0}, {0, 0}},
        GroupCase{"NoDateModeSelected",
                  {S::DateModeUpdate, S::DateModeHold, S::DateModeFixed},
                  {0, 0, 0},
                  {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- refused values ----

// The order the stored options go into the program at a start: the file's, but for the two
// play choices of each sound, which come before the choice of sound they follow in the file.
std::vector<Setting> loadOrder() {
    std::vector<Setting> order;
    for (int i = 0; i < kSettingCount; ++i) order.push_back(Setting(i));
    const auto moveBefore = [&](Setting moved, Setting before) {
        std::erase(order, moved);
        order.insert(std::find(order.begin(), order.end(), before), moved);
    };
    moveBefore(S::StepSoundSync, S::StepSoundAlways);
    moveBefore(S::StepSoundAsync, S::StepSoundAlways);
    moveBefore(S::PreSoundSync, S::PreSoundAlways);
    moveBefore(S::PreSoundAsync, S::PreSoundAlways);
    return order;
}

struct RefusedCase {
    const char* label;
    Setting setting;
    int16_t stored;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class RefusedValues : public StoredValues, public ::testing::WithParamInterface<RefusedCase> {};

// The load stops at the refused value with error 380: the settings before it in the load's
// order are taken and saved again as stored; it and everything after keep the first run's
// values, and so do the panel and board records, whose steps come later.
TEST_P(RefusedValues, StopTheLoadWhereTheyStand) {
    const RefusedCase& c = GetParam();
    const SettingsRecords defaults = firstRun();
    dialogs.dialogs.messages.clear();

    SettingsRecords stored = sampleRecords();
    setOptionField(stored.OptionInfo, c.setting, c.stored);
    put(inicodec::encode(stored));
    const SettingsRecords saved = run();

    ASSERT_EQ(errors(), std::vector<QString>{kRefused});
    bool reached = false;
    for (Setting s : loadOrder()) {
        reached = reached || s == c.setting;
        const SettingValue expected =
            reached ? optionField(defaults.OptionInfo, s) : optionField(stored.OptionInfo, s);
        EXPECT_EQ(optionField(saved.OptionInfo, s), expected) << settingName(s).toStdString();
    }
    // The cells' formats are restored before any option.
    EXPECT_EQ(saved.DegitFormat, stored.DegitFormat);
    EXPECT_EQ(saved.CtrlDataInfo.ScrollSpeed, defaults.CtrlDataInfo.ScrollSpeed);
    EXPECT_EQ(saved.CtrlDataInfo.InputMode, defaults.CtrlDataInfo.InputMode);
    EXPECT_EQ(saved.FormInfo, defaults.FormInfo);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedValues,
                         ::testing::Values(RefusedCase{"CheckTwo", S::AutoSeirikenNum, 2},
                                           RefusedCase{"CheckMinusOne", S::SeirikenZeroPad, -1},
                                           RefusedCase{"NumberingMode12", S::SeirikenNumMode, 12},
                                           RefusedCase{"InfoCell24", S::InfoStopOrderCell, 24},
                                           RefusedCase{"ColumnMinusTwo", S::InfoDataColumnIndex,
                                                       -2},
                                           RefusedCase{"FontMode5", S::ChimeiFontMode, 5},
                                           RefusedCase{"BoldTwo", S::ChimeiFontBold, 2},
                                           RefusedCase{"StepColumn150", S::StepSoundColumn, 150},
                                           RefusedCase{"PreviewTwo", S::UseSeirikenPreview, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
