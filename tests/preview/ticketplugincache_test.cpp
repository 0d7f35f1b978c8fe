// The plug-in is read once and kept, read again when its file or a picture changes; pictures
// are decoded once, and a plug-in whose pictures hold too many pixels is refused.
#include "preview/ticketplugincache.h"
#include "preview/plugincalls.h"
#include "preview/ticketplugin.h"

#include "preview/pluginfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The PNG is written to memory through a buffer, so a test can store the bytes under whatever file
// name it needs.
QByteArray pngOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 that PNG stores after each chunk, worked bit by bit from the low end. The term 0 -
// (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in
// for set bits without a branch. The register starts as all ones and is inverted at the end.
uint32_t crc32(const char* data, int size) {
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < size; ++i) {
        crc ^= uint8_t(data[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header declares the size and whose pixels are those of one: reading its pixels
// fails, so a refusal that names the pixel cap shows that nothing was decoded.
QByteArray pngHeaderOnly(QSize size) {
    QByteArray bytes = pngOf(QSize(1, 1), Qt::white);
    // PNG stores numbers with the high byte first: 2400, which is 0x960, becomes the bytes 00 00
    // 09 60.
    const auto put = [&bytes](int at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
    };
    // IHDR follows the 8-byte signature: length, "IHDR", width, height, 5 bytes, checksum.
    put(16, uint32_t(size.width()));
    put(20, uint32_t(size.height()));
    // The checksum covers the 4-byte chunk name and its 13 bytes of data, 17 bytes from offset 12,
    // so it has to be computed after both sizes are written.
    put(29, crc32(bytes.constData() + 12, 17));
    return bytes;
}

// A 100 × 50 ticket that shows the picture over its whole area.
QByteArray pictureTicket(const QStringList& files) {
    // The text is item 0, so the pictures are items 1 onwards, and a refusal names them by that
    // index. The array is left open here and closed after the last picture.
    QByteArray layout = R"([{"type":"text","box":[0,0,10,10],"text":"{ticket}"})";
    for (const QString& file : files)
        layout += R"(,{"type":"picture","box":[0,0,100,50],"file":")" + file.toUtf8() + "\"}";
    return pluginJson("", (layout + "]").constData());
}

// The ground is white, so a ticket that draws nothing leaves the sampled pixel white.
QImage draw(const QString& path) {
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ZR4_DrawSeiriken(path, painter, QStringLiteral("中央駅"), QStringLiteral("04-01-2025"),
                     QStringLiteral("08:15:00"), 12, 7, 3, -1);
    return image;
}

class PluginCache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(m_dir.path(), QStringLiteral("emblem.png"), pngOf({8, 8}, Qt::red));
        m_path = writeFile(m_dir.path(), QStringLiteral("ticket.4SP"),
                           pictureTicket({QStringLiteral("emblem.png")}));
    }
    // The cache is shared and its count can carry over from earlier tests, so tests compare it
    // with a value taken beforehand, not with a fixed number.
    int reads() const { return TicketPluginCache::shared().reads(); }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(PluginCache, TicketsReuseThePluginReadWhenItWasChosen) {
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    const int afterChoice = reads();
    // Pixel (50, 40) is inside the picture's box and outside the text's 10 × 10 corner, so it
    // takes the picture's colour.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::red).rgb());
    EXPECT_EQ(reads(), afterChoice);
    // Choosing it again reads it again.
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    EXPECT_EQ(reads(), afterChoice + 1);
}

TEST_F(PluginCache, AnEditedPluginShowsAtTheNextTicket) {
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::red).rgb());
    const int before = reads();
    // The plug-in is not chosen again after the rewrite, so drawing has to notice the change by
    // itself. That costs one read, and the second draw costs none.
    writeFile(m_dir.path(), QStringLiteral("ticket.4SP"), pluginJson(R"("paper":"#0000FF")"));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::blue).rgb());
    EXPECT_EQ(reads(), before + 1);
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::blue).rgb());
    EXPECT_EQ(reads(), before + 1);
}

TEST_F(PluginCache, AReplacedPictureShowsAtTheNextTicket) {
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::red).rgb());
    // The plug-in file stays untouched here; a check of that file alone would leave the ticket
    // red.
    writeFile(m_dir.path(), QStringLiteral("emblem.png"), pngOf({16, 8}, Qt::green));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::green).rgb());
}

