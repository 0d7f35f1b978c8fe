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
#include "platform/appidentity.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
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
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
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

}  // namespace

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

std::unique_ptr<SpeechEngine> Program::createSpeechEngine() {
    return m_windowsPainted == 2 ? ::createSpeechEngine() : nullptr;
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
    QObject::connect(&board, &Form1::viewChanged, &board, [this] {
        if (m_iniIo->saves()) boardview::save(m_viewPath, m_board->view());
    });
}
