// Texts of several lines, their alignment, and vertical writing, looked at in the pixels drawn.
#include "preview/ticketpainter.h"
#include "preview/ticketplugin.h"

#include "preview/pluginfixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

bool isDark(QRgb pixel) { return qGray(pixel) < 128; }

// The smallest rectangle holding every dark pixel of the box; empty when there is none.
QRect ink(const QImage& image, const QRect& box) {
    QRect found;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (isDark(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
    return found;
}

// One text item over a 120 × 120 ticket.
QImage drawText(const QString& itemMembers) {
    const QByteArray layout =
        QStringLiteral(R"([{"type":"text","box":[0,0,120,120],%1}])").arg(itemMembers).toUtf8();
    const auto plugin = TicketPlugin::parse(
        pluginJson("", layout.constData(), R"({"width":120,"height":120})"), QString());
    EXPECT_TRUE(plugin);
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!plugin) return image;
    QPainter painter(&image);
    TicketPainter(*plugin).draw(painter, {{}, {}, {}, 1, 7, 1, -1});
    return image;
}

const QRect kTop(0, 0, 120, 60), kBottom(0, 60, 120, 60);
const QRect kLeft(0, 0, 60, 120), kRight(60, 0, 60, 120);

TEST(TicketText, LineBreaksStackTheLinesCentredInTheBox) {
    const QImage one = drawText(R"("text":"{ticket}","size":20)");
    const QImage two = drawText(R"("text":"{ticket}\n{ticket}","size":20)");
    // One line sits across the middle; two lines fill both halves.
    EXPECT_FALSE(ink(one, kTop).isEmpty());
    EXPECT_FALSE(ink(one, kBottom).isEmpty());
    const QRect upper = ink(two, QRect(0, 0, 120, 58));
    const QRect lower = ink(two, QRect(0, 62, 120, 58));
    ASSERT_FALSE(upper.isEmpty());
    ASSERT_FALSE(lower.isEmpty());
    EXPECT_LT(upper.bottom(), lower.top());
    EXPECT_EQ(upper.height(), lower.height());
    // The block is centred: as much room above as below.
    EXPECT_NEAR(upper.top(), 119 - lower.bottom(), 3);
}

TEST(TicketText, EachLineTakesTheItemsAlignment) {
    for (const char* align : {"left", "center", "right"}) {
        const QImage image =
            drawText(QStringLiteral(R"("text":"田\n田田田","size":20,"align":"%1")").arg(align));
        const QRect shortLine = ink(image, kTop), longLine = ink(image, kBottom);
        ASSERT_FALSE(shortLine.isEmpty() || longLine.isEmpty()) << align;
        if (QByteArray(align) == "left") {
            EXPECT_LE(shortLine.left(), 3);
            EXPECT_NEAR(shortLine.left(), longLine.left(), 1);
        } else if (QByteArray(align) == "right") {
            EXPECT_GE(shortLine.right(), 116);
            EXPECT_NEAR(shortLine.right(), longLine.right(), 1);
        } else {
            EXPECT_NEAR(shortLine.center().x(), 60, 2);
            EXPECT_NEAR(longLine.center().x(), 60, 2);
        }
    }
}

TEST(TicketText, TooManyLinesAreCondensedIntoTheBox) {
    const QImage image = drawText(R"("text":"田\n田\n田\n田\n田\n田\n田\n田","size":24)");
    const QRect all = ink(image, QRect(0, 0, 120, 120));
    ASSERT_FALSE(all.isEmpty());
    // Eight lines of 24 pixels would need far more than 120: all show, squeezed.
    EXPECT_LE(all.top(), 10);
    EXPECT_GE(all.bottom(), 110);
}

TEST(TicketText, VerticalWritingRunsDownThenRightToLeft) {
    const QImage across = drawText(R"("text":"田田田田","size":20)");
    const QImage down = drawText(R"("text":"田田田田","size":20,"vertical":true)");
    const QRect wide = ink(across, QRect(0, 0, 120, 120));
    const QRect tall = ink(down, QRect(0, 0, 120, 120));
    EXPECT_GT(wide.width(), 3 * wide.height());
    EXPECT_GT(tall.height(), 3 * tall.width());

    // The first line is the right-hand column.
    const QImage columns = drawText(R"("text":"田田田田\n田","size":20,"vertical":true)");
    const QRect right = ink(columns, kRight), left = ink(columns, kLeft);
    ASSERT_FALSE(right.isEmpty() || left.isEmpty());
    EXPECT_GT(right.height(), 3 * left.height());
}

TEST(TicketText, VerticalAlignmentPlacesTheColumnFromTopToBottom) {
    const QRect top = ink(drawText(R"("text":"田田","size":20,"vertical":true)"), kTop);
    const QRect bottom =
        ink(drawText(R"("text":"田田","size":20,"vertical":true,"align":"right")"), kBottom);
    EXPECT_FALSE(top.isEmpty());
    EXPECT_LE(top.top(), 4);
    EXPECT_FALSE(bottom.isEmpty());
    EXPECT_GE(bottom.bottom(), 115);
}

// The stop-name strip's vertical forms: the long mark stands upright, a bracket opens
// downwards, the full stop moves to the top right of its cell.
TEST(TicketText, VerticalWritingTakesTheStripsVerticalForms) {
    const auto shape = [](const char* text, bool vertical) {
        return ink(drawText(QStringLiteral(R"("text":"%1","size":40,"vertical":%2)")
                                .arg(QString::fromUtf8(text), vertical ? "true" : "false")),
                   QRect(0, 0, 120, 120));
    };
    const QRect markAcross = shape("ー", false), markDown = shape("ー", true);
    EXPECT_GT(markAcross.width(), 3 * markAcross.height());
    EXPECT_GT(markDown.height(), 3 * markDown.width());

    const QRect bracketAcross = shape("（", false), bracketDown = shape("（", true);
    EXPECT_GT(bracketAcross.height(), 2 * bracketAcross.width());
    EXPECT_GT(bracketDown.width(), 2 * bracketDown.height());

    // In a 40-pixel cell the stop sits low left across, high right down.
    const QImage stopDown = drawText(R"("text":"。","size":40,"vertical":true,"align":"left")");
    const QImage stopAcross = drawText(R"("text":"。","size":40)");
    const QRect across = ink(stopAcross, QRect(0, 0, 120, 120));
    const QRect down = ink(stopDown, QRect(0, 0, 120, 120));
    ASSERT_FALSE(across.isEmpty() || down.isEmpty());
    // Down: in the cell at the top of the box, in its upper right quarter.
    EXPECT_LT(down.center().y(), 20);
    EXPECT_GT(down.center().x(), 60);
}

// 縦中横: a route of up to three digits shares one cell across; a longer number stands upright.
TEST(TicketText, TcySetsUpToThreeDigitsAcrossOneCell) {
    const auto column = [](const char* text, bool tcy) {
        return ink(drawText(QStringLiteral(R"("text":"%1","size":20,"vertical":true,"tcy":%2)")
                                .arg(QString::fromUtf8(text), tcy ? "true" : "false")),
                   QRect(0, 0, 120, 120));
    };
    for (const char* digits : {"7", "21", "123"}) {
        const QString text = QString::fromLatin1(digits) + QStringLiteral("系");
        const QRect upright = column(text.toUtf8().constData(), false);
        const QRect across = column(text.toUtf8().constData(), true);
        ASSERT_FALSE(upright.isEmpty() || across.isEmpty()) << digits;
        // Two cells of 20 pixels at most: the digits' and the kanji's.
        EXPECT_LE(across.height(), 40) << digits;
        // The digits stay inside the column's cell width.
        EXPECT_LE(across.width(), 21) << digits;
        if (qstrlen(digits) > 1) {
            EXPECT_GT(upright.height(), across.height() + 10) << digits;
        }
    }
    // Four digits are a number that does not fit a cell: each stands in a cell of its own.
    EXPECT_EQ(drawText(R"("text":"1234系","size":20,"vertical":true,"tcy":true)"),
              drawText(R"("text":"1234系","size":20,"vertical":true)"));
    // Only ASCII digits go across; full-width digits stand as ever.
    EXPECT_EQ(drawText(R"("text":"２１系","size":20,"vertical":true,"tcy":true)"),
              drawText(R"("text":"２１系","size":20,"vertical":true)"));
}

}  // namespace
