#pragma once
// The operation panel (集中操作盤): the driver's small fixed window beside the board, with the
// two input frames, route setting, stepping, display clear, the announcement group, the
// backlight switch, the stop-name scroll sliders, the late-night switch, the settings and
// version buttons and the fold-out ticket preview. Closing it, after a question, ends the
// program. It is the fare operation's host: the cells, strip and preview it drives.
#include "fare/fareoperation.h"
#include "settings/settingsrecords.h"
#include "sound/announcementtape.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class FareBoard;
class DescendingScrollBar;
class KeypadFrame;
class ListFrame;
class PanelSettings;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TapeGroup;
class TicketPreviewView;

class frmCtl final : public QWidget, public FareOperationHost {
    Q_OBJECT
public:
    // The panel's state and fare table are the program's; they default to its own.
    frmCtl(FareBoard& board, const PanelSettings& settings, PanelState& state = panelState(),
           FareTable& table = fareTable(), QWidget* parent = nullptr);
    ~frmCtl() override;

    FareOperation& fareOperation() { return m_operation; }

    // The load step: titles the board, rounds the keys, creates the speech engine.
    void load();
    void DispData(int row) { m_operation.DispData(row); }
    // The index of the backlight button pressed: 0 OFF, 1 ON1, 2 ON2.
    int backlightMode() const;

    // Shows the options dialog; the application sets it (tests set a stand-in).
    std::function<void()> showOptions;
    // Runs when the quit is confirmed, before the program ends (the settings are saved there).
    std::function<void()> saveSettings;
    // What a confirmed quit does, without the question: for the ends of a session that leave
    // no time to ask (a signal, the session manager). Once only, however often it is asked.
    void quitWithoutQuestion();
    // The quit's own work, the windows left as they are: the sounds closed, the speech engine
    // released, the settings saved. For an end after the display has gone.
    void endWithoutWindows();
    bool ended() const { return m_ended; }
    // The pause of the reset display; tests count it instead of waiting.
    std::function<void(int)> pauser;
    // Makes the speech engine at load; the application sets it (tests set a double). Without
    // it the announcement group cannot be used.
    AnnouncementTape::EngineFactory createSpeechEngine;
    AnnouncementTape& tape();

    // FareOperationHost
    FareSettings fareSettings() const override;
    void setCellValue(int cell, const DigitValue& value) override;
    void resetCell(int cell, bool lit) override;
    void setStopName(const QString& name) override;
    void showTicket(const TicketRequest* ticket) override;
    void setSteppingEnabled(bool enabled) override;
    void loadTape(const QString& folder, const QString& stem) override;
    void playSound(const QString& path, const QString& alias, int16_t sync,
                   int16_t waitMs) override;
    void showMessage(const QString& text) override;
    void processPendingMessages() override;
    void handleHeldInput() override;
    void pause(int milliseconds) override;

    // The panel's commands, one function each, as its buttons run them: each presses its
    // button, so the button's own handler and sounds run, under the button's enabling rule (a
    // command whose button is disabled or out of sight does nothing and answers false). The
    // keys call these, and so does any other way in.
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
    void takeKeyboardRules();
    bool pressButton(QPushButton* button);
    void onDisplayClear(bool pressed);
    void keepUnfoldedOnScreen(bool pressed);

    FareBoard& m_board;
    const PanelSettings& m_settings;
    PanelState& m_state;
    FareTable& m_table;
    FareOperation m_operation;
    QImage m_preview;
    std::unique_ptr<TapeGroup> m_tapeGroup;
    int m_unfoldShift = 0;  // how far unfolding moved the panel left
    bool m_ended = false;   // the quit's work is done
    QPoint m_unfoldedPlace;

public:
    // The panel's part of the settings file: its place in twips, the sliders, the input mode,
    // the preview switch and the late-night switch.
    CtrlDataInfo GetCtrlDataInfo() const;
    // Back in the order of the stored steps; each changed control runs its handler, and the
    // input frame of InputMode is sent behind again. A value a control cannot take raises
    // AppError 380 (9 for an input frame that does not exist); what was set stays.
    void SetCtrlDataInfo(const CtrlDataInfo& info);
};
