// The desktop icon is drawn by us as SVG; it must render at the sizes menus ask for.
#include <gtest/gtest.h>
#include <QImage>
#include <QImageReader>

namespace {

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, RendersWithABoardInATransparentCorner) {
    QImageReader reader(QStringLiteral(FB24_ICON_PATH));
    const int size = GetParam();
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // the rounded frame leaves the corners clear
    const QRgb centre = image.pixel(size / 2, size / 2);
    EXPECT_EQ(qAlpha(centre), 255);
}

INSTANTIATE_TEST_SUITE_P(Menu, IconSize, ::testing::Values(16, 48, 256));

}  // namespace
