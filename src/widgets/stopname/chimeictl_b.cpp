#include "widgets/stopname/chimeictl_b.h"

#include "platform/units.h"
#include "widgets/common/propertybag.h"
#include "widgets/stopname/glyphrules.h"
#include "widgets/stopname/namelayout.h"
#include "widgets/stopname/qtscrollclock.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignWidthTwips = 525;
constexpr int kDesignHeightTwips = 2880;
constexpr int kStripWidth = 37;
constexpr int kFrameMs = 16;  // one wake-up a display frame while the strip moves
constexpr int64_t kNsPerMs = 1'000'000;

int msUntil(int64_t endNs, int64_t nowNs) {
    return static_cast<int>((endNs - nowNs + kNsPerMs - 1) / kNsPerMs);
}

}  // namespace

ChimeiCtl_B::ChimeiCtl_B(QWidget* parent)
    : ChimeiCtl_B(std::make_unique<QtScrollClock>(), parent) {}

ChimeiCtl_B::ChimeiCtl_B(std::unique_ptr<ScrollClock> clock, QWidget* parent)
    : QWidget(parent),
      m_strip(kStripWidth, namelayout::kStripHeight, QImage::Format_RGB32),
      m_clock(std::move(clock)) {
    // It paints every pixel it covers: the board beneath is not painted again at each move.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(twipsToPixels(kDesignWidthTwips), twipsToPixels(kDesignHeightTwips));
    clearStrip();
    m_clock->setHandler([this] { onWake(); });
}

ChimeiCtl_B::~ChimeiCtl_B() { m_clock->cancel(); }

void ChimeiCtl_B::setClock(std::unique_ptr<ScrollClock> clock) {
    stopScroll();
    m_clock = std::move(clock);
    m_clock->setHandler([this] { onWake(); });
}

