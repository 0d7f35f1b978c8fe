/*
 * Builds and runs the fare board window, whose cells, labels and strip are child widgets over a
 * painted face picture. The layout is held in unscaled board pixels, and m_scale with m_offset
 * turns it into window pixels: a zoom step or a full-screen resize changes them and then runs
 * placeChildren. Zoom, full-screen and four-digit changes end in viewChanged, while view and
 * applyView carry the same state out and back in. The built-in face is decoded on another thread,
 * so code that touches imgRes[0] first calls takeDecodedFace. Fare cells and their labels are
 * numbered from 1.
 */
#include "board/form1.h"

#include "board/boardface.h"
#include "board/boardlayout.h"
#include "board/boardscale.h"
#include "board/seirikennumbering.h"
#include "platform/apperror.h"
#include "platform/dialogs.h"
#include "platform/fontfaces.h"
#include "platform/screenplace.h"
#include "platform/units.h"
#include "platform/windowsystem.h"
#include "widgets/common/propertybag.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>

#include <cmath>

namespace {

// The board is passed as the parent and owns the cell through Qt's object tree, so the pointers
// kept in Degit and TimeDegit are not deleted by hand.
M_Degit* makeCell(QWidget* parent, const QString& name, int keta, int size, int style) {
    auto* cell = new M_Degit(parent);
    cell->setObjectName(name);
    // Built as the board's stored layout builds it: the entries apply without the setters'
    // resize or redraw; the cell stays blank until the start-up resets it.
    PropertyBag bag;
    bag.write(QStringLiteral("Keta"), qint16(keta), qint16(4));
    bag.write(QStringLiteral("DegitSize"), qint16(size), qint16(0));
    bag.write(QStringLiteral("DegitStyle"), qint16(style), qint16(0));
    cell->readProperties(bag);
    return cell;
}

ChimeiCtl_B* makeStopNameStrip(QWidget* parent) {
    auto* strip = new ChimeiCtl_B(parent);
    strip->setObjectName(QStringLiteral("Form1.ChimeiCtl"));
    // As the board's stored entries build it: the flat appearance applies without the
    // setter's resize, so the window stays 192 high and a six-cell name shows whole.
    PropertyBag bag;
    bag.write(QStringLiteral("ForeColor"), qint32(8438015), qint32(48895));
    bag.write(QStringLiteral("Appearance"), qint16(0), qint16(1));
    strip->readProperties(bag);
    return strip;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(boardlayout::boardSize());
    // Qt no longer clears the window before a paint, so paintEvent has to cover every pixel
    // itself, including what lies round or under the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);

    QFont labelFont = fontfaces::pGothic(17.25);
    // Runs from 0 to kCellCount inclusive so that array index and cell number agree. Element 0
    // gets its widgets, with a Keta of 4 rather than 3, but is hidden and skips the geometry and
    // the double-click connection.
    for (int i = 0; i <= boardlayout::kCellCount; ++i) {
        Degit[size_t(i)] =
            makeCell(this, QStringLiteral("Form1.Degit_%1").arg(i), i == 0 ? 4 : 3, 2, 1);
        auto* label = new QLabel(QStringLiteral("10"), this);
        label->setObjectName(QStringLiteral("Form1.lblSeiriNum_%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(labelFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        lblSeiriNum[size_t(i)] = label;
        // The unscaled font is kept apart from the label's own, since placeChildren multiplies
        // from it at each change of scale. Scaling the shown font again would compound: a scale of
        // 2 followed by 3 would give six times the size.
        m_labelFonts[size_t(i)] = labelFont;
        if (i == 0) {
            Degit[0]->hide();
            label->hide();
            continue;
        }
        Degit[size_t(i)]->setGeometry(boardlayout::cellRect(i));
        label->setGeometry(boardlayout::labelRect(i));
        m_labelRects[size_t(i)] = boardlayout::labelRect(i);
        const int index = i;
        connect(Degit[size_t(i)], &M_Degit::DblClick, this,
                [this, index] { onDegitDblClick(index); });
    }

    ChimeiCtl = makeStopNameStrip(this);
    ChimeiCtl->setGeometry(boardlayout::stripRect());

    for (int i = 0; i < 2; ++i) {
        TimeDegit[size_t(i)] = makeCell(this, QStringLiteral("Form1.TimeDegit_%1").arg(i), 2, 0, 0);
        TimeDegit[size_t(i)]->setGeometry(boardlayout::clockRect(i));
        TimeDegit[size_t(i)]->hide();  // this board model has no clock
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Form1.Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::onClockTick);

    // Registers the resource before the thread below opens the face by its path. The macro matters
    // where resources are linked in through a static library.
    Q_INIT_RESOURCE(board);
    // In the screen's own format: a GIF's palette image would be converted at every paint.
    m_faceDecoding = std::async(std::launch::async, [] {
        return QImage(QStringLiteral(":/board/face.gif")).convertToFormat(QImage::Format_RGB32);
    });
    buildActions();
}

namespace {

// One sequence for each key event a keyboard gives: a key press that matched two sequences of
// one action would fire neither ("Ambiguous shortcut overload"). A key that needs Shift for
// its sign ("+" is Shift+= on US keys, Shift+; on Japanese ones) reaches Qt as Ctrl++, and
// the keypad's keys reach it as the main keys' signs: the standard zoom sequence covers them.
// Ctrl+= is the unshifted key many users press for Ctrl++; the keypad's own sequence is what
// a key event without the window system's layout carries.
QList<QKeySequence> oneEach(QKeySequence::StandardKey standard, QList<QKeySequence> more) {
    // Starts from the platform's own bindings, which differ between systems, and appends only the
    // sequences not already among them.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& k : more)
        if (!keys.contains(k)) keys << k;
    return keys;
}

QKeySequence keypad(Qt::Key key) {
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key));
}

}  // namespace

void Form1::buildActions() {
    // The board's keys work from whichever of the program's windows has the keyboard.
    const auto action = [this](const QString& text, QList<QKeySequence> keys) {
        auto* a = new QAction(text, this);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::ApplicationShortcut);
        // A shortcut is live only while its action is added to a widget; being the action's parent
        // is not enough.
        addAction(a);
        return a;
    };
    m_zoomIn = action(QStringLiteral("拡大"),
                      oneEach(QKeySequence::ZoomIn,
                              {QKeySequence(Qt::CTRL | Qt::Key_Equal), keypad(Qt::Key_Plus)}));
    m_zoomOut =
        action(QStringLiteral("縮小"), oneEach(QKeySequence::ZoomOut, {keypad(Qt::Key_Minus)}));
    m_zoomReset = action(QStringLiteral("元の大きさ (100 %)"),
                         {QKeySequence(Qt::CTRL | Qt::Key_0), keypad(Qt::Key_0)});
    m_fullScreenAction = action(QStringLiteral("全画面表示"), {QKeySequence(Qt::Key_F11)});
    m_fullScreenAction->setCheckable(true);
    m_fourDigitsAction = action(QStringLiteral("運賃を4桁で表示"), {});
    m_fourDigitsAction->setCheckable(true);
    connect(m_zoomIn, &QAction::triggered, this, &Form1::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &Form1::zoomOut);
    connect(m_zoomReset, &QAction::triggered, this, &Form1::zoomReset);
    // Connected to triggered, which setChecked does not emit. setBoardFullScreen and
    // setFourDigitFares can therefore update the check marks without being called again by their
    // own change.
    connect(m_fullScreenAction, &QAction::triggered, this, [this] { toggleFullScreen(); });
    connect(m_fourDigitsAction, &QAction::triggered, this,
            [this](bool on) { setFourDigitFares(on); });
}

