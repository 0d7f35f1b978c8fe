/*
 * Draws a ticket with TicketPainter, either into a raster image or onto a PDF page. picture()
 * makes the image with its resolution marked, and writePng() encodes such an image, keeping that
 * mark; writePdf() draws straight into the output and needs neither.
 */
#include "preview/ticketprint.h"

#include "preview/ticketpainter.h"

#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace ticketprint {

namespace {

constexpr double kInchesPerMetre = 1000 / 25.4;

}  // namespace

QImage picture(const TicketPlugin& plugin, const TicketFields& fields, int scale, int dpi) {
    QImage image(plugin.previewSize() * scale, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        TicketPainter(plugin).draw(painter, fields);
    }
    // The enlargement goes into the resolution too, so the paper size stays the same: 203 dpi at
    // scale 2 is 406 × 39.37, marked as 15984 dots per metre.
    const int dotsPerMetre = int(std::lround(double(dpi) * scale * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

bool writePng(const QImage& picture, bool mono, QIODevice& out) {
    QImage written = picture;
    if (mono) {
        // Two colours, black and the paper: one bit a pixel, as the printer has it.
        QList<QRgb> colors{qRgb(0, 0, 0)};
        // The first pixel that is not black is taken as the paper colour and ends both loops.
        for (int y = 0; y < picture.height() && colors.size() < 2; ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != colors[0]) {
                    colors << picture.pixel(x, y);
                    break;
                }
        written = picture.convertToFormat(QImage::Format_Mono, colors, Qt::ThresholdDither);
        written.setDotsPerMeterX(picture.dotsPerMeterX());
        written.setDotsPerMeterY(picture.dotsPerMeterY());
    }
    QImageWriter writer(&out, "png");
    return writer.write(written);
}

bool writePdf(const TicketPlugin& plugin, const TicketFields& fields, int dpi, QIODevice& out) {
    QPdfWriter pdf(&out);
    pdf.setCreator(QStringLiteral("FB24 render-ticket"));
    // One painter unit is now one dot, so the plug-in's coordinates are drawn without scaling.
    pdf.setResolution(dpi);
    // A PDF page counts whole points; rounded up, so the ticket's last dots are not cut off.
    const QSize points(int(std::ceil(plugin.previewSize().width() * 72.0 / dpi - 1e-9)),
                       int(std::ceil(plugin.previewSize().height() * 72.0 / dpi - 1e-9)));
    // 220 × 112 dots at 203 dpi are 78.03 × 39.72 points, so the page is 79 × 40. The 1e-9 keeps a
    // rounding error from adding a point to an exact size: 203 dots stay 72 points.
    pdf.setPageLayout(QPageLayout(QPageSize(points, QString(), QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    TicketPainter(plugin).draw(painter, fields);
    return painter.end();
}

}  // namespace ticketprint
