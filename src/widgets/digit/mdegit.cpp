/*
 * Shows a value as lit digits over a row of unlit "8"s. DrawValue turns the properties into a
 * recipe, m_drawing, and paints nothing itself; the pixels come later, from rasterize into
 * m_surface at the logical size, or in paintEvent into m_deviceSurface when the widget is scaled
 * or the screen is dense. What outdates the device image drops it, and paintEvent builds it again.
 * The setters for colours, size, style and value redraw at once, while FillZero, ZeroMode and
 * Shift wait for the next DrawValue.
 */
#include "widgets/digit/mdegit.h"

#include "platform/companion.h"
#include "platform/units.h"
#include "widgets/common/propertybag.h"
#include "widgets/digit/digitrules.h"
#include "widgets/digit/segmentface.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kDesignWidthTwips = 780;
constexpr int kDesignHeightTwips = 300;
}  // namespace

M_Degit::M_Degit(QWidget* parent) : QWidget(parent) {
    const digitrules::DrawParams params = digitrules::drawParamsFor(currentOsVersion());
    m_charExtra = params.charExtra;
    m_drawBold = params.drawBold;
    // Qt then does not clear the widget before painting, so paintEvent has to cover all of it; its
    // images are filled with the back colour for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(twipsToPixels(kDesignWidthTwips), twipsToPixels(kDesignHeightTwips));
    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(bgrToColor(m_backColor));
}

void M_Degit::DrawValue() {
    const int16_t keta = shownKeta();
    if (keta <= 0) return;  // a persisted digit count outside the rules draws nothing
    const SegmentFace face = SegmentFace::forName(digitrules::faceForStyle(m_degitStyle));
    const QSize cell = digitrules::cellPixels(m_degitSize);
    const QString lit = digitrules::litText(
        m_value, {.zeroMode = m_zeroMode, .fillZero = m_fillZero, .shift = m_shift, .keta = keta});

    // Has to run before m_drawing is replaced: on a change of size it may still paint the old
    // recipe. The positions below also need the new width.
    fitSurface();
    Drawing d;
    d.unlit = QString(keta, u'8');
    d.lit = lit;
    d.unlitColor = bgrToColor(m_baseForeColor);
    d.litColor = bgrToColor(m_degitForeColor);
    d.style = m_degitStyle;
    if (m_fitKeta > 0) {
        // Right-aligned as a whole, so the unlit digits stand exactly under the lit ones.
        const digitrules::GlyphFit fit =
            digitrules::fitGlyphs(cell, m_charExtra, keta, m_surface.width());
        d.cell = fit.cell;
        d.charExtra = fit.charExtra;
        d.top = -1 + fit.top;
        const double advance = fit.cell.width() + fit.charExtra;
        // Both rows end at the right edge. At a width of 57 and an advance of 14.25, four unlit
        // digits start at 0 and two lit ones at 28.5.
        d.unlitLeft = m_surface.width() - advance * keta;
        d.litLeft = m_surface.width() - advance * lit.size();
    } else {
        d.cell = QSizeF(cell);
        d.charExtra = m_charExtra;
        d.unlitLeft = 0;
        // Here the unlit row starts at the left edge and only the lit text is measured, to end at
        // the right.
        d.litLeft = m_surface.width() - face.textWidth(lit, cell, m_charExtra);
    }
    d.backColor = bgrToColor(m_backColor);
    m_drawing = d;
    m_deviceSurface = QImage();
    // Only marks the kept image as outdated. Several changes before the next paint replace the
    // recipe and cost one painting, unless the size changes in between.
    m_surfaceStale = true;
    update();
}

void M_Degit::rasterize() const {
    // DrawValue raises this flag only after setting m_drawing, which the code below uses without a
    // test.
    if (!m_surfaceStale) return;
    m_surfaceStale = false;
    // The board's 24 cells mostly show the same picture (all blank at start, many the same
    // fare): the last one drawn is shared with every cell that draws the same.
    struct Last {
        Drawing drawing;
        bool bold = false;
        QImage image;
    };
    static Last last;
    // Weight and image size are not part of the recipe, so they are compared apart.
    if (last.drawing == *m_drawing && last.bold == m_drawBold &&
        last.image.size() == m_surface.size()) {
        // QImage shares its pixels until one of the copies is painted on, so this copies nothing,
        // and a later fill here leaves the other cells' pictures alone.
        m_surface = last.image;
        return;
    }
    m_surface.fill(m_drawing->backColor);
    QPainter painter(&m_surface);
    paintDrawing(painter);
    // Ended before the image is copied, so that last shares a finished picture.
    painter.end();
    last = {*m_drawing, m_drawBold, m_surface};
}

void M_Degit::paintDrawing(QPainter& painter) const {
    const Drawing& d = *m_drawing;
    const SegmentFace face = SegmentFace::forName(digitrules::faceForStyle(d.style));
    // The unlit row goes first, so the lit digits cover it.
    face.draw(painter, QPointF(d.unlitLeft, d.top), d.unlit, d.cell, d.charExtra, m_drawBold,
              d.unlitColor);
    face.draw(painter, QPointF(d.litLeft, d.top), d.lit, d.cell, d.charExtra, m_drawBold,
              d.litColor);
}

