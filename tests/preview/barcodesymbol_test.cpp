/*
 * Checks that a symbology name leads to a symbol that encodes digits, reports its size in modules
 * and paints only inside the box it is given. The parameterised test takes one row per symbology
 * through name lookup, encoding, the fit check and drawing, then inspects the image pixel by
 * pixel. Plain tests cover refused input and the smallest box that still fits.
 */
#include "preview/barcodesymbol.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct SymbologyCase {
    const char* name;
    BarcodeSymbol::Symbology symbology;
    bool twoDimensional;
};

class Symbologies : public ::testing::TestWithParam<SymbologyCase> {};

TEST_P(Symbologies, EncodeTicketDigitsAndDrawWholePixelModules) {
    const auto symbology = BarcodeSymbol::symbologyForName(QString::fromLatin1(GetParam().name));
    // A failed lookup gives an empty optional, which differs from the expected value, so the test
    // stops here before the dereference below.
    ASSERT_EQ(symbology, GetParam().symbology);
    const BarcodeSymbol symbol(*symbology, "01201007");
    ASSERT_TRUE(symbol.isValid());
    EXPECT_EQ(symbol.isTwoDimensional(), GetParam().twoDimensional);

    // Two pixels a module leave 5 columns over. Stretching the symbol to the full width would put
    // bar edges between pixels.
    const QRect box(3, 2, 2 * symbol.moduleWidth() + 5, 2 * symbol.moduleWidth() + 4);
    EXPECT_TRUE(symbol.fitsIn(box.size()));
    // QRect::right() is left + width - 1, so this leaves three columns and rows beyond the box to
    // catch stray ink.
    QImage image(box.right() + 4, box.bottom() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        symbol.draw(painter, box, Qt::black);
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Antialiasing is on, so an edge off the pixel grid would show up here as grey.
            ASSERT_TRUE(p == QColor(Qt::white).rgb() || p == QColor(Qt::black).rgb());
            if (p == QColor(Qt::black).rgb()) {
                ++dark;
                ASSERT_TRUE(box.contains(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(dark, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Symbologies,
    ::testing::Values(SymbologyCase{"code128", BarcodeSymbol::Symbology::Code128, false},
                      SymbologyCase{"nw7", BarcodeSymbol::Symbology::Nw7, false},
                      SymbologyCase{"itf", BarcodeSymbol::Symbology::Itf, false},
                      SymbologyCase{"code39", BarcodeSymbol::Symbology::Code39, false},
                      SymbologyCase{"qr", BarcodeSymbol::Symbology::Qr, true},
                      SymbologyCase{"datamatrix", BarcodeSymbol::Symbology::DataMatrix, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarcodeSymbol, UnknownNameAndEmptyOrUnencodableContentAreRefused) {
    EXPECT_FALSE(BarcodeSymbol::symbologyForName(u"ean99").has_value());
    EXPECT_FALSE(BarcodeSymbol::symbologyForName(u"CODE128").has_value());
    EXPECT_FALSE(BarcodeSymbol(BarcodeSymbol::Symbology::Code128, QByteArray()).isValid());
    // Interleaved 2 of 5 carries digits only.
    EXPECT_FALSE(BarcodeSymbol(BarcodeSymbol::Symbology::Itf, "12AB").isValid());
}

TEST(BarcodeSymbol, TooNarrowBoxDoesNotFit) {
    const BarcodeSymbol linear(BarcodeSymbol::Symbology::Code128, "012307");
    // One pixel a module is the least width; a linear code needs no particular height.
    EXPECT_TRUE(linear.fitsIn({linear.moduleWidth(), 1}));
    EXPECT_FALSE(linear.fitsIn({linear.moduleWidth() - 1, 40}));
    const BarcodeSymbol square(BarcodeSymbol::Symbology::Qr, "012307");
    EXPECT_FALSE(square.fitsIn({100, square.moduleHeight() - 1}));
    EXPECT_TRUE(square.fitsIn({square.moduleWidth(), square.moduleHeight()}));
}

}  // namespace
