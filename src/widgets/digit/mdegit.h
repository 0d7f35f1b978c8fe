#pragma once
// A seven-segment digit cell of the fare board: a value lit over a row of unlit "8"s, in a
// fixed number of positions, right-aligned. It formats the value itself (zero handling,
// leading zeros, shift) from three format properties the user edits in the digit-format
// dialog. It knows nothing of fares.
//
// The surface is a kept image: it shows what was last drawn. Setters of the format properties
// only store; the new format shows at the next redraw (a new Value or colour).
#include "widgets/digit/digitvalue.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class PropertyBag;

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

    // What the cell shows now.
    const QImage& surface() const { return m_surface; }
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
    void DrawValue();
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
    QImage m_surface;
};