QList<QAction*> Form1::menuActions() const {
    return {m_zoomIn,           m_zoomOut, m_zoomReset,       nullptr,
            m_fullScreenAction, nullptr,   m_fourDigitsAction};
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives only for this call, but the actions put into it belong to the board and
    // outlast it.
    QMenu menu(this);
    for (QAction* a : menuActions()) {
        if (a)
            menu.addAction(a);
        else
            menu.addSeparator();
    }
    menu.exec(event->globalPos());
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Escape is taken only in full screen; otherwise it goes on to QWidget like other keys.
    if (event->key() == Qt::Key_Escape && m_fullScreen) {
        setBoardFullScreen(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

// In full screen only the percentage is stored: m_scale then belongs to the fit, and
// setBoardFullScreen applies the stored step on leaving. A percentage that is already set emits
// nothing.
void Form1::setScalePercent(int percent) {
    if (!boardscale::isStep(percent) || percent == m_scalePercent) return;
    m_scalePercent = percent;
    if (!m_fullScreen) {
        m_scale = percent / 100.0;
        resizeToScale();
    }
    emit viewChanged();
}

QSize Form1::monitorRoom() const {
    const QScreen* monitor = screen();
    return monitor ? monitor->availableGeometry().size() : QSize();
}

void Form1::zoomIn() {
    // Steps from the stored percentage, not from m_scale, which in full screen holds the fit
    // instead.
    setScalePercent(boardscale::stepUp(m_scalePercent, boardlayout::boardSize(), monitorRoom()));
}

void Form1::zoomOut() {
    setScalePercent(boardscale::stepDown(m_scalePercent, boardlayout::boardSize(), monitorRoom()));
}
void Form1::zoomReset() { setScalePercent(100); }

QRect Form1::boardRect() const {
    return boardscale::placed(QRect(QPoint(0, 0), boardlayout::boardSize()), m_scale, m_offset);
}

void Form1::resizeToScale() {
    // Resizing keeps the window's top-left corner where it is.
    setFixedSize(boardscale::placedSize(boardlayout::boardSize(), m_scale));
    // resizeEvent does nothing outside full screen, so the children have to be placed here.
    placeChildren();
    // The region is built from width() and height(), so it has to follow the resize; one kept from
    // a smaller size would cut off part of the grown board.
    applyWindowRegion();
    update();
}

// Places everything afresh from the unscaled layout, so rounding does not build up over repeated
// zooming. Callers set m_scale and m_offset first. At a scale of 2 a label font of 17.25 pt is
// shown at 34.5 pt.
void Form1::placeChildren() {
    const auto place = [this](QWidget* w, const QRect& logical) {
        w->setGeometry(boardscale::placed(logical, m_scale, m_offset));
    };
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        Degit[size_t(i)]->setScale(m_scale);
        place(Degit[size_t(i)], boardlayout::cellRect(i));
        QLabel* label = lblSeiriNum[size_t(i)];
        QFont font = m_labelFonts[size_t(i)];
        if (m_scale != 1.0) font.setPointSizeF(font.pointSizeF() * m_scale);
        label->setFont(font);
        place(label, m_labelRects[size_t(i)]);
    }
    ChimeiCtl->setScale(m_scale);
    place(ChimeiCtl, boardlayout::stripRect());
    for (int i = 0; i < 2; ++i) {
        TimeDegit[size_t(i)]->setScale(m_scale);
        place(TimeDegit[size_t(i)], boardlayout::clockRect(i));
    }
}

void Form1::setBoardFullScreen(bool on, QScreen* monitor) {
    if (on == m_fullScreen) return;
    if (on) {
        QScreen* target = monitor ? monitor : screen();
        if (!target) target = QGuiApplication::primaryScreen();
        if (!target) return;
        // Taken before the geometry changes: GetFormInfo reports this place during full screen,
        // and the board goes back to it afterwards.
        m_normalPos = pos();
        // Set before the window is resized, because resizeEvent fits the board only while this
        // flag is on.
        m_fullScreen = true;
        // Free to take the monitor's size; the layout follows the size the window gets.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // An empty region: the whole window, black round the board.
        WindowSystem::current().setWindowRegion(this, QRegion());
        setGeometry(target->geometry());
        showFullScreen();
        raise();
        activateWindow();
        // Fits the board to the size reached so far, even if no resize event has come. The handler
        // does not look at its argument, so null will do, and later events fit it again as the
        // window settles.
        resizeEvent(nullptr);
    } else {
        // Cleared first, so that resize events from here on leave the scale alone and
        // resizeToScale can round the corners again through applyWindowRegion.
        m_fullScreen = false;
        showNormal();
        // Taken from the stored percentage, which may have changed during full screen: if it was
        // set to 400 there, the board comes back at a scale of 4.
        m_scale = m_scalePercent / 100.0;
        m_offset = {};
        resizeToScale();
        move(m_normalPos);
    }
    // Escape and applyView change the state without going through the action, so its check mark is
    // set from the flag.
    m_fullScreenAction->setChecked(m_fullScreen);
    emit viewChanged();
}

void Form1::resizeEvent(QResizeEvent*) {
    if (!m_fullScreen) return;
    const boardscale::Fit fit =
        boardscale::fitInto(boardlayout::boardSize(), QRect(QPoint(0, 0), size()));
    // The same window size gives exactly the same numbers, so plain equality is enough to spare
    // repeated resize events a new layout.
    if (fit.scale == m_scale && fit.board.topLeft() == m_offset) return;
    m_scale = fit.scale;
    m_offset = fit.board.topLeft();
    placeChildren();
    update();
}

void Form1::setFourDigitFares(bool on) {
    // Stands ahead of the early return, so the menu's check mark agrees with the state even when
    // nothing else needs doing.
    m_fourDigitsAction->setChecked(on);
    if (on == m_fourDigits) return;
    m_fourDigits = on;
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        M_Degit* cell = Degit[size_t(i)];
        cell->setFitKeta(on ? 4 : 0);
        cell->setValue(cell->Value());  // redrawn in the new number of positions
    }
    emit viewChanged();
}

BoardView Form1::view() const {
    BoardView v;
    v.scalePercent = m_scalePercent;
    v.fullScreen = m_fullScreen;
    if (m_fullScreen && screen()) v.monitor = screen()->name();
    v.fourDigits = m_fourDigits;
    return v;
}

void Form1::applyView(const BoardView& view) {
    // setScalePercent ignores a value that is not a step, which would leave the current scale
    // standing; here such a value becomes 100 instead.
    setScalePercent(boardscale::isStep(view.scalePercent) ? view.scalePercent : 100);
    setFourDigitFares(view.fourDigits);
    if (!view.fullScreen) {
        setBoardFullScreen(false);
        return;
    }
    QScreen* monitor = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (!view.monitor.isEmpty() && s->name() == view.monitor) monitor = s;
    // A monitor that is gone: the one the board stands on now.
    setBoardFullScreen(true, monitor);
}

// get() waits for the decoding thread if it is still busy and leaves the future invalid, so slot 0
// is filled once and later calls cost only the check. A const method can do this because both
// members are mutable.
void Form1::takeDecodedFace() const {
    if (m_faceDecoding.valid()) imgRes[0] = m_faceDecoding.get();
}

const QImage& Form1::builtInFace(int mode) const {
    takeDecodedFace();
    return imgRes[size_t(mode)];
}

void Form1::setBuiltInFace(int mode, const QImage& face) {
    // Empties the future first; otherwise a face set for mode 0 would be overwritten when the
    // decoded one was taken later.
    takeDecodedFace();
    imgRes[size_t(mode)] = face;
}

// Compares identity, not pixels. Null images have equal keys, so without the first test an empty
// picture could count as the built-in face.
bool Form1::pictureIsBuiltIn() const {
    takeDecodedFace();
    // The built-in pictures are copies of the one face image and share its key.
    return !imgRes[0].isNull() && m_picture.cacheKey() == imgRes[0].cacheKey();
}

const QImage& Form1::scaledFace(double dpr) {
    // Kept between paints: the strip repaints many times a second over this picture.
    const double k = m_scale * dpr;
    // Made again when empty, at a new density or for a new picture; setPicture needs no reset of
    // its own, since another image brings another key. Scale 1.5 on a display of ratio 2 gives k =
    // 3, so a user's picture of 518 × 240 becomes 1554 × 720 pixels.
    if (m_face.isNull() || m_faceDensity != k || m_faceKey != m_picture.cacheKey()) {
        if (pictureIsBuiltIn()) {
            // Drawn again at the window's resolution rather than blown up from the 1× picture.
            m_face = boardface::render(k);
        } else {
            // A user's picture has only its own pixels: at its own size times the scale.
            const QSize size = (QSizeF(m_picture.size()) * k).toSize();
            m_face = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Tells the painter how dense the pixels are, so that they come out at board size: 1554 ×
        // 720 at ratio 2 covers 777 × 360 in window units, which is the board at scale 1.5.
        m_face.setDevicePixelRatio(dpr);
        m_faceDensity = k;
        m_faceKey = m_picture.cacheKey();
    }
    return m_face;
}

void Form1::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double dpr = devicePixelRatioF();
    // At scale 1 on a display of ratio 1 the picture goes out pixel for pixel, with no scaled copy
    // made. Full screen is kept out even at scale 1, because the board then stands at an offset
    // with black round it.
    if (m_scale == 1.0 && dpr == 1.0 && !m_fullScreen) {
        // Covers what a null picture, or one smaller than the board, would leave unpainted.
        painter.fillRect(rect(), palette().window());
        painter.drawImage(0, 0, m_picture);
        return;
    }
    const QRect board = boardRect();
    if (m_fullScreen) painter.fillRect(rect(), Qt::black);
    painter.fillRect(board, palette().window());
    // A null picture has nothing to scale, so the board stays a plain filled rectangle.
    if (m_picture.isNull()) return;
    painter.drawImage(board.topLeft(), scaledFace(dpr));
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the board's own surface drags it; presses on the labels, which take no mouse
    // input themselves, reach here too and must not.
    if (event->button() != Qt::LeftButton || m_fullScreen) return;
    if (childAt(event->position().toPoint()) != nullptr) return;
    // On success the system does the moving and m_dragGrip stays empty, which keeps mouseMoveEvent
    // idle.
    if (WindowSystem::current().startSystemMove(this)) return;
    // No window manager moves it: follow the pointer until the button is released.
    m_dragGrip = event->globalPosition().toPoint() - pos();
}

// The grip is the pointer's distance from the window's corner and stays constant during a drag.
// Pressed at (500, 300) with the board at (400, 200) it is (100, 100), so a pointer at (520, 310)
// puts the board at (420, 210).
void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragGrip && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragGrip);
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragGrip.reset();
}

