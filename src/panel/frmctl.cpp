#include "panel/frmctl.h"

#include "fare/fareboard.h"
#include "panel/descendingscrollbar.h"
#include "panel/keypadframe.h"
#include "panel/listframe.h"
#include "panel/panelhost.h"
#include "panel/panelkeys.h"
#include "panel/panelsettings.h"
#include "panel/panelstyle.h"
#include "panel/tapegroup.h"
#include "panel/wrapbutton.h"
#include "platform/apperror.h"
#include "platform/appidentity.h"
#include "platform/companion.h"
#include "platform/fontfaces.h"
#include "platform/pause.h"
#include "platform/programversion.h"
#include "platform/screenplace.h"
#include "platform/units.h"
#include "platform/windowsystem.h"
#include "preview/plugincalls.h"
#include "preview/ticketpreviewview.h"
#include "sound/mdlsound.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>
namespace {

constexpr QSize kFoldedClient(353, 173);
constexpr int kUnfoldedWidth = 594;
// What the unfolded panel shows of the preview: from its place to the panel's right edge, and
// down to the company list.
constexpr QPoint kPreviewPlace(361, 26);
constexpr QSize kPreviewRoom(kUnfoldedWidth - 361, 144 - 26);

QPushButton* button(QWidget* parent, const QString& caption, const QString& name, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

}  // namespace

frmCtl::frmCtl(FareBoard& board, const PanelSettings& settings, PanelState& state, FareTable& table,
               QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_board(board),
      m_settings(settings),
      m_state(state),
      m_table(table),
      m_operation(*this, board, state, table) {
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    panelstyle::paintBlack(this);
    setFixedSize(kFoldedClient);
    // The panel's own face for every caption without one of its own, as a Japanese window
    // has: named by its installed family, Qt finds it at once, where its default face would
    // send every Japanese caption through fontconfig's fallback lists.
    setFont(fontfaces::pGothic(9));
    buildLayout();
    takeKeyboardRules();
    new PanelKeys(*this);
}

frmCtl::~frmCtl() = default;

void frmCtl::buildLayout() {
    listFrame = new ListFrame(this);
    listFrame->setGeometry(2, -4, 133, 175);
    listFrame->hide();
    keypadFrame = new KeypadFrame(this);
    keypadFrame->setGeometry(2, -4, 133, 175);  // in front: no settings file means InputMode 0
    Command1 = {listFrame->resetButton, keypadFrame->resetButton};
    connect(keypadFrame, &KeypadFrame::keySound, this,
            [this] { SndPlay(m_settings.soundReset(), QStringLiteral("S1"), 0, 0); });
    connect(listFrame, &ListFrame::routeListClicked, this,
            [this] { SndPlay(m_settings.soundReset(), QStringLiteral("S1"), 0, 0); });
    connect(listFrame, &ListFrame::sectionListClicked, this,
            [this] { SndPlay(m_settings.soundRouteSet(), QStringLiteral("S1"), 0, 0); });
    connect(keypadFrame, &KeypadFrame::doubleClicked, this, [this] { Frame1_DblClick(1); });
    connect(listFrame, &ListFrame::doubleClicked, this, [this] { Frame1_DblClick(0); });
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        m_operation.pressReset([this] {
            return RouteInput{listFrame->routeText(), listFrame->sectionText()};
        });
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        m_operation.pressReset([this] {
            return RouteInput{keypadFrame->routeText(), keypadFrame->sectionText()};
        });
    });

    Check1 =
        button(this, QStringLiteral("表示消去"), QStringLiteral("frmCtl.Check1"), {142, 5, 85, 25});
    Check1->setCheckable(true);
    Check1->setEnabled(false);
    connect(Check1, &QPushButton::toggled, this, &frmCtl::onDisplayClear);

