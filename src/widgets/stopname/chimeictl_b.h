#pragma once
// The stop-name strip: a stop name as a vertical column of 16 × 16 dot characters in a tall,
// narrow window, like the dot-matrix stop display of a bus. A name of up to six cells stands
// still, spread evenly and centred; a longer one rises through the window from its bottom
// edge, leaves at the top, and after a pause rises again, until another name is set.
//
// Three surfaces: the widget; the window (what is seen) at its top-left, 36 × 192 until the
// appearance is set; and the text strip holding the dots, 37 wide, which moves vertically
// inside the window. Each shows only what lies within its parent.
//
// The scroll runs on the clock's wake-ups, not in a loop inside SetChimei: SetChimei returns
// at once, the program takes input and repaints during the scroll and both its pauses, and a
// new name simply replaces the running scroll. Setters store; none redraws the name (the
// caller sets it again after a change of colours or font).
//
// All three surfaces count in the strip's own pixels, whatever the size it is shown at: on a
// scaled board or a dense screen the dots stay on their 2-pixel grid and are drawn at the
// window's resolution, as square dots below two window pixels a strip pixel and as round
// LEDs from two on.
#include "widgets/stopname/glyphcanvas.h"
#include "widgets/stopname/steppacer.h"
#include "widgets/stopname/stripscroll.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

class PropertyBag;
class ScrollClock;

class ChimeiCtl_B final : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_B(QWidget* parent = nullptr);
    // With a clock of the caller's (tests); the widget owns it.
    explicit ChimeiCtl_B(std::unique_ptr<ScrollClock> clock, QWidget* parent = nullptr);
    ~ChimeiCtl_B() override;
    // Another clock for a strip made by its window (tests); a running scroll stops.
    void setClock(std::unique_ptr<ScrollClock> clock);

    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);
    int32_t ForeColor() const { return m_foreColor; }
    void setForeColor(int32_t color);
    void Refresh();
    int16_t Speed() const { return m_speed; }
    void setSpeed(int16_t speed);
    int32_t ScrollStartWait() const { return m_scrollStartWait; }
    void setScrollStartWait(int32_t milliseconds);
    // Draws one cell with its top-left dot at (X, Y) of the strip; lit dots only. A cell "ー"
    // is turned into "丨" in the caller's variable.
    void DrawDot16(int32_t X, int32_t Y, QString& strText);
    void SetChimei(const QString& strText);
    int16_t Mode() const { return m_mode; }
    void setMode(int16_t mode);
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t appearance);
    int16_t FontMode() const { return m_fontMode; }
    void setFontMode(int16_t fontMode);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold);

    // The container's persisted entries, in their stored order.
    void writeProperties(PropertyBag& bag) const;
    // Applies the entries directly: the appearance without the setter's resize and clearing.
    void readProperties(const PropertyBag& bag);

    // The text strip (dots on its background), its place in the window, the window's size.
    const QImage& strip() const { return m_strip; }
    QRect stripGeometry() const { return {QPoint(0, m_stripTop), m_strip.size()}; }
    QSize windowSize() const { return m_windowSize; }
    bool isScrolling() const { return m_phase != Phase::Idle; }
    bool canvasBold() const { return m_canvas.bold(); }

    // The board's scale: the widget is `scale` times its own size (its owner places it).
    double scale() const { return m_scale; }
    void setScale(double scale);

signals:
    // Raised by every setter, with the property's name.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Phase { Idle, FirstPause, Moving, RepeatPause };

    void clearStrip();
    void setStripHeight(int height);
    void moveStrip(int top);
    void startScroll();
    void stopScroll();
    void beginPause(Phase pause, int64_t atNs);
    void onWake();
    const QImage& deviceStrip(double devicePixelsPerPixel);

    int32_t m_backColor = 0x404040;
    int32_t m_foreColor = 0x0080C0FF;
    int16_t m_speed = 5;
    int32_t m_scrollStartWait = 1500;
    int16_t m_mode = 2;
    int16_t m_appearance = 1;
    int16_t m_fontMode = 0;
    bool m_fontBold = false;

    QSize m_windowSize{36, 192};
    QImage m_strip;
    int m_stripTop = 0;
    GlyphCanvas m_canvas;

    std::unique_ptr<ScrollClock> m_clock;
    Phase m_phase = Phase::Idle;
    StripScroll m_scroll;
    StepPacer m_pacer;
    int64_t m_pauseEndNs = 0;

    double m_scale = 1.0;
    // The strip drawn at the window's resolution, redrawn only when the strip changed.
    QImage m_deviceStrip;
    qint64 m_deviceStripKey = 0;
    double m_deviceStripDensity = 0;
};