FormInfo Form1::GetFormInfo() const {
    // Pixels × 15 are whole twips, so the rounding the stored place asks for never shows.
    const QPoint at = m_fullScreen ? m_normalPos : pos();
    return {pixelsToTwips(at.x()), pixelsToTwips(at.y())};
}

void Form1::SetFormInfo(const FormInfo& info) {
    const QPoint at =
        placeOnScreen({twipsToPixels(info.BoardLeft), twipsToPixels(info.BoardTop)},
                      frameGeometry().size(), screenGeometries(), ScreenCorner::TopLeft);
    // In full screen the window has to stay on its monitor, so the place is only remembered, and
    // setBoardFullScreen moves the board there on leaving.
    if (m_fullScreen)
        m_normalPos = at;
    else
        move(at);
}

void Form1::applyWindowRegion() {
    if (m_fullScreen) return;
    const int corner = boardscale::cornerEllipse(m_scale);
    WindowSystem::current().setWindowRegion(
        this, roundRectRegion(0, 0, width(), height(), corner, corner));
}

// isVisibleTo asks whether the clock would show if the board did, so the answer does not depend on
// the board being open yet. While the clock is hidden, as the constructor leaves it, a request to
// run stops the timer instead.
void Form1::setClockRunning(bool running) {
    if (running && TimeDegit[0]->isVisibleTo(this))
        Timer1->start();
    else
        Timer1->stop();
}

