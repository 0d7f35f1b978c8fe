#pragma once
// One barcode symbol of a ticket, encoded by Zint and kept as its dark modules, so it can be
// drawn into any box. Drawing snaps each module to whole pixels where the box allows (a
// preview of 200 pixels has bars of one or two pixels, and blurred bars look like no barcode
// at all); the symbol is centred in its box. Linear symbols stretch to the box's height,
// two-dimensional ones keep square modules.
// It draws no human-readable digits and no quiet zone: a plug-in places the digits as text of
// its own, and the quiet zone a reader needs lies outside the box (quietArea says where).
//   BarcodeSymbol(Symbology::Code128, "012307").moduleWidth() == 68
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QStringView>

#include <optional>
#include <vector>

class QPainter;

// What a plug-in may add to a symbol beyond its digits.
struct BarcodeOptions {
    // ITF: a modulo-10 check digit after the digits; NW-7: a modulo-16 check character before
    // the stop character. Other symbologies carry their own checks.
    bool checkDigit = false;
    // NW-7's start and stop characters, A to D.
    char start = 'A';
    char stop = 'A';
};

class BarcodeSymbol final {
public:
    // NW-7 is the Codabar of Japanese ticketing; its start and stop characters (A … A unless
    // the options say otherwise) are added here, so every symbology takes the same digits.
    enum class Symbology { Code128, Nw7, Itf, Code39, Qr, DataMatrix };

    // "code128", "nw7", "itf", "code39", "qr", "datamatrix".
    static std::optional<Symbology> symbologyForName(QStringView name);
    static QString nameOf(Symbology symbology);

    // Invalid (no modules) when the content is empty or Zint refuses it. ITF carries an even
    // number of digits only (check digit included); an odd count is refused here rather than
    // padded with a leading zero, which would print other digits than the ticket's.
    BarcodeSymbol(Symbology symbology, const QByteArray& content,
                  const BarcodeOptions& options = {});

    bool isValid() const { return m_moduleWidth > 0; }
    bool isTwoDimensional() const;
    // Size of the symbol in modules; a linear symbol's height is Zint's nominal one.
    int moduleWidth() const { return m_moduleWidth; }
    int moduleHeight() const { return m_moduleHeight; }
    // True when every module gets at least one pixel in a box of that size.
    bool fitsIn(QSize box) const;

    // The quiet zone a reader needs beside the symbol, in modules: 10 narrow modules left and
    // right of a linear symbol, 4 all round a QR code, 1 all round a Data Matrix.
    int quietZoneModules() const;
    // Where the symbol lies when drawn into box.
    QRectF placedIn(const QRect& box) const;
    // The symbol as drawn into box with its quiet zone round it: the area no other ink may
    // touch. A linear symbol's zone lies left and right only; what is above or below the bars
    // does not disturb a reader.
    QRectF quietArea(const QRect& box) const;
    // The quiet zone's width in pixels when drawn into box.
    double quietZonePixels(const QRect& box) const;

    void draw(QPainter& painter, const QRect& box, const QColor& color) const;

private:
    // Pixels per module across and down when drawn into box.
    QSizeF moduleSize(const QRect& box) const;

    Symbology m_symbology;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    std::vector<QRectF> m_modules;  // dark areas, in modules
};
