#pragma once
// The operation panel (集中操作盤): the driver's small fixed window beside the board, with the
// two input frames, route setting, stepping, display clear, the announcement group, the
// backlight switch, the stop-name scroll sliders, the late-night switch, the settings and
// version buttons and the fold-out ticket preview. Closing it, after a question, ends the
// program. It is the fare operation's host: the cells, strip and preview it drives.
#include "fare/announcementtape.h"
#include "fare/fareoperation.h"
#include "settings/settingsrecords.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class FareBoard;
class DescendingScrollBar;
class PanelHost;
class KeypadFrame;
class ListFrame;
class PanelSettings;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TapeGroup;
class TicketPreviewView;

// Every button of the operation panel, each one command.
enum class PanelCommand : uint8_t {
    Key0,
    Key1,
    Key2,
    Key3,
    Key4,
    Key5,
    Key6,
    Key7,
    Key8,
    Key9,
    KeyRoute,      // 系統
    KeySection,    // 区間
    ResetLists,    // リセット of the digit-list frame
    ResetKeypad,   // リセット of the keypad frame
    DisplayClear,  // 表示消去, pressed or released
    StepBack,      // データ戻し
    StepForward,   // データ送り
    TapeBack,      // 戻し
    TapeNext,      // 送り
    TapeStop,      // ■
    TapeAdjust,    // 調整
    BacklightOff,
    BacklightOn1,
    BacklightOn2,
    LateNight,  // 深夜料金, on or off
    Options,    // 設定...
    Version,    // ﾊﾞｰｼﾞｮﾝ
    Preview,    // >> / <<
};
inline constexpr int kPanelCommandCount = int(PanelCommand::Preview) + 1;

class frmCtl final : public QWidget, public FareOperationHost {
    Q_OBJECT
public:
    // The panel's state and fare table are the program's; they default to its own.
    frmCtl(FareBoard& board, const PanelSettings& settings, PanelState& state = panelState(),
           FareTable& table = fareTable(), QWidget* parent = nullptr);
    ~frmCtl() override;

    FareOperation& fareOperation() { return m_operation; }

    // Not owned; nullptr: no host (no dialog, no save, no speech engine).
    void setHost(PanelHost* host) { m_host = host; }

    // Whether a button can be pressed now: it is enabled and shown and the panel takes input
    // (not while a dialog of its own is open). The mouse, the keys and any later way in press
    // a button under the same rule.
    bool canRun(PanelCommand command) const;
    // Presses the button as a click does (a toggle changes over, a backlight button is chosen),
    // so the button's own handler runs; false, with nothing done, when it cannot be pressed.
    bool run(PanelCommand command);

    // The load step: titles the board, rounds the keys, creates the speech engine.
    void load();
    // Makes the announcement group's speech engine with the host, again if it is asked to.
    void TtsCreate();
    void DispData(int row) { m_operation.DispData(row); }
    // The index of the backlight button pressed: 0 OFF, 1 ON1, 2 ON2.
    int backlightMode() const;

    // What a confirmed quit does, without the question: for the ends of a session that leave
    // no time to ask (a signal, the session manager). Once only, however often it is asked.
    void quitWithoutQuestion();
    // The quit's own work, the windows left as they are: the sounds closed, the speech engine
    // released, the settings saved. For an end after the display has gone.
    void endWithoutWindows();
    bool ended() const { return m_ended; }
    // The pause of the reset display; tests count it instead of waiting.
    std::function<void(int)> pauser;
    AnnouncementTape& tape();

    // FareOperationHost
    FareSettings fareSettings() const override;
    void showTicket(const TicketRequest* ticket) override;
    void setSteppingEnabled(bool enabled) override;
    void loadTape(const QString& folder, const QString& stem) override;
    void showMessage(const QString& text) override;
    void processPendingMessages() override;
    void handleHeldInput() override;
    void pause(int milliseconds) override;