// The array does not check its index, so cell has to be a valid element number; the fare cells are
// 1..24.
void Form1::setCellValue(int cell, const DigitValue& value) {
    Degit[size_t(cell)]->setValue(value);
}

void Form1::resetCell(int cell, bool lit) { Degit[size_t(cell)]->ResetDegit(lit); }

void Form1::setStopName(const QString& name) { ChimeiCtl->SetChimei(name); }

void Form1::setScroll(int16_t speed, int32_t startWait) {
    ChimeiCtl->setSpeed(speed);
    ChimeiCtl->setScrollStartWait(startWait);
}

void Form1::blankClock() {
    for (M_Degit* clock : TimeDegit) clock->setValue(DigitValue(QString()));
}

void Form1::onClockTick() {
    // One reading of the time serves both elements, so hour and minute cannot come from either
    // side of a change. 07:45:12 gives 7 and 45, and the seconds are not shown.
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    TimeDegit[0]->setValue(DigitValue(int16_t(now.mid(0, 2).toShort())));
    TimeDegit[1]->setValue(DigitValue(int16_t(now.mid(3, 2).toShort())));
}

void Form1::onDegitDblClick(int index) {
    M_Degit* cell = Degit[size_t(index)];
    if (!cell->UserSet()) return;
    // The panel is enabled again whatever the dialog returns; a cell without UserSet has already
    // left the method by now.
    if (m_operationPanel) m_operationPanel->setEnabled(false);
    // On a result of 1 the clicked cell holds the format to spread. Its three values are read once
    // and given to every fare cell, itself included; with another result nothing is copied.
    if (cell->ShowSetDlg() == 1) {
        const int16_t shift = cell->Shift();
        const int16_t fillZero = cell->FillZero();
        const int16_t zeroMode = cell->ZeroMode();
        for (int i = 1; i <= boardlayout::kCellCount; ++i) {
            M_Degit* target = Degit[size_t(i)];
            // Read before the format changes and set again after it, so the cell shows the same
            // value in the new format.
            const DigitValue shown = target->Value();
            target->setShift(shift);
            target->setFillZero(fillZero);
            target->setZeroMode(zeroMode);
            target->setValue(shown);
        }
    }
    if (m_operationPanel) m_operationPanel->setEnabled(true);
}

