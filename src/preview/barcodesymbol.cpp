/*
 * Encodes a barcode through Zint once, in the constructor, and keeps its dark rectangles in module
 * units, so that one symbol can be placed and drawn in boxes of different sizes. moduleSize
 * chooses the scale that placedIn, quietZonePixels and draw share, which keeps the measured areas
 * in step with the bars drawn. A constructor that returns early leaves m_moduleWidth at 0; isValid
 * then says false, and placing, measuring and drawing come out empty.
 */
#include "preview/barcodesymbol.h"

#include "platform/sharedlibrary.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct SymbologyName {
    const char16_t* name;
    BarcodeSymbol::Symbology symbology;
    int zintId;
};

// Serves the lookups by name and by symbology. A symbology without a row here would have an empty
// nameOf and be encoded as Code 128. Names match exactly, case included.
const SymbologyName kSymbologies[] = {
    {u"code128", BarcodeSymbol::Symbology::Code128, BARCODE_CODE128},
    {u"nw7", BarcodeSymbol::Symbology::Nw7, BARCODE_CODABAR},
    {u"itf", BarcodeSymbol::Symbology::Itf, BARCODE_C25INTER},
    {u"code39", BarcodeSymbol::Symbology::Code39, BARCODE_CODE39},
    {u"qr", BarcodeSymbol::Symbology::Qr, BARCODE_QRCODE},
    {u"datamatrix", BarcodeSymbol::Symbology::DataMatrix, BARCODE_DATAMATRIX},
};

int zintIdOf(BarcodeSymbol::Symbology symbology) {
    for (const SymbologyName& s : kSymbologies)
        if (s.symbology == symbology) return s.zintId;
    return BARCODE_CODE128;
}

// Zint, opened at the first barcode; null when it cannot be opened (no bars are drawn).
struct ZintCalls {
    decltype(&::ZBarcode_Create) Create = nullptr;
    decltype(&::ZBarcode_Delete) Delete = nullptr;
    decltype(&::ZBarcode_Encode) Encode = nullptr;
    decltype(&::ZBarcode_Buffer_Vector) Buffer_Vector = nullptr;
};

const ZintCalls* zint() {
    return boundOnce<ZintCalls>([](ZintCalls& c) {
        static SharedLibrary lib(FB24_SONAME_ZINT);
        // The chain stops at the first function not found and boundOnce then keeps null, so
        // callers that get a table can use all four pointers unchecked.
        return lib.bind("ZBarcode_Create", c.Create) && lib.bind("ZBarcode_Delete", c.Delete) &&
               lib.bind("ZBarcode_Encode", c.Encode) &&
               lib.bind("ZBarcode_Buffer_Vector", c.Buffer_Vector);
    });
}

struct SymbolDeleter {
    // unique_ptr skips its deleter for null, so this runs only for a symbol that zint() created,
    // and the table is known to exist.
    void operator()(zint_symbol* symbol) const { zint()->Delete(symbol); }
};

// Whole pixels per module where the length allows, else the exact fraction.
double pixelsPerModule(int pixels, int modules) {
    // 200 pixels over 68 modules is 2.94 and becomes 2; over 300 modules it stays 0.667, because
    // rounding down would give 0 and no bars at all.
    const double exact = double(pixels) / modules;
    return exact >= 1.0 ? std::floor(exact) : exact;
}

}  // namespace

std::optional<BarcodeSymbol::Symbology> BarcodeSymbol::symbologyForName(QStringView name) {
    for (const SymbologyName& s : kSymbologies)
        if (name == QStringView(s.name)) return s.symbology;
    return std::nullopt;
}

QString BarcodeSymbol::nameOf(Symbology symbology) {
    for (const SymbologyName& s : kSymbologies)
        if (s.symbology == symbology) return QString::fromUtf16(s.name);
    return {};
}