void ChimeiCtl_B::setBackColor(int32_t color) {
    m_backColor = color;
    clearStrip();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void ChimeiCtl_B::setForeColor(int32_t color) {
    m_foreColor = color;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ChimeiCtl_B::Refresh() { update(); }

void ChimeiCtl_B::setSpeed(int16_t speed) {
    m_speed = speed;
    emit propertyChanged(QStringLiteral("Speed"));
}

void ChimeiCtl_B::setScrollStartWait(int32_t milliseconds) {
    m_scrollStartWait = milliseconds;
    emit propertyChanged(QStringLiteral("ScrollStartWait"));
}

void ChimeiCtl_B::setMode(int16_t mode) {
    m_mode = mode;
    emit propertyChanged(QStringLiteral("Mode"));
}

void ChimeiCtl_B::setAppearance(int16_t appearance) {
    m_appearance = appearance;
    clearStrip();
    m_windowSize = appearance != 0 ? QSize(37, 195) : QSize(35, 185);
    update();
    emit propertyChanged(QStringLiteral("Appearance"));
}

void ChimeiCtl_B::setFontMode(int16_t fontMode) {
    m_fontMode = fontMode;
    emit propertyChanged(QStringLiteral("FontMode"));
}

void ChimeiCtl_B::setFontBold(bool bold) {
    m_fontBold = bold;
    m_canvas.setBold(bold);
    emit propertyChanged(QStringLiteral("FontBold"));
}

void ChimeiCtl_B::DrawDot16(int32_t X, int32_t Y, QString& strText) {
    m_canvas.clear();
    if (strText.isEmpty()) return;
    const glyphrules::VerticalForm form = glyphrules::verticalForm(strText, m_fontMode);
    strText = form.text;
    m_canvas.setBold(m_fontBold);
    m_canvas.draw(form.text, form.dx, form.dy, glyphrules::faceFor(form.text, m_fontMode));

    // One strip pixel a canvas pixel, with a pixel between dots, as the display's LEDs.
    const QRgb dot = bgrToColor(m_foreColor).rgb();
    for (int i = 0; i < GlyphCanvas::kSize; ++i) {
        for (int j = 0; j < GlyphCanvas::kSize; ++j) {
            if (!m_canvas.isLit(i, j)) continue;
            const int x = X + 2 * (form.transposed ? j : i);
            const int y = Y + 2 * (form.transposed ? i : j);
            if (m_strip.valid(x, y)) m_strip.setPixel(x, y, dot);
        }
    }
    update();
}

void ChimeiCtl_B::SetChimei(const QString& strText) {
    clearStrip();
    if (strText.isEmpty()) {
        // A running scroll is left running: it goes on moving the now empty strip.
        moveStrip(0);
        return;
    }
    const QStringList cells = namelayout::cutCells(strText);
    const namelayout::CellLayout layout = namelayout::layoutFor(int(cells.size()), m_mode);
    setStripHeight(layout.stripHeight);
    for (qsizetype k = 0; k < cells.size(); ++k) {
        QString cell = cells[k];
        DrawDot16(namelayout::kCellLeft, layout.start + layout.step * int(k), cell);
    }
    stopScroll();
    if (layout.moves) {
        moveStrip(m_windowSize.height());  // just below the window, which stays empty
        startScroll();
    } else {
        moveStrip(0);
    }
}

void ChimeiCtl_B::clearStrip() {
    m_strip.fill(bgrToColor(m_backColor));
    update();
}

void ChimeiCtl_B::setStripHeight(int height) {
    if (m_strip.height() == height) return;
    m_strip = QImage(kStripWidth, height, QImage::Format_RGB32);
    clearStrip();
}

void ChimeiCtl_B::moveStrip(int top) {
    if (top == m_stripTop) return;
    m_stripTop = top;
    update();
}

void ChimeiCtl_B::startScroll() {
    beginPause(Phase::FirstPause, m_clock->nowNs());
    onWake();  // arms the wake-up at the pause's end
}

void ChimeiCtl_B::stopScroll() {
    m_clock->cancel();
    m_phase = Phase::Idle;
}

void ChimeiCtl_B::beginPause(Phase pause, int64_t atNs) {
    m_phase = pause;
    // The wait is read when the pause begins, so a change applies from the next pause on.
    m_pauseEndNs = atNs + int64_t(std::max<int32_t>(m_scrollStartWait, 0)) * kNsPerMs;
}

void ChimeiCtl_B::onWake() {
    const int64_t now = m_clock->nowNs();
    while (m_phase != Phase::Idle) {
        if (m_phase != Phase::Moving) {
            if (now < m_pauseEndNs) {
                m_clock->wakeAfter(msUntil(m_pauseEndNs, now));
                return;
            }
            if (m_phase == Phase::FirstPause) {
                if (m_speed == 0) setSpeed(1);
                m_scroll.begin(m_windowSize.height());
            }
            // The pass starts when the pause ended, not when the wake-up came.
            m_pacer.restart(m_pauseEndNs);
            m_phase = Phase::Moving;
        }
        const int due = m_pacer.dueSteps(now);
        bool wrapped = false;
        for (int k = 0; k < due && !wrapped; ++k) {
            m_pacer.take(1);
            // Speed is read at every step, so a slider change acts at once.
            wrapped = m_scroll.step(m_speed, m_windowSize.height(), m_strip.height());
        }
        moveStrip(m_scroll.shownTop());
        if (!wrapped) {
            m_clock->wakeAfter(kFrameMs);
            return;
        }
        beginPause(Phase::RepeatPause, m_pacer.lastStepNs());
    }
}

void ChimeiCtl_B::setScale(double scale) {
    if (scale <= 0 || scale == m_scale) return;
    m_scale = scale;
    update();
}

const QImage& ChimeiCtl_B::deviceStrip(double k) {
    if (!m_deviceStrip.isNull() && m_deviceStripKey == m_strip.cacheKey() &&
        m_deviceStripDensity == k)
        return m_deviceStrip;
    const QColor back = bgrToColor(m_backColor);
    const QRgb backRgb = back.rgb();
    QImage device(int(std::ceil(m_strip.width() * k)), int(std::ceil(m_strip.height() * k)),
                  QImage::Format_RGB32);
    device.fill(back);
    QPainter p(&device);
    p.setPen(Qt::NoPen);
    const bool round = k >= 2.0;
    p.setRenderHint(QPainter::Antialiasing, round);
    // A round LED a little wider than half the dot pitch, so neighbours keep a dark gap.
    const double diameter = 1.6 * k;
    for (int y = 0; y < m_strip.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(m_strip.constScanLine(y));
        for (int x = 0; x < m_strip.width(); ++x) {
            if (row[x] == backRgb) continue;
            p.setBrush(QColor::fromRgb(row[x]));
            if (round) {
                const QPointF centre((x + 0.5) * k, (y + 0.5) * k);
                p.drawEllipse(centre, diameter / 2, diameter / 2);
            } else if (k > 1.0) {
                // Between one and two window pixels a strip pixel, a dot is round(k) pixels
                // square where it starts: the pixels its strip pixel covers would make it one
                // pixel at 1.5 on a 3-pixel pitch, and the name would turn faint.
                const int side = int(std::lround(k));
                p.drawRect(QRect(int(std::floor(x * k)), int(std::floor(y * k)), side, side));
            } else {
                // Whole window pixels: each dot covers the pixels its strip pixel covers.
                const int left = int(std::floor(x * k)), top = int(std::floor(y * k));
                p.drawRect(QRect(left, top, int(std::floor((x + 1) * k)) - left,
                                 int(std::floor((y + 1) * k)) - top));
            }
        }
    }
    p.end();
    m_deviceStrip = device;
    m_deviceStripKey = m_strip.cacheKey();
    m_deviceStripDensity = k;
    return m_deviceStrip;
}

void ChimeiCtl_B::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window covers the widget; a pixel its rounding may leave at an edge takes the back.
    painter.fillRect(rect(), bgrToColor(m_backColor));
    const double dpr = devicePixelRatioF();
    const double k = m_scale * dpr;
    if (k == 1.0) {
        const QRect window(QPoint(0, 0), m_windowSize);
        painter.setClipRect(window);
        painter.fillRect(window, bgrToColor(m_backColor));
        // Only the rows of the strip that lie in the window: a long name's strip is tall.
        const QRect shown = stripGeometry() & window;
        if (!shown.isEmpty())
            painter.drawImage(shown.topLeft(), m_strip, shown.translated(0, -m_stripTop));
        return;
    }
    // In window pixels, so that every dot lands on whole pixels of the window.
    painter.scale(1 / dpr, 1 / dpr);
    const auto at = [k](int v) { return int(std::lround(v * k)); };
    const QRect window(0, 0, at(m_windowSize.width()), at(m_windowSize.height()));
    painter.setClipRect(window);
    painter.fillRect(window, bgrToColor(m_backColor));
    const QImage& device = deviceStrip(k);
    const QRect placedStrip(QPoint(0, at(m_stripTop)), device.size());
    const QRect shown = placedStrip & window;
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), device, shown.translated(0, -placedStrip.top()));
}