void Form1::SeirikenNumSet(int mode, int pad) {
    // Only captions, a font and a place change here: nothing can fail, so this step has no
    // error box.
    const SeirikenNumbering plan = seirikenNumbering(mode, pad);
    QLabel* first = lblSeiriNum[1];
    QFont font = fontfaces::pGothic(plan.firstPointSize);
    // The unscaled font and place are stored before the scale is applied, because placeChildren
    // starts from them at the next zoom; changing the label alone would lose the mode's look
    // there.
    m_labelFonts[1] = font;
    m_labelRects[1].moveTop(plan.firstTop);
    if (m_scale != 1.0) font.setPointSizeF(font.pointSizeF() * m_scale);
    first->setFont(font);
    first->setGeometry(boardscale::placed(m_labelRects[1], m_scale, m_offset));
    // Absent in modes 0 and 1, where label 1 gets its number through captions instead. An empty
    // caption still counts as present and blanks the label.
    if (plan.firstCaption) first->setText(*plan.firstCaption);
    for (const auto& [index, caption] : plan.captions) lblSeiriNum[size_t(index)]->setText(caption);
}

// A picture that cannot be loaded is reported; the labels are coloured all the same.
void Form1::ApplyBacklight(int mode, const BacklightSettings& settings) {
    // Pulled into range because m indexes the three elements of imgRes: -1 becomes 0 and 5 becomes
    // 2.
    const int m = std::clamp(mode, 0, 2);
    try {
        const BacklightChoice choice = backlightChoice(m, settings);
        switch (choice.picture) {
        case BacklightChoice::Picture::BuiltIn: setPicture(builtInFace(m)); break;
        // If loading throws, setPicture is not reached, so the previous picture stays on the
        // board.
        case BacklightChoice::Picture::UserFile: setPicture(loadPanelPicture(choice.path)); break;
        case BacklightChoice::Picture::Unchanged: break;
        }
        // Reached only when nothing was thrown. Success in any mode, even one that leaves the
        // picture unchanged, lets the same failure be reported again later.
        m_shownFailure.clear();
    } catch (const AppError& e) {
        const QString path = settings.picturePath[size_t(m)];
        const QFileInfo file(path);
        // Size and modification time are part of the text, so a file that was replaced but still
        // fails is reported anew.
        const QString failure = QStringLiteral("%1|%2|%3|%4|%5")
                                    .arg(m)
                                    .arg(path)
                                    .arg(file.size())
                                    .arg(file.lastModified().toMSecsSinceEpoch())
                                    .arg(e.number());
        if (failure != m_shownFailure) {
            // Stored before the box opens, so the same failure arriving while it is up does not
            // open a second one.
            m_shownFailure = failure;
            MsgBox(this, backlightErrorText(e.number()), MsgButtons::OK, MsgIcon::Critical,
                   QStringLiteral("エラー"));
        }
    }
    const QColor color = bgrToColor(settings.labelColor[size_t(m)]);
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        QPalette palette = lblSeiriNum[size_t(i)]->palette();
        palette.setColor(QPalette::WindowText, color);
        lblSeiriNum[size_t(i)]->setPalette(palette);
    }
}

