#pragma once
// One barcode symbol of a ticket, encoded by Zint and kept as its dark modules, so it can be
// drawn into any box. Drawing snaps each module to whole pixels where the box allows (a
// preview of 200 pixels has bars of one or two pixels, and blurred bars look like no barcode
// at all); the symbol is centred in its box. Linear symbols stretch to the box's height,
// two-dimensional ones keep square modules.
// It draws no human-readable digits: a plug-in places those as text of its own.
//   BarcodeSymbol(Symbology::Code128, "012307").moduleWidth() == 68
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QStringView>

#include <optional>
#include <vector>

class QPainter;

class BarcodeSymbol final {
public:
    // NW-7 is the Codabar of Japanese ticketing; its start and stop characters (A … A) are
    // added here, so every symbology takes the same digits.
    enum class Symbology { Code128, Nw7, Itf, Code39, Qr, DataMatrix };

    // "code128", "nw7", "itf", "code39", "qr", "datamatrix".
    static std::optional<Symbology> symbologyForName(QStringView name);

    // Invalid (no modules) when the content is empty or Zint refuses it.
    BarcodeSymbol(Symbology symbology, const QByteArray& content);

    bool isValid() const { return m_moduleWidth > 0; }
    bool isTwoDimensional() const;
    // Size of the symbol in modules; a linear symbol's height is Zint's nominal one.
    int moduleWidth() const { return m_moduleWidth; }
    int moduleHeight() const { return m_moduleHeight; }
    // True when every module gets at least one pixel in a box of that size.
    bool fitsIn(QSize box) const;

    void draw(QPainter& painter, const QRect& box, const QColor& color) const;

private:
    Symbology m_symbology;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    std::vector<QRectF> m_modules;  // dark areas, in modules
};