    // The keys' commands, each run() of its button: the button's own handler and sounds run,
    // under the button's enabling rule (a command whose button is disabled or out of sight
    // does nothing and answers false).
    bool pressKey(int key);     // the keypad's keys: 0..9, 10 系統, 11 区間
    bool pressReset();          // リセット of the input frame in front
    bool pressStep(int index);  // 0 データ戻し, 1 データ送り
    bool pressTapeNext();       // the announcement's 送り
    // The input frame in front: 0 the digit lists, 1 the keypad.
    int frontFrame() const;

    // Handlers, also called by the settings file when it restores the panel.
    void Frame1_DblClick(int frame);
    void HScroll1_Change(int index);
    void Command4_Click();
    void Command8_Click();
    QString versionText() const;
    // The fold-out switch: pressed shows the ticket preview beside the panel.
    void Check4_Click(bool pressed);
    // The plug-in's preview size.
    void resizePreview(QSize size);
    // Draws the ticket of the stop on show again, with the settings as they are now.
    void redrawTicket();
    // The companies a ticket may be drawn for: none, or a plug-in's in its order, with none
    // chosen until the driver picks one.
    void clearCompanies();
    void listCompanies(const QString& pluginPath);
    // The ticket the preview shows now, at the plug-in's full size.
    const QImage& previewImage() const { return m_preview; }
    // Puts the preview on the clipboard as a picture.
    void MnuHideCopy_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, by the names the settings file and the end-to-end scripts know them by (their
    // object names are "frmCtl." and this name, with "_index" for an element of a set).
    KeypadFrame* keypadFrame = nullptr;      // Frame1(1)
    ListFrame* listFrame = nullptr;          // Frame1(0)
    std::array<QPushButton*, 2> Command1{};  // リセット: 0 lists, 1 keypad
    QPushButton* Check1 = nullptr;           // 表示消去 (a toggle button)
    std::array<QPushButton*, 2> Command2{};  // データ戻し, データ送り
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4{};  // OFF, ON1, ON2: one stays pressed
    QWidget* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<QLabel*, 2> Label1{};
    std::array<DescendingScrollBar*, 2> HScroll1{};
    QCheckBox* Check2 = nullptr;      // 深夜料金
    QPushButton* Command4 = nullptr;  // 設定...
    QPushButton* Command8 = nullptr;  // ﾊﾞｰｼﾞｮﾝ
    QPushButton* Check4 = nullptr;    // >> (a toggle button)
    QLabel* Label4 = nullptr;
    TicketPreviewView* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;  // コピー(&C)

    void buildLayout();
    QAbstractButton* commandButton(PanelCommand command) const;
    void takeKeyboardRules();
    void onDisplayClear(bool pressed);
    void keepUnfoldedOnScreen(bool pressed);

    FareBoard& m_board;
    const PanelSettings& m_settings;
    PanelHost* m_host = nullptr;
    PanelState& m_state;
    FareTable& m_table;
    FareOperation m_operation;
    QImage m_preview;
    std::unique_ptr<TapeGroup> m_tapeGroup;
    int m_unfoldShift = 0;  // how far unfolding moved the panel left
    bool m_ended = false;   // the quit's work is done
    // The place the settings file gave, in pixels, and whether the preview was stored open.
    struct StoredPlace {
        QPoint at;
        bool previewOpen = false;
    };
    std::optional<StoredPlace> m_storedPlace;
    void placeStored();
    QPoint m_unfoldedPlace;

public:
    // The panel's part of the settings file: its place in twips, the sliders, the input mode,
    // the preview switch and the late-night switch.
    CtrlDataInfo GetCtrlDataInfo() const;
    // Back in the order of the stored steps; each changed control runs its handler, and the
    // input frame of InputMode is sent behind again. A value a control cannot take raises
    // AppError 380 (9 for an input frame that does not exist); what was set stays.
    void SetCtrlDataInfo(const CtrlDataInfo& info);
    // The stored place taken again once a window manager has framed the window (restored
    // before it was shown, the frame was not known): brought onto the screens by the whole
    // frame. Nothing when no place was restored.
    void placeAgainByFrame();
    bool placeRestored() const { return m_storedPlace.has_value(); }
};