void Form1::showTicketNumbers(bool shown) {
    for (int i = 1; i <= boardlayout::kCellCount; ++i) lblSeiriNum[size_t(i)]->setVisible(shown);
}

void Form1::initCells() {
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        Degit[size_t(i)]->setDegitStyle(1);
        Degit[size_t(i)]->ResetDegit(false);
    }
}

// All three slots and the shown picture share one image and so one cache key, by which
// pictureIsBuiltIn recognises the face in each mode and scaledFace renders it at the window's
// resolution.
void Form1::useOneFace() {
    takeDecodedFace();
    setPicture(imgRes[0]);
    imgRes[1] = imgRes[0];
    imgRes[2] = imgRes[0];
}

namespace {

void colorCell(M_Degit* cell, int32_t back, int32_t base, int32_t lit) {
    cell->setBackColor(back);
    cell->setBaseForeColor(base);
    cell->setDegitForeColor(lit);
}

}  // namespace

void Form1::setCellColors(int32_t back, int32_t base, int32_t lit) {
    for (int i = 1; i <= boardlayout::kCellCount; ++i) colorCell(Degit[size_t(i)], back, base, lit);
    for (M_Degit* clock : TimeDegit) colorCell(clock, back, base, lit);
}

void Form1::setStripColors(int32_t back, int32_t fore) {
    ChimeiCtl->setBackColor(back);
    ChimeiCtl->setForeColor(fore);
}

