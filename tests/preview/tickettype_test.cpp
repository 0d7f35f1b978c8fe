// How a ticket's type looks in its pixels: bold as heavy at every size, small digits that keep
// their shapes, and a one-bit ticket of paper and black only.
#include "preview/ticketpainter.h"
#include "preview/ticketplugin.h"

#include "preview/pluginfixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

bool isDark(QRgb pixel) { return qGray(pixel) < 128; }

int inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += isDark(image.pixel(x, y));
    return n;
}

// The plug-in's ticket drawn `scale` pixels a preview pixel.
QImage drawn(const QByteArray& json, int scale = 1, const QString& folder = {}) {
    QString reason;
    const auto plugin = TicketPlugin::parse(json, folder, &reason);
    EXPECT_TRUE(plugin) << reason.toStdString();
    if (!plugin) return {};
    QImage image(plugin->previewSize() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    TicketPainter(*plugin).draw(painter, {QStringLiteral("中央駅"), {}, {}, 21, 12, 3, -1});
    return image;
}

QByteArray oneText(const QString& members, int width = 600, int height = 400) {
    const QByteArray layout =
        QStringLiteral(R"([{"type":"text","box":[0,0,%1,%2],"align":"center",%3}])")
            .arg(width)
            .arg(height)
            .arg(members)
            .toUtf8();
    const QByteArray preview =
        QStringLiteral(R"({"width":%1,"height":%2})").arg(width).arg(height).toUtf8();
    return pluginJson("", layout.constData(), preview.constData());
}

// ---- bold ----

struct BoldCase {
    const char* name;
    int size;
    int scale;  // the picture's pixels per preview pixel: 40 at 2 is drawn 80 pixels high
    bool vertical;
};

class Bold : public ::testing::TestWithParam<BoldCase> {};

// The IPA faces have no bold; the glyphs Qt draws from its cache (below 64 pixels) it
// emboldens itself, larger ones it did not.
TEST_P(Bold, InksClearlyMoreThanRegularAtEverySize) {
    const BoldCase& c = GetParam();
    const QString text = QStringLiteral(R"("text":"{ticket}番","size":%1,"vertical":%2)")
                             .arg(c.size)
                             .arg(c.vertical ? "true" : "false");
    const int regular = inked(drawn(oneText(text), c.scale));
    const int bold = inked(drawn(oneText(text + QStringLiteral(R"(,"bold":true)")), c.scale));
    ASSERT_GT(regular, 0);
    EXPECT_GT(bold, regular * 1.3) << "regular " << regular << ", bold " << bold;
    // Heavier, not a blot: the strokes keep their counters.
    EXPECT_LT(bold, regular * 2.2) << "regular " << regular << ", bold " << bold;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bold,
    ::testing::Values(BoldCase{"size_12", 12, 1, false}, BoldCase{"size_40", 40, 1, false},
                      BoldCase{"size_63", 63, 1, false}, BoldCase{"size_64", 64, 1, false},
                      BoldCase{"size_72", 72, 1, false}, BoldCase{"size_100", 100, 1, false},
                      BoldCase{"size_200", 200, 1, false},
                      BoldCase{"size_40_drawn_at_twice", 40, 2, false},
                      BoldCase{"vertical_size_100", 100, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bold, WeighsTheSameEitherSideOfSixtyFourPixels) {
    const auto ratio = [](int size) {
        const QString text = QStringLiteral(R"("text":"{ticket}番","size":%1)").arg(size);
        return double(inked(drawn(oneText(text + QStringLiteral(R"(,"bold":true)"))))) /
               inked(drawn(oneText(text)));
    };
    EXPECT_NEAR(ratio(63), ratio(64), 0.1);
}

// ---- small digits ----

// A digit drawn at `size` pixels: the ticket at 1:1, or at 8 times and averaged back down to
// 1:1, which is how the digit's outline covers each pixel.
QImage digit(const char* face, int size, char value, bool mono, int oversample) {
    const QString members = QStringLiteral(R"("text":"%1","font":"%2","size":%3)")
                                .arg(QChar(value))
                                .arg(QString::fromUtf8(face))
                                .arg(size);
    QByteArray json = oneText(members, size * 2, size * 2);
    if (mono) json.replace("\"version\":1", "\"version\":1,\"mono\":true");
    const QImage large = drawn(json, oversample);
    if (oversample == 1) return large;
    QImage small(large.size() / oversample, QImage::Format_Grayscale8);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int sum = 0;
            for (int j = 0; j < oversample; ++j)
                for (int i = 0; i < oversample; ++i)
                    sum += qGray(large.pixel(x * oversample + i, y * oversample + j));
            const int g = sum / (oversample * oversample);
            small.setPixel(x, y, qRgb(g, g, g));
        }
    return small;
}

double distance(const QImage& a, const QImage& b) {
    double d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            d += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return d;
}

// Light areas enclosed by ink: the counters of 0, 6, 8, 9 (and a dotted zero's two).
int counters(const QImage& image) {
    const int w = image.width(), h = image.height();
    std::vector<int> seen(size_t(w * h), 0);
    const auto light = [&](int x, int y) { return !isDark(image.pixel(x, y)); };
    int found = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (!light(x0, y0) || seen[size_t(y0 * w + x0)]) continue;
            bool edge = false;
            std::vector<QPoint> todo{{x0, y0}};
            seen[size_t(y0 * w + x0)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                edge = edge || p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1;
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + step;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
                    if (!light(n.x(), n.y()) || seen[size_t(n.y() * w + n.x())]) continue;
                    seen[size_t(n.y() * w + n.x())] = 1;
                    todo.push_back(n);
                }
            }
            found += edge ? 0 : 1;
        }
    return found;
}