void M_Degit::resizeToFormat() {
    const digitrules::SizeClass s = digitrules::sizeClass(m_degitSize);
    // The digits are multiplied in twips and turned into pixels once, so rounding does not add up
    // per digit. Size 0 with four digits gives 195 × 4 = 780 twips, the width the constructor
    // starts with.
    const QSize own(twipsToPixels(s.widthPerDigitTwips * m_keta), twipsToPixels(s.heightTwips));
    resize(m_scale == 1.0 ? own
                          : QSize(int(std::lround(own.width() * m_scale)),
                                  int(std::lround(own.height() * m_scale))));
}

QSize M_Degit::logicalSize() const {
    if (m_scale == 1.0) return size();
    // Undoes the scale: a widget 78 pixels wide at 1.5 has a kept image 52 wide.
    return {int(std::lround(width() / m_scale)), int(std::lround(height() / m_scale))};
}

void M_Degit::setScale(double scale) {
    // A scale of zero or less would break the division in logicalSize. The widget's own size is
    // left as it is here; resizeToFormat applies the scale to it.
    if (scale <= 0 || scale == m_scale) return;
    m_scale = scale;
    m_deviceSurface = QImage();
    update();
}

// Zero turns the fitting off. The change shows at the next DrawValue.
void M_Degit::setFitKeta(int16_t keta) { m_fitKeta = keta > 0 ? keta : 0; }

void M_Degit::resizeEvent(QResizeEvent*) {
    fitSurface();
    m_deviceSurface = QImage();
}

void M_Degit::fitSurface() {
    // A hidden widget hears of its new size only when shown, so drawing checks too.
    const QSize own = logicalSize();
    if (m_surface.size() == own) return;
    // A pending drawing is painted at the old size first; otherwise outdated pixels would be
    // carried over. The picture then stays at the top left, cut off if the widget shrank, until
    // DrawValue places it anew.
    rasterize();
    // The kept image grows with the background colour and keeps what was drawn.
    QImage grown(own, QImage::Format_RGB32);
    grown.fill(bgrToColor(m_backColor));
    // The temporary painter ends with this statement, before grown is handed on.
    QPainter(&grown).drawImage(0, 0, m_surface);
    m_surface = grown;
}

void M_Degit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double dpr = devicePixelRatioF();
    if (m_scale == 1.0 && dpr == 1.0) {
        rasterize();
        painter.drawImage(0, 0, m_surface);
        return;
    }
    // Kept between paints and built again only after it was dropped or when the pixel ratio or
    // size no longer fits.
    if (m_deviceSurface.isNull() || m_deviceSurface.devicePixelRatio() != dpr ||
        m_deviceSurface.size() != size() * dpr) {
        QImage device(size() * dpr, QImage::Format_RGB32);
        device.fill(bgrToColor(m_backColor));
        // Before the first DrawValue there is no recipe, and the cell shows the back colour alone.
        if (m_drawing) {
            QPainter p(&device);
            // The recipe is drawn anew at the device's resolution instead of enlarging the kept
            // pixels: scale 1.5 on a ratio of 2 draws at 3.
            p.scale(m_scale * dpr, m_scale * dpr);
            // Only what the kept image holds: the rest is the colour it grew with.
            p.setClipRect(QRect(QPoint(0, 0), m_surface.size()));
            p.fillRect(QRect(QPoint(0, 0), m_surface.size()), bgrToColor(m_backColor));
            paintDrawing(p);
        }
        // Set only after painting, as a QPainter on an image with a ratio would apply it on top of
        // the scale above.
        device.setDevicePixelRatio(dpr);
        m_deviceSurface = device;
    }
    painter.drawImage(0, 0, m_deviceSurface);
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DblClick();
}

int32_t M_Degit::ShowSetDlg() {
    int16_t zeroMode = m_zeroMode;
    int16_t shift = m_shift;
    int16_t fillZero = m_fillZero;
    const int32_t result = Call_dlg100(this, m_keta, zeroMode, shift, fillZero);
    // Taken over whatever the result is, and straight into the fields, so propertyChanged is not
    // emitted for them.
    m_zeroMode = zeroMode;
    m_shift = shift;
    m_fillZero = fillZero;
    DrawValue();
    return result;
}

void M_Degit::setBaseForeColor(int32_t color) {
    m_baseForeColor = color;
    // Emitted before the redraw: a listener reads the new colour while the picture is still the
    // old one.
    emit propertyChanged(QStringLiteral("BaseForeColor"));
    DrawValue();
}

void M_Degit::setDegitForeColor(int32_t color) {
    m_degitForeColor = color;
    emit propertyChanged(QStringLiteral("DegitForeColor"));
    DrawValue();
}

void M_Degit::setBackColor(int32_t color) {
    m_backColor = color;
    emit propertyChanged(QStringLiteral("BackColor"));
    DrawValue();
}

