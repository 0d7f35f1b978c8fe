#pragma once
// A ticket plug-in ("*.4SP"): a UTF-8 JSON file (docs/ticket-plugin.md) that gives the size of
// the ticket preview, what the ticket prints (the plug-in's PlgInfo), its company names, its
// comment and the layout: texts, frames, lines, barcodes and pictures, each in a box of the
// preview. It is data only; nothing in it runs.
// Reading checks everything the drawing relies on, so a plug-in that loads always draws within
// its preview. Refused as a whole: a file that is empty, too large, not UTF-8, not JSON, not of
// this format or version; unknown keys; numbers out of range or not whole; boxes outside the
// preview; a layout that prints what the plug-in says it cannot (or the reverse); a barcode
// that cannot be encoded or does not fit its box (an ITF of an odd number of digits among
// them); a picture outside the plug-in's own folder (absolute, "..", or a link that leads out)
// or not a PNG, BMP, GIF or JPEG picture; pictures that together hold more than
// kMaxPicturePixels; a placeholder or format it does not know; a key given twice in one object.
// Pictures are decoded once, while reading, so drawing a ticket reads no file.
// Drawing is TicketPainter's; reading the board's values into texts and barcodes is here.
//   text "{route}系統 {stop}", route 12, stop "中央駅" → "12系統 中央駅"
//   text "{ticket:2,full}番 {date:wareki}", ticket 7, date "12-20-2026" → "０７番 令和8年12月20日"
#include "preview/barcodesymbol.h"
#include "preview/plugincalls.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What the board passes for one ticket.
struct TicketFields {
    QString stopName;
    QString dateText;  // as the board formed it: mm-dd-yyyy, or the fixed date yyyy/mm/dd
    QString timeText;  // hh:mm:ss
    int32_t routeNumber = 0;
    int16_t ticketNo = 0;
    int16_t rowNumber = 0;
    int16_t companyIndex = -1;  // position in the company list; −1 when none is chosen
};

struct TicketItem {
    enum class Kind { Text, Rect, Line, Barcode, Picture };

    Kind kind = Kind::Text;
    QRect box;                            // all but Line
    QLine line;                           // Line
    QString text;                         // Text: the template with its {placeholders}; may hold \n
    QString fontName;                     // Text: the face as the plug-in names it
    QString fontFamily;                   // Text: the family that stands for it
    int fontSize = 12;                    // Text: pixels
    bool bold = false;                    // Text
    Qt::Alignment align = Qt::AlignLeft;  // Text: left, centre or right; always centred vertically
    bool vertical = false;                // Text: vertical writing, lines from right to left
    bool tcy = false;  // Text, vertical: up to three digits side by side in one cell (縦中横)
    QColor color = Qt::black;
    QColor fill;          // Text, Rect: the box's background; invalid for none
    int lineWidth = 1;    // Rect (0: no frame), Line
    int radius = 0;       // Rect: rounded corners
    bool dashed = false;  // Line: a cut line
    BarcodeSymbol::Symbology symbology = BarcodeSymbol::Symbology::Code128;  // Barcode
    BarcodeOptions barcode;                                                  // Barcode
    QString picturePath;  // Picture: the resolved file, inside the plug-in's folder
    QImage picture;       // Picture: decoded while reading; shared by items naming one file
};

class TicketPlugin final {
public:
    // How a barcode carries the route; the values are PlgInfo's BarcodeRouteMode.
    enum class BarcodeRouteMode { Serial = 1, RouteAndDirection = 2 };

    static constexpr int kMaxPreviewWidth = 600;
    static constexpr int kMaxPreviewHeight = 400;
    // All pictures of a plug-in decoded hold at most this many pixels (64 MB at four bytes
    // each), whatever their number: each file counts once.
    static constexpr qint64 kMaxPicturePixels = 16'000'000;
    // A preview pixel is one dot of the ticket printer: 203 dots per inch unless the plug-in
    // says otherwise, the resolution of most thermal ticket printers.
    static constexpr int kDefaultDpi = 203;

    // nullopt when the file is refused; reason, when given, then says where and why.
    static std::optional<TicketPlugin> load(const QString& path, QString* reason = nullptr);
    // The file's bytes; pictures are looked up in folder.
    static std::optional<TicketPlugin> parse(const QByteArray& bytes, const QString& folder,
                                             QString* reason = nullptr);

    const PlgInfo& info() const { return m_info; }
    QSize previewSize() const { return {m_info.PreviewWidth, m_info.PreviewHeight}; }
    QColor paper() const { return m_paper; }
    // The printer's dots per inch, which gives the ticket its size on paper.
    int dpi() const { return m_dpi; }
    // A one-bit ticket, as a thermal printer prints it: no smoothing, every ink black.
    bool mono() const { return m_mono; }
    const QStringList& companies() const { return m_companies; }
    const QString& comment() const { return m_comment; }
    const std::vector<TicketItem>& items() const { return m_items; }
    // The picture files the layout names, each once.
    QStringList pictureFiles() const;
    BarcodeRouteMode barcodeRouteMode() const { return m_routeMode; }

    // A text item's template with the board's values put in, formats applied
    // (ticketformat.h). {company} is empty for a company index outside the list, {barcode}
    // when there is no barcode content; a placeholder that reading would refuse stays as it is.
    QString fillIn(const QString& text, const TicketFields& fields) const;
    // What each text item of the layout says for these values, in layout order.
    QStringList filledTexts(const TicketFields& fields) const;
    // The digits every barcode of the ticket carries: the route number zero-padded to the
    // digits of RouteMax, in route-and-direction mode the direction flag, then the ticket
    // number (the stop number the fare box reads) zero-padded to the digits of StopRangeTo.
    // Empty when the plug-in prints no barcode, or the route lies outside 1..RouteMax or the
    // ticket number outside StopRangeFrom..StopRangeTo: no barcode is printed then.
    //   RouteMax 999, stops 1..99, route 12, ticket 7: serial "01207"; direction 1 "012107"
    QString barcodeContent(int32_t routeNumber, int16_t ticketNo) const;
    // The content of the widest digits (RouteMax, StopRangeTo); every content has as many
    // digits, so the symbols it makes have the size of every ticket's. Empty without barcodes.
    QString widestBarcodeContent() const;

private:
    class Reader;
    TicketPlugin() = default;

    PlgInfo m_info;
    QColor m_paper = Qt::white;
    int m_dpi = kDefaultDpi;
    bool m_mono = false;
    QStringList m_companies;
    QString m_comment;
    std::vector<TicketItem> m_items;
    BarcodeRouteMode m_routeMode = BarcodeRouteMode::Serial;
    int m_direction = 0;
};