void ChimeiCtl_B::writeProperties(PropertyBag& bag) const {
    bag.write(QStringLiteral("BackColor"), qint32(m_backColor), qint32(8421504));
    bag.write(QStringLiteral("ForeColor"), qint32(m_foreColor), qint32(48895));
    bag.write(QStringLiteral("Speed"), qint16(m_speed), qint16(5));
    bag.write(QStringLiteral("ScrollStartWait"), qint32(m_scrollStartWait), qint32(1500));
    bag.write(QStringLiteral("Mode"), qint16(m_mode), qint16(2));
    bag.write(QStringLiteral("Appearance"), qint16(m_appearance), qint16(1));
    bag.write(QStringLiteral("FontMode"), qint16(m_fontMode), qint16(0));
    bag.write(QStringLiteral("FontBold"), m_fontBold, false);
}

void ChimeiCtl_B::readProperties(const PropertyBag& bag) {
    m_backColor = bag.read(QStringLiteral("BackColor"), qint32(8421504)).toInt();
    clearStrip();
    m_foreColor = bag.read(QStringLiteral("ForeColor"), qint32(48895)).toInt();
    m_speed = int16_t(bag.read(QStringLiteral("Speed"), qint16(5)).toInt());
    m_scrollStartWait = bag.read(QStringLiteral("ScrollStartWait"), qint32(1500)).toInt();
    m_mode = int16_t(bag.read(QStringLiteral("Mode"), qint16(2)).toInt());
    m_appearance = int16_t(bag.read(QStringLiteral("Appearance"), qint16(1)).toInt());
    m_fontMode = int16_t(bag.read(QStringLiteral("FontMode"), qint16(0)).toInt());
    m_fontBold = bag.read(QStringLiteral("FontBold"), false).toBool();
    m_canvas.setBold(m_fontBold);
}