void Form1::setStripFont(int16_t fontMode, bool bold) {
    ChimeiCtl->setFontMode(fontMode);
    ChimeiCtl->setFontBold(bold);
}

void Form1::restoreCells(const DegitFormat& formats, const OptionInfo& colors) {
    const DegitInfo& c = colors.DegitInfo;
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        M_Degit* cell = Degit[size_t(i)];
        // Formats count from 0 and cells from 1: cell 1 takes formats[0] and cell 24 takes
        // formats[23]. degitFormat uses the same shift, so what it returns can be handed back
        // here.
        const DegitFormatEntry& format = formats[size_t(i - 1)];
        cell->setZeroMode(format.ZeroMode);
        cell->setShift(format.Shift);
        cell->setFillZero(format.FillZero);
        colorCell(cell, c.DegitBackColor, c.DegitBaseForeColor, c.DegitForeColor);
        // Comes last, so the space is set under the format and colours just given.
        cell->setValue(DigitValue(QStringLiteral(" ")));
    }
    for (M_Degit* clock : TimeDegit)
        colorCell(clock, c.DegitBackColor, c.DegitBaseForeColor, c.DegitForeColor);
    setStripColors(colors.ChimeiInfo.ChimeiBackColor, colors.ChimeiInfo.ChimeiForeColor);
}

DegitFormat Form1::degitFormat() const {
    DegitFormat formats{};
    for (int i = 1; i <= boardlayout::kCellCount; ++i) {
        const M_Degit* cell = Degit[size_t(i)];
        // The values are matched by position, not by name, so their order here has to stay the one
        // in which the entry takes them.
        formats[size_t(i - 1)] = {cell->Shift(), cell->ZeroMode(), cell->FillZero()};
    }
    return formats;
}
