// The whole program on a machine without an audio device: the real sound device is asked for
// every sound and cannot open one. Keys, the route setting, steps with a waited-for step sound
// of each kind (WAV, MP3, MIDI) and the quit all go on as they would with sound, and no box
// opens; standard error and the announcement group's tooltip say once what is missing.
#include "app/program.h"
#include "app/speechengines.h"

#include "board/form1.h"
#include "fare/faretable.h"
#include "fare/panelstate.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "platform/sdlmci.h"
#include "settings/settingsfile.h"
#include "settings/settingsstore.h"
#include "support/alsawithoutdevice.h"
#include "support/boardcontrols.h"
#include "support/panelcontrols.h"
#include "support/recordingmci.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kSamples = QStringLiteral(FB24_SAMPLES_DIR);

QString sound(const char* name) {
    return kSamples + QStringLiteral("/sounds/") + QString::fromLatin1(name);
}

// SDL finds no driver of this name, as on a machine without any sound card.
class NoAudioDriver {
public:
    NoAudioDriver() : m_before(qgetenv("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
    }
    ~NoAudioDriver() { qputenv("SDL_AUDIODRIVER", m_before); }

private:
    QByteArray m_before;
};

TEST(NoAudioDevice, EverySoundFailsQuietlyAndTheBoardGoesOn) {
    panelState() = PanelState{};
    NoAudioDriver noDriver;
    SdlMci device;
    // The commands go to the real device; the double only keeps what each one answered.
    RecordingMci mci;
    std::vector<std::pair<QString, int>> answered;
    mci.answer = [&](const QString& command) {
        const int result = device.sendString(command);
        answered.emplace_back(command, result);
        return result;
    };
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("FB24.in4"));
    {
        Program program(std::make_unique<SettingsFile>(settings));
        program.start();
        program.panel().pauser = [](int) {};
        SettingsStore& options = program.store();
        options.write(Setting::FareDataDir, kSamples);
        options.write(Setting::SoundReset, sound("pinpon.wav"));
        options.write(Setting::SoundRouteSet, sound("routeset.wav"));
        // Route 8's data column 25 asks for step sounds 1, 2 and 3 along the route.
        options.write(Setting::StepSoundByColumn, int16_t(-1));
        options.write(Setting::StepSoundColumn, int16_t(24));
        options.write(Setting::SoundStep1, sound("step.wav"));
        options.write(Setting::SoundStep2, sound("annai.mp3"));
        options.write(Setting::SoundStep3, sound("terminal.mid"));
        options.write(Setting::StepSoundSync, int16_t(-1));

        frmCtl& panel = program.panel();
        for (int key : {10, 8, 11, 1})
            controls(panel).keypadFrame->CommandButton1[size_t(key)]->click();
        controls(panel).Command1[1]->click();
        for (int step = 0; step < 17; ++step) controls(panel).Command2[1]->click();
        EXPECT_EQ(panelState().CurrentRow, 17);
        EXPECT_EQ(fareTable().row(18).data(25), 3);  // the MIDI sound was asked for last
        ASSERT_GT(fareTable().row(18).data(1), 0);
        EXPECT_EQ(controls(program.board()).Degit[1]->Value(),
                  DigitValue(fareTable().row(18).data(1)));

        dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
        panel.close();
    }
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);  // the quit question, nothing else
    EXPECT_EQ(dialogs.dialogs.messages[0].text, QStringLiteral("トゥルミナを終了しますか？"));
    EXPECT_TRUE(QFileInfo(settings).isFile());

    // 4 keys, the route setting and 17 steps each tried to open their sound; every open
    // failed, so nothing was ever stopped or played, and the quit's four closes found
    // nothing open.
    QStringList opened, others;
    for (const auto& [command, result] : answered) {
        EXPECT_NE(result, 0) << command.toStdString();
        if (command.startsWith(QStringLiteral("open ")))
            opened << command;
        else if (!command.startsWith(QStringLiteral("close ")))
            others << command;
    }
    EXPECT_EQ(opened.size(), 4 + 1 + 17);
    for (const char* type : {" type waveaudio ", " type mpegvideo ", " type sequencer "})
        EXPECT_FALSE(opened.filter(QString::fromLatin1(type)).isEmpty()) << type;
    EXPECT_TRUE(others.isEmpty()) << others.join(u'\n').toStdString();
    ASSERT_GE(answered.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(
            answered[answered.size() - 4 + i].first.endsWith(QStringLiteral("S%1").arg(i + 1)));
    panelState() = PanelState{};
}

TEST(NoAudioDevice, TheAnnouncementGroupAndStandardErrorSayOnceWhatIsMissing) {
    panelState() = PanelState{};
    AlsaWithoutDevice noDevice;
    SdlMci device;
    MciDevice::install(&device);
    ScopedDialogs dialogs;
    QTemporaryDir dir;
    testing::internal::CaptureStderr();
    {
        Program program(std::make_unique<SettingsFile>(dir.filePath(QStringLiteral("FB24.in4"))));
        program.start();
        frmCtl& panel = program.panel();
        panel.pauser = [](int) {};
        // What the program does once the board is painted.
        panel.tape().TtsCreate(createSpeechEngine);
        program.store().write(Setting::SoundReset, sound("pinpon.wav"));
        for (int key : {1, 2, 3}) controls(panel).keypadFrame->CommandButton1[size_t(key)]->click();

        const auto* group = panel.findChild<QGroupBox*>(QStringLiteral("frmCtl.grpM_Tape"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QStringLiteral("音合使用不可"));
        EXPECT_FALSE(group->isEnabled());
        const QStringList lines = group->toolTip().split(u'\n');
        ASSERT_EQ(lines.size(), 3) << group->toolTip().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("放送は読み上げられません。"));
        EXPECT_EQ(lines[1], QStringLiteral("音を出す装置が見つかりません。"));
        EXPECT_TRUE(lines[2].contains(QStringLiteral("SDL_AUDIODRIVER")));
        dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
        panel.close();
    }
    MciDevice::install(nullptr);
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count(QStringLiteral("音を出す装置が見つかりません")), 1) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("ALSA lib"))) << said.toStdString();
    panelState() = PanelState{};
}

}  // namespace