TEST_F(PluginCache, AVanishedPluginOrPictureDrawsNothing) {
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 1);
    // A missing picture blanks the ticket although the plug-in file is still there, and putting
    // the picture back is enough to draw again without a new choice.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("emblem.png"))));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::white).rgb());
    writeFile(m_dir.path(), QStringLiteral("emblem.png"), pngOf({8, 8}, Qt::red));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::red).rgb());
    // The copy read earlier must not stand in for a plug-in file that is gone.
    ASSERT_TRUE(QFile::remove(m_path));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::white).rgb());
}

TEST_F(PluginCache, ARefusalIsKeptUntilTheFileChanges) {
    writeFile(m_dir.path(), QStringLiteral("ticket.4SP"), "{ not json");
    PlgInfo info;
    ASSERT_EQ(ZR4_GetPlgInfo(m_path, info), 0);
    // The failed read is counted too, so an unchanged count shows that the three draws reuse the
    // refusal and do not parse the file again.
    const int afterChoice = reads();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::white).rgb());
    EXPECT_EQ(reads(), afterChoice);
    writeFile(m_dir.path(), QStringLiteral("ticket.4SP"), pictureTicket({"emblem.png"}));
    EXPECT_EQ(draw(m_path).pixel(50, 40), QColor(Qt::red).rgb());
}

TEST(PicturePixels, APluginOverTheCapIsRefusedBeforeItsPicturesAreDecoded) {
    QTemporaryDir dir;
    // 2400 × 2400 is 5.76 million pixels: two pass, the third goes over 16 million.
    writeFile(dir.path(), QStringLiteral("a.png"), pngOf({2400, 2400}, Qt::red));
    writeFile(dir.path(), QStringLiteral("b.png"), pngOf({2400, 2400}, Qt::green));
    writeFile(dir.path(), QStringLiteral("c.png"), pngHeaderOnly({2400, 2400}));
    const QString under =
        writeFile(dir.path(), QStringLiteral("under.4SP"), pictureTicket({"a.png", "b.png"}));
    const QString over = writeFile(dir.path(), QStringLiteral("over.4SP"),
                                   pictureTicket({"a.png", "b.png", "c.png"}));

    QString reason;
    EXPECT_TRUE(TicketPlugin::load(under, &reason)) << reason.toStdString();
    EXPECT_FALSE(TicketPlugin::load(over, &reason));
    // Index 3 is c.png, after the text, a.png and b.png: 11.52 million pixels become 17.28 million
    // there. A decoding failure would give a different message.
    EXPECT_TRUE(reason.startsWith(u"layout[3].file: 画像の画素数")) << reason.toStdString();
    PlgInfo info;
    EXPECT_EQ(ZR4_GetPlgInfo(over, info), 0);
}

TEST(PicturePixels, AFileNamedOftenIsDecodedAndCountedOnce) {
    QTemporaryDir dir;
    writeFile(dir.path(), QStringLiteral("a.png"), pngOf({2400, 2400}, Qt::red));
    // Five items of one picture: 28.8 million pixels if each counted.
    const QString path = writeFile(dir.path(), QStringLiteral("t.4SP"),
                                   pictureTicket({"a.png", "a.png", "a.png", "a.png", "./a.png"}));
    QString reason;
    const auto plugin = TicketPlugin::load(path, &reason);
    ASSERT_TRUE(plugin) << reason.toStdString();
    // Item 0 is the text, so the first picture is item 1 and the loop compares items 2 to 5 with
    // it.
    const QImage& first = plugin->items()[1].picture;
    ASSERT_FALSE(first.isNull());
    // Copies of a QImage that share their data have the same cache key, while a second decoding
    // would get a new one. The last item's "./a.png" must therefore resolve to the same file as
    // "a.png".
    for (size_t i = 2; i < plugin->items().size(); ++i)
        EXPECT_EQ(plugin->items()[i].picture.cacheKey(), first.cacheKey());
    EXPECT_EQ(plugin->pictureFiles().size(), 1);
}

TEST(PicturePixels, APictureWhoseDataDoesNotDecodeIsRefused) {
    QTemporaryDir dir;
    // At 40 × 40 the declared size is far below the pixel cap, so the refusal comes from decoding.
    writeFile(dir.path(), QStringLiteral("c.png"), pngHeaderOnly({40, 40}));
    QString reason;
    EXPECT_FALSE(TicketPlugin::load(
        writeFile(dir.path(), QStringLiteral("t.4SP"), pictureTicket({"c.png"})), &reason));
    EXPECT_TRUE(reason.startsWith(u"layout[1].file: 画像として読めません")) << reason.toStdString();
}

}  // namespace
