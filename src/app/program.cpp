#include "app/program.h"

#include "app/mdliniio.h"
#include "app/mdlmodel.h"
#include "app/programoptionshost.h"
#include "app/speechengines.h"
#include "board/boardview.h"
#include "board/form1.h"
#include "options/frmoption.h"
#include "panel/frmctl.h"
#include "panel/storepanelsettings.h"
#include "platform/apperror.h"
#include "platform/appidentity.h"
#include "platform/dialogs.h"
#include "platform/endsignals.h"
#include "platform/fontfaces.h"
#include "platform/mcidevice.h"
#include "platform/pause.h"
#include "settings/settingsfile.h"
#include "widgets/stopname/dotfaces.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

namespace {

// A window manager adds its frame (title bar, borders) only after the window is shown; until
// the window is exposed Qt knows only the client area. Placing by the full frame, and storing
// and restoring the frame's corner, needs the frame known first. Without a window manager
// the window is exposed at once.
void waitForFrame(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 3000)
        processPendingWithoutInput(20);
}

// Runs a call once, after the window's first paint has gone to the screen; owned by the window.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> call)
        : QObject(&window), m_call(std::move(call)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_call) {
            watched->removeEventFilter(this);
            // Queued: the paint is put on the screen before the call runs.
            QTimer::singleShot(0, this, std::exchange(m_call, {}));
        }
        return false;
    }

private:
    std::function<void()> m_call;
};

// Sees the application's quit event that a session manager's end of the session sends: it
// closes the windows, and the panel would ask its question of nobody. Qt sends the same event
// itself once the last window a user can close is closed (the board, by its window manager):
// that one goes the usual way, to the panel's question.
class QuitWatch final : public QObject {
public:
    explicit QuitWatch(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { m_ofLastWindow = true; });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit &&
            !std::exchange(m_ofLastWindow, false))
            m_onQuit();
        return false;
    }

private:
    std::function<void()> m_onQuit;
    bool m_ofLastWindow = false;
};

// The program running its event loop, for the end of the process when the display goes: Qt
// then ends the process with exit(1) from inside the loop, and nothing but an exit handler
// runs any more.
Program* g_running = nullptr;
std::thread::id g_runningThread;

}  // namespace

void endForLostDisplay() {
    // Only an exit on the GUI thread, inside the loop, is the display's end.
    if (!g_running || std::this_thread::get_id() != g_runningThread) return;
    std::exchange(g_running, nullptr)->endWithoutDisplay();
}

Program::Program() : Program(std::make_unique<SettingsFile>(ownFilePath(QStringLiteral(".in4")))) {}

Program::Program(std::unique_ptr<SettingsFile> settingsFile)
    : m_settingsFile(std::move(settingsFile)),
      m_locking(std::async(std::launch::async,
                           [file = m_settingsFile.get()] { static_cast<void>(file->lock()); })),
      m_viewPath(boardview::viewPathFor(m_settingsFile->path())),
      m_board(std::make_unique<Form1>()),
      m_panelSettings(std::make_unique<StorePanelSettings>(m_store)),
      m_panel(std::make_unique<frmCtl>(*m_board, *m_panelSettings, panelState(), fareTable())) {
    m_board->setOperationPanel(m_panel.get());
    m_optionsHost =
        std::make_unique<ProgramOptionsHost>(m_store, *m_board, *m_panel, *m_panelSettings);
}

Program::~Program() {
    if (m_locking.valid()) m_locking.wait();
    // The dialog goes before the host that serves it.
    m_options.reset();
}

OptionsHost& Program::optionsHost() { return *m_optionsHost; }

frmOption& Program::options() {
    if (!m_options) {
        // A window of its own, not of the board: the board is disabled while the dialog is
        // open, and a child window would be disabled with it.
        m_options = std::make_unique<frmOption>(m_store);
        m_options->setHost(m_optionsHost.get());
        m_optionsHost->setOptions(m_options.get());
    }
    return *m_options;
}

void Program::showOptions() {
    frmOption& dialog = options();
    dialog.takeSettings();
    if (m_runOptions)
        m_runOptions(dialog);
    else
        dialog.exec();
}

void Program::saveSettings() { m_iniIo->SaveIni(); }

std::unique_ptr<SpeechEngine> Program::createSpeechEngine(QString& whyNone) {
    return m_windowsPainted == 2 ? ::createSpeechEngine(whyNone) : nullptr;
}