struct SmallCase {
    const char* name;
    const char* face;
    int size;
};

class SmallDigits : public ::testing::TestWithParam<SmallCase> {};

// At the panel's 1:1 size a date or time in 10 or 11 pixels must read right: each digit's
// pixels lie nearer its own outline than any other digit's (8 must not read as 5 or 0).
TEST_P(SmallDigits, EachLooksMostLikeItsOwnOutline) {
    const SmallCase& c = GetParam();
    std::vector<QImage> outlines;
    for (char d = '0'; d <= '9'; ++d) outlines.push_back(digit(c.face, c.size, d, false, 8));
    for (char d = '0'; d <= '9'; ++d) {
        const QImage drawnDigit = digit(c.face, c.size, d, false, 1);
        int nearest = 0;
        for (int other = 1; other < 10; ++other)
            if (distance(drawnDigit, outlines[size_t(other)]) <
                distance(drawnDigit, outlines[size_t(nearest)]))
                nearest = other;
        EXPECT_EQ(nearest, d - '0') << d << " reads as " << nearest;
    }
}

// A one-bit ticket: every digit keeps the counters of its outline.
TEST_P(SmallDigits, InOneBitKeepTheirCounters) {
    const SmallCase& c = GetParam();
    for (char d = '0'; d <= '9'; ++d) {
        const QImage oneBit = digit(c.face, c.size, d, true, 1);
        const QImage outline = digit(c.face, c.size * 8, d, true, 1);
        EXPECT_EQ(counters(oneBit), counters(outline)) << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmallDigits,
                         ::testing::Values(SmallCase{"gothic_10", "ＭＳ ゴシック", 10},
                                           SmallCase{"gothic_11", "ＭＳ ゴシック", 11},
                                           SmallCase{"proportional_10", "ＭＳ Ｐゴシック", 10},
                                           SmallCase{"proportional_11", "ＭＳ Ｐゴシック", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one bit ----

TEST(OneBitTicket, IsPaperAndBlackOnly) {
    QTemporaryDir dir;
    // A grey ramp of a picture, to be printed in dots.
    QImage ramp(64, 16, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y) ramp.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
    ASSERT_TRUE(ramp.save(dir.filePath(QStringLiteral("ramp.png"))));
    const QByteArray layout = R"([
        {"type":"rect","box":[0,0,200,100],"line":2,"radius":8,"color":"#404040"},
        {"type":"text","box":[4,4,120,40],"text":"{ticket}番 {stop}","size":28,"bold":true,
         "color":"#303030"},
        {"type":"text","box":[4,44,120,20],"text":"{stop}{stop}{stop}{stop}","size":13,
         "color":"#FFFFFF","fill":"#202020"},
        {"type":"text","box":[150,4,40,90],"text":"{route}系統","size":18,"vertical":true,
         "tcy":true},
        {"type":"line","from":[4,70],"to":[140,70],"dash":true,"color":"#A0A0A0"},
        {"type":"line","from":[4,74],"to":[140,74],"color":"#606060"},
        {"type":"picture","box":[4,78,128,20],"file":"ramp.png"}
    ])";
    QByteArray json = pluginJson(R"("mono":true,"prints":{"stop":true,"route":true})",
                                 layout.constData(), R"({"width":200,"height":100})");
    for (int scale : {1, 3}) {
        const QImage image = drawn(json, scale, dir.path());
        int other = 0, black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (p == qRgb(0, 0, 0))
                    ++black;
                else if (p != qRgb(255, 255, 255))
                    ++other;
            }
        EXPECT_EQ(other, 0) << "scale " << scale;
        EXPECT_GT(black, 500 * scale * scale);
    }
    // The light grey cut line leaves the paper; the dark one prints.
    const QImage image = drawn(json, 1, dir.path());
    EXPECT_EQ(image.pixel(10, 70), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 74), qRgb(0, 0, 0));
    // The ramp is dots: more of them at its dark end than at its light end.
    int darkEnd = 0, lightEnd = 0;
    for (int y = 80; y < 96; ++y)
        for (int x = 10; x < 40; ++x) {
            darkEnd += isDark(image.pixel(x, y));
            lightEnd += isDark(image.pixel(x + 90, y));
        }
    EXPECT_GT(darkEnd, lightEnd + 100);
}

}  // namespace
