#pragma once
// A seven-segment digit cell of the fare board: a value lit over a row of unlit "8"s, in a
// fixed number of positions, right-aligned. It formats the value itself (zero handling,
// leading zeros, shift) from three format properties the user edits in the digit-format
// dialog. It knows nothing of fares.
//
// The surface is a kept image: it shows what was last drawn. Setters of the format properties
// only store; the new format shows at the next redraw (a new Value or colour).
//
// The kept image is in the cell's own pixels. Where the window's pixels are finer (a scaled
// board, a 2× desktop) the cell draws what was last drawn again as shapes at the window's
// resolution, so the segments stay sharp instead of being blown up from the kept pixels.
#include "widgets/digit/digitvalue.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

class PropertyBag;
class QPainter;

class M_Degit final : public QWidget {
    Q_OBJECT
public:
    explicit M_Degit(QWidget* parent = nullptr);

    int32_t ShowSetDlg();
    int32_t BaseForeColor() const { return m_baseForeColor; }
    void setBaseForeColor(int32_t color);
    int32_t DegitForeColor() const { return m_degitForeColor; }
    void setDegitForeColor(int32_t color);
    int16_t FillZero() const { return m_fillZero; }
    void setFillZero(int16_t value);
    int16_t ZeroMode() const { return m_zeroMode; }
    void setZeroMode(int16_t value);
    int16_t Shift() const { return m_shift; }
    void setShift(int16_t value);
    int16_t Keta() const { return m_keta; }
    void setKeta(int16_t value);
    int16_t DegitSize() const { return m_degitSize; }
    void setDegitSize(int16_t value);
    int16_t DegitStyle() const { return m_degitStyle; }
    void setDegitStyle(int16_t value);
    const DigitValue& Value() const { return m_value; }
    void setValue(const DigitValue& value);
    void ResetDegit(bool nMode);
    bool UserSet() const { return m_userSet; }
    void setUserSet(bool value);
    QWidget* hwnd() { return this; }
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);

    // The container's persisted entries, in the order of the properties above.
    void writeProperties(PropertyBag& bag) const;
    // Applies the entries directly: no range rules, no resize, no redraw.
    void readProperties(const PropertyBag& bag);

    // The board's scale: the widget is `scale` times its own size (its owner places it) and
    // draws its content that much bigger. 1 draws the kept image as it is.
    double scale() const { return m_scale; }
    void setScale(double scale);
    // Shows `keta` positions (0: the cell's own `Keta`) in a digit size that fits the cell's
    // width, the cell keeping its size and its stored `Keta`; the next redraw shows it.
    int16_t fitKeta() const { return m_fitKeta; }
    void setFitKeta(int16_t keta);
    // The positions drawn: the fitted count where one is set, else `Keta`.
    int16_t shownKeta() const { return m_fitKeta > 0 ? m_fitKeta : m_keta; }

    // What the cell shows now, in its own pixels.
    const QImage& surface() const {
        rasterize();
        return m_surface;
    }
    int charExtra() const { return m_charExtra; }
    bool drawBold() const { return m_drawBold; }

signals:
    void DblClick();
    // Raised by every setter, with the property's name.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // One drawing of the cell, kept so that it can be drawn again at any resolution.
    struct Drawing {
        QString unlit;
        QString lit;
        double unlitLeft = 0;
        double litLeft = 0;
        double top = -1;
        QSizeF cell;
        double charExtra = 0;
        QColor unlitColor;
        QColor litColor;
        QColor backColor;
        int style = 0;

        bool operator==(const Drawing&) const = default;
    };

    void DrawValue();
    void paintDrawing(QPainter& painter) const;
    QSize logicalSize() const;
    void resizeToFormat();
    void fitSurface();

    int32_t m_baseForeColor = 0x969696;
    int32_t m_degitForeColor = 0x72D2F8;
    int32_t m_backColor = 0x808080;
    int16_t m_fillZero = 0;
    int16_t m_zeroMode = 0;
    int16_t m_shift = 0;
    int16_t m_keta = 4;
    int16_t m_degitSize = 0;
    int16_t m_degitStyle = 0;
    DigitValue m_value{int16_t(0)};
    bool m_userSet = true;
    int m_charExtra = 0;
    bool m_drawBold = true;
    // Puts the last drawing into the kept image, once: a cell whose colours, style and value
    // are all set at start draws once, when it is first shown, not at every setter.
    void rasterize() const;

    mutable QImage m_surface;
    mutable bool m_surfaceStale = false;  // the last drawing is not yet in the kept image
    std::optional<Drawing> m_drawing;
    double m_scale = 1.0;
    int16_t m_fitKeta = 0;
    QImage m_deviceSurface;  // the drawing at the window's resolution; null when stale
};