void M_Degit::setFillZero(int16_t value) {
    // The limit is the Keta held at this moment, so Keta is to be set first; the same goes for
    // Shift.
    m_fillZero = digitrules::ruleFillZero(value, m_keta);
    emit propertyChanged(QStringLiteral("FillZero"));
}

void M_Degit::setZeroMode(int16_t value) {
    m_zeroMode = digitrules::ruleZeroMode(value);
    emit propertyChanged(QStringLiteral("ZeroMode"));
}

void M_Degit::setShift(int16_t value) {
    m_shift = digitrules::ruleShift(value, m_keta);
    emit propertyChanged(QStringLiteral("Shift"));
}

void M_Degit::setKeta(int16_t value) {
    // Anything outside 1 to 15 becomes 4.
    m_keta = digitrules::ruleKeta(value);
    emit propertyChanged(QStringLiteral("Keta"));
    // Comes before DrawValue, which places the digits by the width.
    resizeToFormat();
    DrawValue();
}

void M_Degit::setDegitSize(int16_t value) {
    m_degitSize = digitrules::ruleDegitSize(value);
    emit propertyChanged(QStringLiteral("DegitSize"));
    resizeToFormat();
    DrawValue();
}

void M_Degit::setDegitStyle(int16_t value) {
    // Kept as given; a style without a face of its own is drawn with that of style 0.
    m_degitStyle = value;
    emit propertyChanged(QStringLiteral("DegitStyle"));
    DrawValue();
}

void M_Degit::setValue(const DigitValue& value) {
    m_value = value;
    emit propertyChanged(QStringLiteral("Value"));
    DrawValue();
}

void M_Degit::setUserSet(bool value) {
    m_userSet = value;
    emit propertyChanged(QStringLiteral("UserSet"));
}

void M_Degit::ResetDegit(bool nMode) {
    const int16_t shift = m_shift;
    const int16_t zeroMode = m_zeroMode;
    const int16_t fillZero = m_fillZero;
    // The format is made neutral so that setValue draws the text as it is: with a shift of 1,
    // "8888" would show as "888 ".
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? DigitValue(QString(std::max<int>(shownKeta(), 0), u'8'))
                   : DigitValue(QString()));
    // These setters do not redraw, so the reset picture stays while the old format is back in
    // force for the next DrawValue.
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::writeProperties(PropertyBag& bag) const {
    // Each value is cast to its default's type, since PropertyBag leaves out only what matches in
    // both. Names and defaults must agree with readProperties, which fills in the entries left
    // out.
    bag.write(QStringLiteral("BaseForeColor"), qint32(m_baseForeColor), qint32(9868950));
    bag.write(QStringLiteral("DegitForeColor"), qint32(m_degitForeColor), qint32(7525112));
    bag.write(QStringLiteral("FillZero"), qint16(m_fillZero), qint16(0));
    bag.write(QStringLiteral("ZeroMode"), qint16(m_zeroMode), qint16(0));
    bag.write(QStringLiteral("Shift"), qint16(m_shift), qint16(0));
    bag.write(QStringLiteral("Keta"), qint16(m_keta), qint16(4));
    bag.write(QStringLiteral("DegitSize"), qint16(m_degitSize), qint16(0));
    bag.write(QStringLiteral("DegitStyle"), qint16(m_degitStyle), qint16(0));
    // Of the zeros only the integer is left out: a text "0" or a double 0.0 differs in type and is
    // stored.
    bag.write(QStringLiteral("Value"), m_value.toVariant(), QVariant::fromValue<qint16>(0));
    bag.write(QStringLiteral("UserSet"), m_userSet, true);
    bag.write(QStringLiteral("BackColor"), qint32(m_backColor), qint32(8421504));
}

void M_Degit::readProperties(const PropertyBag& bag) {
    // Sets the fields directly, without range rules, signals, resizing or redrawing, so DrawValue
    // has to follow for the restored state to show.
    m_baseForeColor = bag.read(QStringLiteral("BaseForeColor"), qint32(9868950)).toInt();
    m_degitForeColor = bag.read(QStringLiteral("DegitForeColor"), qint32(7525112)).toInt();
    m_fillZero = int16_t(bag.read(QStringLiteral("FillZero"), qint16(0)).toInt());
    m_zeroMode = int16_t(bag.read(QStringLiteral("ZeroMode"), qint16(0)).toInt());
    m_shift = int16_t(bag.read(QStringLiteral("Shift"), qint16(0)).toInt());
    m_keta = int16_t(bag.read(QStringLiteral("Keta"), qint16(4)).toInt());
    m_degitSize = int16_t(bag.read(QStringLiteral("DegitSize"), qint16(0)).toInt());
    m_degitStyle = int16_t(bag.read(QStringLiteral("DegitStyle"), qint16(0)).toInt());
    m_value =
        DigitValue::fromVariant(bag.read(QStringLiteral("Value"), QVariant::fromValue<qint16>(0)));
    m_userSet = bag.read(QStringLiteral("UserSet"), true).toBool();
    m_backColor = bag.read(QStringLiteral("BackColor"), qint32(8421504)).toInt();
}