    const QRect stepPlaces[2] = {{138, 33, 43, 50}, {182, 33, 46, 50}};
    const QString stepCaptions[2] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new WrapButton(stepCaptions[i], this);
        b->setObjectName(QStringLiteral("frmCtl.Command2_%1").arg(i));
        b->setGeometry(stepPlaces[i]);
        panelstyle::setButtonColor(b, 0x00FFFF);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, i] { m_operation.Step(i); });
        Command2[size_t(i)] = b;
    }

    grpM_Tape = new QGroupBox(QStringLiteral("音合使用不可"), this);
    grpM_Tape->setObjectName(QStringLiteral("frmCtl.grpM_Tape"));
    grpM_Tape->setGeometry(139, 84, 86, 85);
    panelstyle::setColors(grpM_Tape, 0x00FFFF, 0x969696);
    grpM_Tape->setEnabled(false);
    cmdTapeBack = button(grpM_Tape, QStringLiteral("戻し"), QStringLiteral("frmCtl.cmdTapeBack"),
                         {5, 15, 39, 46});
    cmdTapeNext = button(grpM_Tape, QStringLiteral("送り"), QStringLiteral("frmCtl.cmdTapeNext"),
                         {44, 15, 38, 46});
    cmdTapeStop = button(grpM_Tape, QStringLiteral("■"), QStringLiteral("frmCtl.cmdTapeStop"),
                         {5, 62, 39, 20});
    cmdTapeSet = button(grpM_Tape, QStringLiteral("調整"), QStringLiteral("frmCtl.cmdTapeSet"),
                        {44, 62, 38, 20});
    for (QPushButton* b : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet}) {
        b->setEnabled(false);
        if (b == cmdTapeBack || b == cmdTapeNext) panelstyle::setButtonColor(b, 0x00C000);
    }
    m_tapeGroup = std::make_unique<TapeGroup>(
        TapeGroup::Controls{grpM_Tape, cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet},
        m_settings, m_operation, *this);

    Frame2 = new QGroupBox(QStringLiteral("バックライト"), this);
    Frame2->setObjectName(QStringLiteral("frmCtl.Frame2"));
    Frame2->setGeometry(231, 4, 113, 48);
    panelstyle::setColors(Frame2, 0xFFFFFF, 0x000000);
    const char* backlightCaptions[3] = {"OFF", "ON1", "ON2"};
    const int32_t backlightColors[3] = {0x000000, 0x0000FF, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        // Push buttons of which one stays pressed, as option buttons drawn as buttons.
        auto* option = button(Frame2, QString::fromLatin1(backlightCaptions[i]),
                              QStringLiteral("frmCtl.Option4_%1").arg(i), {4 + 36 * i, 17, 34, 26});
        option->setCheckable(true);
        option->setAutoExclusive(true);
        QPalette palette = option->palette();
        palette.setColor(QPalette::ButtonText, bgrToColor(backlightColors[i]));
        option->setPalette(palette);
        Option4[size_t(i)] = option;
        connect(option, &QPushButton::toggled, this, [this, i](bool on) {
            if (on) m_board.ApplyBacklight(i, m_settings.backlightSettings());
        });
    }
    Option4[0]->setChecked(true);

    Frame6 = new QWidget(this);
    Frame6->setObjectName(QStringLiteral("frmCtl.Frame6"));
    Frame6->setGeometry(230, 52, 115, 94);
    panelstyle::paintBlack(Frame6);
    const QString sliderCaptions[2] = {QStringLiteral("ｽｸﾛｰﾙ速度"), QStringLiteral("ｽｸﾛｰﾙ間隔")};
    const QPoint captionPlaces[2] = {{4, 10}, {4, 43}};
    const QRect valuePlaces[2] = {{70, 9, 38, 16}, {70, 41, 38, 16}};
    const QRect sliderPlaces[2] = {{8, 27, 96, 12}, {9, 60, 94, 12}};
    const int sliderMax[2] = {2000, 3000};
    const int sliderMin[2] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        Label3[size_t(i)] = new QLabel(sliderCaptions[i], Frame6);
        Label3[size_t(i)]->move(captionPlaces[i]);
        panelstyle::setColors(Label3[size_t(i)], 0xFFFFFF, -1);
        auto* value = new QLabel(QString::number(sliderMin[i]), Frame6);
        value->setObjectName(QStringLiteral("frmCtl.Label1_%1").arg(i));
        value->setGeometry(valuePlaces[i]);
        value->setFrameShape(QFrame::Box);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panelstyle::setColors(value, 0x0080C0FF, 0x000000);
        Label1[size_t(i)] = value;
        // The sliders run from their largest value at the left to the smallest at the right.
        auto* slider = new DescendingScrollBar(Frame6);
        slider->setObjectName(QStringLiteral("frmCtl.HScroll1_%1").arg(i));
        slider->setGeometry(sliderPlaces[i]);
        slider->setRange(sliderMin[i], sliderMax[i]);
        slider->setValue(sliderMin[i]);
        connect(slider, &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
        HScroll1[size_t(i)] = slider;
    }
    // Nothing is handed to the strip until a slider moves: the strip keeps its own pace (Speed
    // 5, a 1.5 s pause) while the sliders stand at their first values, as stored files expect.
    Check2 = new QCheckBox(QStringLiteral("深夜料金"), Frame6);
    Check2->setObjectName(QStringLiteral("frmCtl.Check2"));
    Check2->setGeometry(7, 75, 101, 18);
    // Navy with light-yellow text; a style sheet, as a check box ignores its palette's window.
    const QColor lockedFace = panelstyle::disabledFace(bgrToColor(0x800000));
    Check2->setStyleSheet(
        QStringLiteral("QCheckBox { background: %1; color: %2; }"
                       " QCheckBox:disabled { background: %3; color: %4; }")
            .arg(bgrToColor(0x800000).name(), bgrToColor(0x80FFFF).name(), lockedFace.name(),
                 panelstyle::dimmedText(bgrToColor(0x80FFFF), lockedFace).name()));

    Command4 = button(this, QStringLiteral("設定..."), QStringLiteral("frmCtl.Command4"),
                      {230, 150, 56, 20});
    connect(Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    Command8 = button(this, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), QStringLiteral("frmCtl.Command8"),
                      {286, 150, 58, 20});
    connect(Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);

    Check4 = button(this, QStringLiteral(">>"), QStringLiteral("frmCtl.Check4"), {329, 3, 22, 20});
    Check4->setCheckable(true);
    Check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    connect(Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    // Only a press steps the panel aside; a restored state keeps the stored place exactly.
    connect(Check4, &QPushButton::clicked, this, &frmCtl::keepUnfoldedOnScreen);
    Label4 = new QLabel(QStringLiteral("整理券プレビュー"), this);
    Label4->move(358, 9);
    panelstyle::setColors(Label4, 0xFFFFFF, -1);
    picSeirikenPrev = new TicketPreviewView(kPreviewRoom, this);
    picSeirikenPrev->setObjectName(QStringLiteral("frmCtl.picSeirikenPrev"));
    picSeirikenPrev->move(kPreviewPlace);
    picSeirikenPrev->setTicketSize(QSize(220, 93));
    picSeirikenPrev->installEventFilter(this);
    showTicket(nullptr);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("frmCtl.Combo1"));
    Combo1->setGeometry(362, 144, 200, 20);
    Combo1->hide();  // beyond the folded panel's edge: out of sight, it takes no focus
    MnuHide = new QMenu(this);
    MnuHideCopy = MnuHide->addAction(QStringLiteral("コピー(&C)"));
    connect(MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
}

