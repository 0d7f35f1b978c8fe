/*
 * Drives the panel's tape buttons and checks what reached the recording speech engine, the MCI
 * recorder and the shared panel state. A test writes a fare file and an announcement file into
 * temporary folders, keys in the route so that the panel loads them, then clicks a tape button.
 * The files and any scripted dialog answer must therefore be in place before the route is set. The
 * panel state is global, so the fixture resets it before and after each test to keep one test's
 * row from reaching the next.
 */
#include "panel/tapegroup.h"

#include "board/form1.h"
#include "fare/faredatafile.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "platform/appidentity.h"
#include "platform/cp932.h"
#include "support/fakepanelsettings.h"
#include "support/panelcontrols.h"
#include "support/recordingmci.h"
#include "support/recordingpanelhost.h"
#include "support/recordingspeech.h"
#include "support/recordingwindowsystem.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace {

class PanelTape : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fares.isValid() && announcements.isValid());
        panelState() = PanelState{};
        panel.pauser = [](int) {};
        // Has to be set before the panel gets the host and loads, or the engine made would not be
        // the recording one. The caller receives ownership; `engine` is only a borrowed pointer
        // and must not be used once `released` is true.
        host.engineFactory = [this](QString&) {
            auto made = std::make_unique<RecordingSpeechEngine>(&released);
            engine = made.get();
            return made;
        };
        panel.setHost(&host);
        panel.load();
        // Filled in after load(), so the tests rely on the panel reading the folders from
        // `settings` when a route is set, not keeping a copy made at load.
        settings.fare.fareDataDir = fares.path();
        settings.fare.broadcastDataDir = announcements.path();
    }
    void TearDown() override { panelState() = PanelState{}; }

    // A failed ASSERT in here leaves only this helper, and the test body runs on without the file.
    void writeFares(const QString& route, int rows) {
        std::vector<FareRow> table(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            table[size_t(r)].StopName = QStringLiteral("停%1").arg(r + 1);
        QFile f(QDir(fares.path()).filePath(route + ".hy3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeFareData(table));
    }
    // A line holds the text, a step flag and a sound number: "二,1,0" speaks 二 and moves the fare
    // data on by one row. The bytes are code page 932 with CRLF line ends.
    void writeTape(const QString& route, const QStringList& lines) {
        QFile f(QDir(announcements.path()).filePath(route + "tp.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(lines.join("\r\n") + "\r\n"));
    }
    // Route and section 1 on the keypad, then リセット.
    void setRoute(const QString& route) {
        KeypadFrame& keypad = *controls(panel).keypadFrame;
        // Button 10 goes before the route digits and button 11 between route and section, so the
        // last 1 counts as the section. A digit's value is its button's index: "12" clicks 1, then
        // 2.
        keypad.CommandButton1[10]->click();
        for (QChar digit : route) keypad.CommandButton1[size_t(digit.digitValue())]->click();
        keypad.CommandButton1[11]->click();
        keypad.CommandButton1[1]->click();
        controls(panel).Command1[1]->click();
    }
    std::vector<QPushButton*> buttons() const {
        return {controls(panel).cmdTapeBack, controls(panel).cmdTapeNext,
                controls(panel).cmdTapeStop, controls(panel).cmdTapeSet};
    }

    // Members are destroyed in reverse order, so the recorders, settings, host and board declared
    // above the panel exist before it and outlast it.
    ScopedDialogs dialogs;
    RecordingWindowSystem windows;
    RecordingMci mci;
    QTemporaryDir fares, announcements;
    FakePanelSettings settings;
    RecordingPanelHost host;
    Form1 board;
    frmCtl panel{board, settings};
    RecordingSpeechEngine* engine = nullptr;
    bool released = false;
};

TEST_F(PanelTape, LoadMakesTheEngineAndTheGroupCanBeUsedOnceAFileIsLoaded) {
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(controls(panel).grpM_Tape->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(controls(panel).grpM_Tape->isEnabled());
    for (QPushButton* b : buttons()) EXPECT_FALSE(b->isEnabled());
    writeFares("12", 3);
    writeTape("12", {"一,0,0"});
    setRoute("12");
    for (QPushButton* b : buttons()) EXPECT_TRUE(b->isEnabled());
}

class FolderSpelling : public PanelTape, public ::testing::WithParamInterface<bool> {};

// The route is keyed as 012 while the files are named 12, so the leading zero must drop out of the
// file name. The quotes round the first text must not reach the engine either.
TEST_P(FolderSpelling, WithOrWithoutItsSeparatorTheFolderNamesTheSameFile) {
    settings.fare.broadcastDataDir =
        GetParam() ? announcements.path() + QDir::separator() : announcements.path();
    writeFares("12", 3);
    writeTape("12", {"\"次は、市役所前です。\",1,0", "二,0,0"});
    setRoute("012");
    EXPECT_EQ(panel.tape().TapeLineCount(), 2);
    controls(panel).cmdTapeNext->click();
    EXPECT_EQ(engine->spoken(), QStringList{"次は、市役所前です。"});
    EXPECT_EQ(panelState().CurrentRow, 1);  // line 1 steps the fare data along
}

INSTANTIATE_TEST_SUITE_P(Table, FolderSpelling, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "with_separator" : "without");
});

TEST_F(PanelTape, BackOntoAStepLineStepsTheFareDataBack) {
    writeFares("3", 5);
    writeTape("3", {"一,0,0", "二,1,0", "三,1,0"});
    setRoute("3");
    for (int i = 0; i < 3; ++i) controls(panel).cmdTapeNext->click();
    EXPECT_EQ(panelState().CurrentRow, 2);
    controls(panel).cmdTapeBack->click();
    EXPECT_EQ(engine->spoken().last(), QStringLiteral("二"));
    EXPECT_EQ(panelState().CurrentRow, 1);
}

TEST_F(PanelTape, NextBeforeAnyFareRouteChangesNothingOnTheBoard) {
    // The route setting loads the tape before it finds the fare file missing.
    writeTape("8", {"一,1,0"});
    // Queued first because the message about the missing fare file comes up inside setRoute.
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::OK);
    setRoute("8");
    ASSERT_TRUE(controls(panel).cmdTapeNext->isEnabled());
    controls(panel).cmdTapeNext->click();
    EXPECT_EQ(engine->spoken(), QStringList{"一"});
    // The line's step flag is 1, but without fare data there is no row to step to: the text is
    // spoken and the row stays 0.
    EXPECT_EQ(panelState().CurrentRow, 0);
    EXPECT_FALSE(controls(panel).Command2[1]->isEnabled());
}

TEST_F(PanelTape, AnAnnouncementFileWithoutLinesDisablesTheGroup) {
    writeFares("4", 3);
    writeTape("4", {"一,0,0"});
    setRoute("4");
    ASSERT_TRUE(controls(panel).grpM_Tape->isEnabled());
    // Creates an empty file; the temporary QFile closes it at the end of the statement. Route 4
    // was loaded first so that the group is seen to change from enabled to disabled.
    QFile(QDir(announcements.path()).filePath("5tp.csv")).open(QIODevice::WriteOnly);
    writeFares("5", 3);
    setRoute("5");
    EXPECT_FALSE(controls(panel).grpM_Tape->isEnabled());
    EXPECT_EQ(controls(panel).grpM_Tape->title(), QStringLiteral("音合使用可"));
}

TEST_F(PanelTape, DisplayClearTurnsTheGroupOffAndItsReleaseBackOn) {
    writeFares("3", 3);
    writeTape("3", {"一,0,0"});
    setRoute("3");
    controls(panel).Check1->setChecked(true);
    EXPECT_FALSE(controls(panel).grpM_Tape->isEnabled());
    controls(panel).Check1->setChecked(false);
    EXPECT_TRUE(controls(panel).grpM_Tape->isEnabled());
}

TEST_F(PanelTape, StopAndAdjustButtons) {
    writeFares("3", 3);
    writeTape("3", {"一,0,0"});
    setRoute("3");
    // Drops the calls made while loading and setting the route, so that the list compared below
    // holds the two clicks alone.
    engine->calls.clear();
    controls(panel).cmdTapeStop->click();
    controls(panel).cmdTapeSet->click();
    EXPECT_EQ(engine->calls, (QStringList{"stop", "adjust 音声の調節"}));
    EXPECT_EQ(engine->adjustOwner, &panel);
}

TEST_F(PanelTape, ThePreAnnouncementSettingsComeFromThePanelSettings) {
    QFile chime(QDir(fares.path()).filePath("chime2.wav"));
    ASSERT_TRUE(chime.open(QIODevice::WriteOnly));
    chime.close();
    settings.tape.preSoundAlways = false;
    settings.tape.preSoundSync = 0;
    settings.tape.soundPre2 = chime.fileName();
    writeFares("3", 3);
    // The 2 in the last field selects soundPre2, which is played on the channel whose name ends in
    // S3.
    writeTape("3", {"一,0,2"});
    setRoute("3");
    mci.commands.clear();
    controls(panel).cmdTapeNext->click();
    const QString s3 = executableBaseName() + QStringLiteral("S3");
    // The play command must match one whole entry, while the chime's path may stand anywhere
    // within the commands.
    EXPECT_TRUE(mci.commands.contains(QStringLiteral("play ") + s3 + QStringLiteral(" from 0")))
        << mci.commands.join(u'\n').toStdString();
    EXPECT_TRUE(mci.commands.join(u'\n').contains(chime.fileName()));
}

TEST_F(PanelTape, QuitClosesTheChannelsAndReleasesTheEngineBeforeSaving) {
    panel.show();
    qsizetype closesAtRelease = -1;
    host.onSaveSettings = [&] {
        // Stays -1 if saving comes before the engine's release or does not come at all, so the 4
        // below proves both the order and the four closed channels.
        closesAtRelease = released ? mci.commands.filter("close ").size() : -1;
    };
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
    panel.close();
    EXPECT_TRUE(released);
    EXPECT_EQ(closesAtRelease, 4);
}

}  // namespace