BarcodeSymbol::BarcodeSymbol(Symbology symbology, const QByteArray& content,
                             const BarcodeOptions& options)
    : m_symbology(symbology) {
    if (content.isEmpty() || !zint()) return;
    // Zint would pad an odd count with a leading zero, so the bars would read other digits.
    if (symbology == Symbology::Itf && (content.size() + (options.checkDigit ? 1 : 0)) % 2 != 0)
        return;
    const QByteArray data =
        symbology == Symbology::Nw7 ? options.start + content + options.stop : content;

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(zint()->Create());
    if (!symbol) return;
    symbol->symbology = zintIdOf(symbology);
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    // Zint reads option_2 differently for each symbology: here 1 asks for the check digit, but for
    // a QR code it would choose the version, so the others must not get it.
    if (options.checkDigit && (symbology == Symbology::Itf || symbology == Symbology::Nw7))
        symbol->option_2 = 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // Codes below ZINT_ERROR are warnings, after which the symbol is still usable.
    if (zint()->Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR) return;
    if (zint()->Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return;
    // The width divides on the next step and later marks the symbol valid, so it must be positive.
    if (symbol->width <= 0) return;

    // Zint's vector units are a fixed multiple of the module; bring them back to modules.
    const double unit = symbol->vector->width / symbol->width;
    if (unit <= 0) return;
    // Copied because the vector is freed with the symbol when the constructor ends. With a unit of
    // 2, a bar at x 4 of width 2 is stored at module 2 with width 1.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        m_modules.emplace_back(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
    // Set only after every check has passed, since a positive width is what makes the symbol
    // valid.
    m_moduleWidth = symbol->width;
    // At least 1, because moduleSize divides by it.
    m_moduleHeight = std::max(1, int(std::lround(symbol->vector->height / unit)));
}

bool BarcodeSymbol::isTwoDimensional() const {
    return m_symbology == Symbology::Qr || m_symbology == Symbology::DataMatrix;
}

bool BarcodeSymbol::fitsIn(QSize box) const {
    if (!isValid()) return false;
    // A linear symbol is stretched to the box's height, so one pixel row is enough for it; only
    // its width is tied to the modules.
    if (box.width() < m_moduleWidth || box.height() < 1) return false;
    return !isTwoDimensional() || box.height() >= m_moduleHeight;
}

int BarcodeSymbol::quietZoneModules() const {
    switch (m_symbology) {
    case Symbology::Qr: return 4;
    case Symbology::DataMatrix: return 1;
    default: return 10;
    }
}

QSizeF BarcodeSymbol::moduleSize(const QRect& box) const {
    double sx = pixelsPerModule(box.width(), m_moduleWidth);
    double sy = double(box.height()) / m_moduleHeight;
    if (isTwoDimensional()) {
        // The smaller scale wins so that both directions fit: 25 by 25 modules in a box of 100 by
        // 60 allow 4 across but 2 down, and are drawn at 2.
        sx = std::min(sx, pixelsPerModule(box.height(), m_moduleHeight));
        sy = sx;
    }
    return {sx, sy};
}

QRectF BarcodeSymbol::placedIn(const QRect& box) const {
    if (!isValid() || box.isEmpty()) return {};
    const QSizeF module = moduleSize(box);
    const double width = m_moduleWidth * module.width();
    const double height = m_moduleHeight * module.height();
    // Rounding down keeps the origin on a whole pixel, so whole-pixel modules stay on the pixel
    // grid: 136 pixels of bars in a box of 201 start 32 in, not 32.5.
    const double left = box.left() + std::floor((box.width() - width) / 2);
    const double top = box.top() + std::floor((box.height() - height) / 2);
    return {left, top, width, height};
}

double BarcodeSymbol::quietZonePixels(const QRect& box) const {
    if (!isValid() || box.isEmpty()) return 0;
    return quietZoneModules() * moduleSize(box).width();
}

QRectF BarcodeSymbol::quietArea(const QRect& box) const {
    const QRectF symbol = placedIn(box);
    if (symbol.isEmpty()) return {};
    const double zone = quietZonePixels(box);
    return symbol.adjusted(-zone, isTwoDimensional() ? -zone : 0, zone,
                           isTwoDimensional() ? zone : 0);
}

void BarcodeSymbol::draw(QPainter& painter, const QRect& box, const QColor& color) const {
    const QRectF symbol = placedIn(box);
    if (symbol.isEmpty()) return;
    const QSizeF module = moduleSize(box);

    painter.save();
    // Smoothing would blur the bar edges, and a pen would add an outline that widens each bar into
    // its gaps.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QRectF& m : m_modules)
        painter.drawRect(QRectF(symbol.left() + m.x() * module.width(),
                                symbol.top() + m.y() * module.height(), m.width() * module.width(),
                                m.height() * module.height()));
    painter.restore();
}