void frmCtl::load() {
    m_board.setBoardTitle(QStringLiteral("トゥルミナ - 型番:") + executableBaseName());
    for (QPushButton* key : keypadFrame->CommandButton1)
        WindowSystem::current().setWindowRegion(key, roundRectRegion(2, 2, 28, 25, 2, 2));
    TtsCreate();
}

void frmCtl::TtsCreate() {
    if (!m_host) {
        tape().TtsCreate(nullptr);
        return;
    }
    tape().TtsCreate([this](QString& whyNone) { return m_host->createSpeechEngine(whyNone); });
}

AnnouncementTape& frmCtl::tape() { return m_tapeGroup->tape(); }

QAbstractButton* frmCtl::commandButton(PanelCommand command) const {
    using C = PanelCommand;
    if (command <= C::KeySection) return keypadFrame->CommandButton1[size_t(command)];
    switch (command) {
    case C::ResetLists: return Command1[0];
    case C::ResetKeypad: return Command1[1];
    case C::DisplayClear: return Check1;
    case C::StepBack: return Command2[0];
    case C::StepForward: return Command2[1];
    case C::TapeBack: return cmdTapeBack;
    case C::TapeNext: return cmdTapeNext;
    case C::TapeStop: return cmdTapeStop;
    case C::TapeAdjust: return cmdTapeSet;
    case C::BacklightOff: return Option4[0];
    case C::BacklightOn1: return Option4[1];
    case C::BacklightOn2: return Option4[2];
    case C::LateNight: return Check2;
    case C::Options: return Command4;
    case C::Version: return Command8;
    case C::Preview: return Check4;
    default: break;
    }
    return nullptr;
}

