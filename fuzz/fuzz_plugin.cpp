// A ticket plug-in file: read, and when it is taken, drawn with the board's values.
#include "preview/ticketpainter.h"
#include "preview/ticketplugin.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt chooses its platform while the application object is constructed, so this must come
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so the application outlives this call and serves each input that follows.
    static QGuiApplication app(*argc, *argv);  // fonts for the ticket's texts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto plugin = TicketPlugin::parse(bytes, QDir::tempPath());
    if (!plugin) return 0;
    const QSize size2 = plugin->previewSize();
    // Parsing must bound the size before an image is allocated from it: 600 × 400 passes, 601 ×
    // 400 traps.
    if (size2.width() <= 0 || size2.height() <= 0 || size2.width() > 600 || size2.height() > 400)
        __builtin_trap();
    QImage image(size2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image, so it is destroyed first; a painter must not outlive its device.
    QPainter painter(&image);
    TicketFields fields;
    fields.stopName = QStringLiteral("市民病院前");
    fields.dateText = QStringLiteral("04-01-2026");
    fields.timeText = QStringLiteral("08:15:30");
    fields.routeNumber = 12;
    fields.ticketNo = 7;
    fields.rowNumber = 7;
    fields.companyIndex = 0;
    TicketPainter(*plugin).draw(painter, fields);
    return 0;
}
