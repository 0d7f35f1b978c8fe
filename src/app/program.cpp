#include "app/program.h"

#include "app/boardappearance.h"
#include "app/mdliniio.h"
#include "app/mdlmodel.h"
#include "app/paneloptions.h"
#include "app/speechengines.h"
#include "board/boardview.h"
#include "board/form1.h"
#include "panel/frmctl.h"
#include "platform/appidentity.h"
#include "platform/pause.h"
#include "settings/frmoption.h"
#include "settings/settingsfile.h"
#include "settings/settingssource.h"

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

}  // namespace

Program::Program() : Program(std::make_unique<SettingsFile>(ownFilePath(QStringLiteral(".in4")))) {}

Program::Program(std::unique_ptr<SettingsFile> settingsFile)
    : m_settingsFile(std::move(settingsFile)),
      m_viewPath(boardview::viewPathFor(m_settingsFile->path())),
      m_board(std::make_unique<Form1>()),
      m_panelSettings(std::make_unique<PanelOptions>()),
      m_panel(std::make_unique<frmCtl>(*m_board, *m_panelSettings, panelState(), fareTable())) {
    m_board->setOperationPanel(m_panel.get());
    m_appearance = std::make_unique<BoardAppearance>(*m_board, *m_panel, *m_panelSettings);
}

Program::~Program() {
    // The dialog goes with the board; nothing may read settings from it afterwards.
    SettingsSource::install(nullptr);
}

void Program::start() {
    Form1& board = *m_board;
    frmCtl& panel = *m_panel;
    mdlmodel::InitDegits(board);
    // A window of its own, not of the board: the board is disabled while the dialog is
    // open, and a child window would be disabled with it.
    m_options = std::make_unique<frmOption>(m_records.CustomColors);
    SettingsSource::install(m_options.get());
    m_options->setHost(m_appearance.get());
    m_appearance->setOptions(m_options.get());
    panel.showOptions = [this] { m_options->exec(); };
    m_iniIo = std::make_unique<mdlIniIo>(m_records, *m_settingsFile, board, panel, *m_options);
    panel.saveSettings = [this] { m_iniIo->SaveIni(); };
    // The speech engine's check for sound output opens the audio device, which takes a tenth
    // of a second and more where there is none to find: the engine is made right after the
    // board's first paint, and the tape group reads 音合使用不可 until then.
    panel.createSpeechEngine = nullptr;
    panel.load();
    new AfterFirstPaint(board, [&panel] {
        panel.createSpeechEngine = createSpeechEngine;
        panel.tape().TtsCreate(createSpeechEngine);
    });
    mdlmodel::SetModelDefaults(board, *m_options);
    // Mapped without a place of its own, the panel is placed by a window manager, whose late
    // report of that place can leave Qt believing it while the panel stands elsewhere; the
    // quit would then store the wrong place.
    const QRect screen = panel.screen()->geometry();
    panel.move(screen.right() + 1 - panel.width(), screen.bottom() + 1 - panel.height());
    panel.show();
    panel.raise();
    board.move(0, 0);
    waitForFrame(panel);
    const QRect frame = panel.frameGeometry();
    panel.move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    board.applyWindowRegion();
    board.update();
    m_iniIo->LoadIni();
    board.show();
    board.applyView(boardview::load(m_viewPath));
    QObject::connect(&board, &Form1::viewChanged, &board, [this] {
        if (m_iniIo->saves()) boardview::save(m_viewPath, m_board->view());
    });
}