bool frmCtl::canRun(PanelCommand command) const {
    const QAbstractButton* button = commandButton(command);
    // A disabled frame, group or window disables the buttons inside it too.
    return button && button->isEnabled() && button->isVisibleTo(this);
}

bool frmCtl::run(PanelCommand command) {
    if (!canRun(command)) return false;
    QAbstractButton* button = commandButton(command);
    // click() rather than animateClick(), which drops a second press of one key within its
    // 100 ms: two quick presses are two presses. A push button is shown down as long.
    button->click();
    if (auto* push = qobject_cast<QPushButton*>(button); push && !push->isCheckable()) {
        push->setDown(true);
        QTimer::singleShot(100, push, [push] { push->setDown(false); });
    }
    return true;
}

int frmCtl::backlightMode() const {
    if (Option4[0]->isChecked()) return 0;
    return Option4[1]->isChecked() ? 1 : 2;
}

void frmCtl::closeEvent(QCloseEvent* event) {
    // Once the program has ended without the question, a close only closes.
    if (!m_ended &&
        MsgBox(this, QStringLiteral("トゥルミナを終了しますか？"), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("トゥルミナの終了確認")) != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    quitWithoutQuestion();
}

void frmCtl::quitWithoutQuestion() {
    if (m_ended) return;
    m_board.setStopName(QString());
    m_board.DeleteRgn();
    endWithoutWindows();
    m_board.closeBoard();
    QApplication::quit();
}

void frmCtl::endWithoutWindows() {
    if (std::exchange(m_ended, true)) return;
    SndCloseAll();
    tape().TtsRelease();
    if (m_host) m_host->saveSettings();
}

void frmCtl::changeEvent(QEvent* event) {
    // Locked while a dialog is open, the panel loses the keyboard; unlocked, it takes it back
    // itself, where the next activation would have handed it to the first button.
    if (event->type() == QEvent::EnabledChange && isEnabled() && !focusWidget())
        setFocus(Qt::OtherFocusReason);
    QWidget::changeEvent(event);
}

void frmCtl::Frame1_DblClick(int frame) {
    m_state.InputMode = int16_t(frame);
    QWidget* behind = frame == 1 ? static_cast<QWidget*>(keypadFrame) : listFrame;
    QWidget* front = frame == 1 ? static_cast<QWidget*>(listFrame) : keypadFrame;
    behind->lower();
    // The frame behind is out of sight: hidden, its lists and keys take no focus or keys.
    front->show();
    behind->hide();
}

int frmCtl::frontFrame() const { return keypadFrame->isVisibleTo(this) ? 1 : 0; }

void frmCtl::takeKeyboardRules() {
    // The buttons take the keyboard by Tab only, so a click leaves it where it was and Space
    // stays the tape's 送り for a driver who uses the mouse; a driver who tabs to a button
    // presses it with Space. The keypad's keys have their own keys and never take it.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->focusPolicy() != Qt::NoFocus) b->setFocusPolicy(Qt::TabFocus);
    // The sliders take it by a click and by Tab, for their arrow keys.
    for (DescendingScrollBar* slider : HScroll1) slider->setFocusPolicy(Qt::StrongFocus);
    // Until Tab or a click gives it to a control, the panel itself holds the keyboard, so no
    // button has it when the panel is first activated; Tab past the last control, or a click
    // on the panel's face, gives it back to the panel.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

bool frmCtl::pressKey(int key) {
    if (key < 0 || key > int(PanelCommand::KeySection)) return false;
    return run(PanelCommand(key));
}

bool frmCtl::pressReset() {
    return run(frontFrame() == 1 ? PanelCommand::ResetKeypad : PanelCommand::ResetLists);
}

bool frmCtl::pressStep(int index) {
    if (index != 0 && index != 1) return false;
    return run(index == 1 ? PanelCommand::StepForward : PanelCommand::StepBack);
}

bool frmCtl::pressTapeNext() { return run(PanelCommand::TapeNext); }

void frmCtl::HScroll1_Change(int index) {
    Label1[size_t(index)]->setText(QString::number(HScroll1[size_t(index)]->value()));
    m_board.setScroll(int16_t(HScroll1[0]->value()), HScroll1[1]->value());
}

void frmCtl::Command4_Click() {
    m_board.setBoardEnabled(false);
    setEnabled(false);
    if (m_host) m_host->showOptions();
    m_board.setBoardEnabled(true);
    setEnabled(true);
    m_board.setStopName(QString());
    m_board.setStopName(m_table.row(m_state.CurrentRow + 1).StopName);
}

QString frmCtl::versionText() const {
    return QStringLiteral("型番：") + executableBaseName() + QStringLiteral("\r\n") +
           QStringLiteral("バージョン：") + QLatin1String(kProgramVersion) +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("配布：運賃表示器シミュレータ 配布プロジェクト\r\n") +
           QStringLiteral("開発：運賃表示器シミュレータ 開発チーム 2025-%1\r\n")
               .arg(QDate::currentDate().year());
}

void frmCtl::Command8_Click() {
    m_board.setBoardEnabled(false);
    Call_dlg110(this, 1, versionText());
    m_board.setBoardEnabled(true);
}

void frmCtl::onDisplayClear(bool pressed) {
    const std::array<QWidget*, 5> locked = {keypadFrame, listFrame, Command2[0], Command2[1],
                                            Frame6};
    if (pressed) {
        m_operation.DisplayClear(true);
        m_board.setClockRunning(false);
        m_board.blankClock();
        for (QWidget* w : locked) w->setEnabled(false);
        grpM_Tape->setEnabled(false);
    } else {
        for (QWidget* w : locked) w->setEnabled(true);
        m_board.setClockRunning(true);
        grpM_Tape->setEnabled(tape().TtsAvailable());
        m_operation.DisplayClear(false);
    }
}

FareSettings frmCtl::fareSettings() const {
    FareSettings settings = m_settings.fareSettings();
    settings.display.lateNight = Check2->isChecked();
    return settings;
}

void frmCtl::showTicket(const TicketRequest* ticket) {
    m_preview = QImage(picSeirikenPrev->ticketSize(), QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    if (ticket) {
        QPainter painter(&m_preview);
        ZR4_DrawSeiriken(ticket->pluginPath, painter, ticket->stopName, ticket->dateText,
                         ticket->timeText, ticket->routeNumber, ticket->ticketNo, ticket->row,
                         int16_t(Combo1->currentIndex()));
    }
    picSeirikenPrev->showRefusalOf(ticket ? ticket->pluginPath : QString());
    picSeirikenPrev->showTicket(m_preview);
}

void frmCtl::setSteppingEnabled(bool enabled) {
    Command2[0]->setEnabled(enabled);
    Command2[1]->setEnabled(enabled);
    Check1->setEnabled(enabled);
}

void frmCtl::loadTape(const QString& folder, const QString& stem) { tape().TapeLoad(folder, stem); }

void frmCtl::showMessage(const QString& text) { MsgBox(this, text); }

void frmCtl::processPendingMessages() { processPendingWithoutInput(); }

void frmCtl::handleHeldInput() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void frmCtl::pause(int milliseconds) {
    if (pauser)
        pauser(milliseconds);
    else
        pauseWithoutInput(milliseconds);
}

void frmCtl::Check4_Click(bool pressed) {
    // The panel grows to the right only; the preview lies beyond its folded edge.
    setFixedSize(pressed ? kUnfoldedWidth : kFoldedClient.width(), kFoldedClient.height());
    Combo1->setVisible(pressed);
    Check4->setText(pressed ? QStringLiteral("<<") : QStringLiteral(">>"));
    Check4->setToolTip(pressed ? QStringLiteral("整理券プレビューを隠します")
                               : QStringLiteral("整理券プレビューを開きます"));
}

void frmCtl::keepUnfoldedOnScreen(bool pressed) {
    if (!isVisible()) return;
    // At its first place, the screen's bottom-right corner, the preview would unfold beyond the
    // screen's edge where nobody sees it: the panel steps left as far as that needs, and back
    // when folded again unless it was moved meanwhile.
    if (!pressed) {
        if (m_unfoldShift != 0 && pos() == m_unfoldedPlace) move(x() + m_unfoldShift, y());
        m_unfoldShift = 0;
        return;
    }
    const QRect frame = frameGeometry();
    const QScreen* onScreen = screen();
    if (!onScreen) return;
    const QRect area = onScreen->geometry();
    const int shift =
        std::clamp(frame.right() - area.right(), 0, std::max(0, frame.left() - area.left()));
    m_unfoldShift = shift;
    if (shift == 0) return;
    move(x() - shift, y());
    m_unfoldedPlace = pos();
}

void frmCtl::redrawTicket() { m_operation.RedrawTicket(); }

void frmCtl::resizePreview(QSize size) {
    picSeirikenPrev->setTicketSize(size);
    showTicket(nullptr);
}

void frmCtl::clearCompanies() { Combo1->clear(); }

void frmCtl::listCompanies(const QString& pluginPath) {
    ZR4_SetCorpAddList(pluginPath, Combo1);
    Combo1->setCurrentIndex(-1);
}

void frmCtl::MnuHideCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_preview);
}

bool frmCtl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picSeirikenPrev && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            MnuHide->popup(press->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// A stored value the control cannot take, refused as the Windows controls refuse an invalid
// property value. A value the slider already holds changes nothing, so a file whose sliders
// were never moved leaves the strip at its own pace.
void restoreSlider(DescendingScrollBar* slider, int32_t value) {
    if (value < slider->minimum() || value > slider->maximum())
        throw AppError(ErrorNumber::InvalidPropertyValue);
    slider->setValue(value);
}

void restoreCheck(QAbstractButton* box, int16_t state) {
    if (state != 0 && state != 1) throw AppError(ErrorNumber::InvalidPropertyValue);
    box->setChecked(state == 1);
}

}  // namespace

CtrlDataInfo frmCtl::GetCtrlDataInfo() const {
    CtrlDataInfo info;
    // Pixels × 15 are whole twips, so the rounding the stored place asks for never shows.
    info.CtlLeft = pixelsToTwips(x());
    info.CtlTop = pixelsToTwips(y());
    info.ScrollSpeed = HScroll1[0]->value();
    info.ScrollInterval = HScroll1[1]->value();
    info.InputMode = m_state.InputMode;
    info.PreviewOpen = Check4->isChecked() ? 1 : 0;
    info.LateNightFare = Check2->isChecked() ? 1 : 0;
    return info;
}

void frmCtl::placeAgainByFrame() {
    if (m_storedPlace) placeStored();
}

void frmCtl::placeStored() {
    const QPoint stored = m_storedPlace->at;
    // The window manager's frame round the client area, the same folded or not; before the
    // window is shown it is not known yet, and placeAgainByFrame takes the place again.
    const QSize frameExtra = frameGeometry().size() - size();
    const QSize folded = kFoldedClient + frameExtra;
    if (m_storedPlace->previewOpen) {
        // Judged against the unfolded frame; a place stepped left is stepped back by <<, as
        // after >>.
        const QPoint at =
            placeWidened(stored, folded, QSize(kUnfoldedWidth, kFoldedClient.height()) + frameExtra,
                         screenGeometries());
        move(at);
        m_unfoldShift = at.y() == stored.y() ? std::max(0, stored.x() - at.x()) : 0;
        m_unfoldedPlace = at;
    } else {
        move(placeOnScreen(stored, folded, screenGeometries(), ScreenCorner::BottomRight));
    }
}

void frmCtl::SetCtrlDataInfo(const CtrlDataInfo& info) {
    m_storedPlace = StoredPlace{QPoint(twipsToPixels(info.CtlLeft), twipsToPixels(info.CtlTop)),
                                info.PreviewOpen == 1};
    placeStored();
    restoreSlider(HScroll1[0], info.ScrollSpeed);
    restoreSlider(HScroll1[1], info.ScrollInterval);
    m_state.InputMode = info.InputMode;
    restoreCheck(Check4, info.PreviewOpen);
    restoreCheck(Check2, info.LateNightFare);
    if (info.InputMode != 0 && info.InputMode != 1)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    Frame1_DblClick(info.InputMode);
}