void Program::start() {
    const auto step = [this](const char* name) {
        if (m_onStep) m_onStep(name);
    };
    Form1& board = *m_board;
    frmCtl& panel = *m_panel;
    mdlmodel::InitDegits(board);
    panel.setHost(this);
    m_iniIo = std::make_unique<mdlIniIo>(m_store, *m_settingsFile, board, panel, *m_optionsHost);
    // The speech engine's check for sound output opens the audio device, which takes a tenth
    // of a second and more where there is none to find: the engine is made right after both
    // windows' first paint, and the tape group reads 音合使用不可 until then.
    panel.load();
    step("the panel's load");
    for (QWidget* window : {static_cast<QWidget*>(&board), static_cast<QWidget*>(&panel)})
        new AfterFirstPaint(*window, [this] {
            if (++m_windowsPainted == 2) m_panel->TtsCreate();
        });
    mdlmodel::SetModelDefaults(board, m_store, *m_optionsHost);
    step("the model defaults");
    // Placed before they are shown, the windows open where they stay: the panel at the
    // screen's bottom-right corner by its client area, the board at the top-left, then each
    // where the settings file keeps it. Mapped without a place of its own, the panel would be
    // placed by a window manager, whose late report of that place can leave Qt believing it
    // while the panel stands elsewhere; the quit would then store the wrong place.
    const QRect screen = panel.screen()->geometry();
    panel.move(screen.right() + 1 - panel.width(), screen.bottom() + 1 - panel.height());
    board.move(0, 0);
    board.applyWindowRegion();
    // The stored settings go in before either window is shown, so neither shows the defaults
    // first; a box the load shows stands alone. The load asks for the lock again and is
    // answered at once.
    m_locking.wait();
    sayMissingFonts();
    m_iniIo->LoadIni();
    step("the stored settings");
    // Its zoom and full screen too, so it opens at the size it keeps.
    board.applyView(boardview::load(m_viewPath));
    board.show();
    // Sent to the display now, so the board's map and first paint are under way while the
    // panel's many controls are readied for their own.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    step("the board's show");
    panel.show();
    panel.raise();
    step("the panel's show");
    // A window manager adds its frame only once the panel is shown: its place, the corner or
    // the stored one, is taken again by the whole frame.
    waitForFrame(panel);
    step("the panel's frame");
    if (panel.placeRestored()) {
        panel.placeAgainByFrame();
    } else {
        const QRect frame = panel.frameGeometry();
        panel.move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    }
    QObject::connect(&board, &Form1::viewChanged, &board, [this] { saveView(); });
    m_started = true;
    if (m_endAsked) endWithoutQuestion();
}

int Program::run(EndSignals& endSignals) {
    QObject::connect(&endSignals, &EndSignals::endRequested, m_panel.get(), [this](int signal) {
        if (m_endSignal == 0) m_endSignal = signal;
        endWithoutQuestion();
    });
    const QuitWatch quitWatch([this] { endWithoutQuestion(); });
    start();
    if (!m_panel->ended()) {
        // exit() destroys what was made after an exit handler before it runs the handler:
        // the sound device the quit's work closes is made first (it opens no sound card).
        static_cast<void>(MciDevice::current());
        static const bool registered = std::atexit([] { endForLostDisplay(); }) == 0;
        static_cast<void>(registered);
        g_running = this;
        g_runningThread = std::this_thread::get_id();
        struct Running {
            ~Running() { g_running = nullptr; }
        } const running;
        QApplication::exec();
    }
    return m_endSignal != 0 ? 128 + m_endSignal : 0;
}

void Program::endWithoutQuestion() {
    if (!m_started) {
        m_endAsked = true;
        return;
    }
    if (m_panel->ended()) return;
    // Nobody may be there to answer a box: a failure goes to standard error.
    m_iniIo->sayFailuresOnStandardError();
    m_panel->quitWithoutQuestion();
}

void Program::endWithoutDisplay() {
    if (!m_started || m_panel->ended()) return;
    m_iniIo->sayFailuresOnStandardError();
    m_panel->endWithoutWindows();
    // No destructor runs after exit(): the lock is given back here.
    m_settingsFile->unlock();
}

void Program::sayMissingFonts() {
    const QStringList captions = fontfaces::missingPackages();
    if (captions.isEmpty()) return;
    // The strip's 16-dot faces say their own line on standard error; the box names them too.
    QStringList all = captions;
    if (!DotFaces::installed().hasJisX0208Faces()) all << QStringLiteral("xfonts-shinonome");
    if (!DotFaces::installed().hasJisX0213Face()) all << QStringLiteral("xfonts-jisx0213");
    // Said on standard error too: with no font at all the box itself shows only boxes.
    std::fputs(QStringLiteral("%1: 表示に使う日本語のフォントがありません。次のパッケージを入れて"
                              "ください: %2\n")
                   .arg(executableBaseName(), captions.join(u' '))
                   .toLocal8Bit()
                   .constData(),
               stderr);
    MsgBox(m_panel.get(),
           QStringLiteral("表示に使う日本語のフォントがありません。次のパッケージを入れてください。"
                          "\r\n%1\r\n(sudo apt install %2)")
               .arg(all.join(QStringLiteral("\r\n")), all.join(u' ')),
           MsgButtons::OK, MsgIcon::Exclamation);
}

void Program::saveView() {
    if (!m_iniIo->saves() || m_viewPath.isEmpty()) return;
    try {
        boardview::save(m_viewPath, m_board->view(), *m_settingsFile);
        m_viewFailureSaid = false;
    } catch (const AppError& e) {
        // Every zoom step saves again: a disk that stays full is said once, not at each step.
        if (std::exchange(m_viewFailureSaid, true)) return;
        MsgBox(
            m_panel.get(),
            QStringLiteral("%1 に表示の大きさを保存できませんでした。\r\nエラー Code:%2\r\n内容:%3")
                .arg(shownPath(m_viewPath))
                .arg(e.number())
                .arg(e.description()));
    }
}
