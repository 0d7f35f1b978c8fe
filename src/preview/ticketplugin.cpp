/*
 * Turns the JSON text of a ticket plug-in into a checked TicketPlugin, then fills in the texts and
 * barcode digits of its tickets. load() reads the file and hands the bytes to parse(), where a
 * Reader takes the sections in a fixed order: boxes and points are measured against the preview
 * size read before them, and a last pass compares the declared abilities with what the layout
 * used. A failed check throws a Refusal, which parse() turns into a reason text and nullopt, so no
 * half-read plug-in gets out. fillIn() splits and judges placeholders with the same helpers as the
 * reading.
 */
#include "preview/ticketplugin.h"

#include "platform/fontfaces.h"
#include "platform/regularfile.h"
#include "preview/ticketformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <cmath>
#include <initializer_list>

namespace {

const QString kFormat = QStringLiteral("fb24-ticket-plugin");
// Both the lowest and the highest version accepted, so raising it refuses the files written for
// the present number unless the check in read() is widened too.
constexpr int kVersion = 1;

// A plug-in is a page of text; anything larger is not one, and reading stops there.
constexpr qint64 kMaxFileBytes = 64 * 1024;
constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
// Compared with width and height separately, from the size the image declares, before the picture
// is decoded.
constexpr int kMaxPictureSide = 2400;
constexpr int kMaxItems = 200;
constexpr int kMaxCompanies = 16;
constexpr int kMaxNameLength = 40;
// Counted on the template as written, braces included; the filled-in text may come out longer.
constexpr int kMaxTextLength = 200;
constexpr int kMaxCommentLength = 4000;
constexpr int kMaxBarcodes = 8;
// With kMaxStop this bounds the barcode's content: 6 digits of route, 1 of direction and 4 of
// ticket number make 11 at most.
constexpr int kMaxRoute = 999999;
// Has to stay within int16_t, since widestBarcodeContent() casts the upper end of the range to the
// type of a ticket number.
constexpr int kMaxStop = 9999;
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 1200;

// The exception that ends a reading. It is thrown by refuse() and caught in parse(), so the
// reading methods need no error returns of their own.
struct Refusal {
    QString reason;
};

// Does not return, which lets callers go on as if the check had passed: after it they dereference
// an optional or use a value without an else branch. An empty "where" stands for the file as a
// whole, and the reason then has no place in front.
[[noreturn]] void refuse(const QString& where, const QString& why) {
    throw Refusal{where.isEmpty() ? why : where + QStringLiteral(": ") + why};
}

// Together with element() this builds the place named in a reason: element("layout", 2) gives
// "layout[2]", member() makes it "layout[2].box", and element() again "layout[2].box[0]". At the
// root "where" is empty and the key stands alone, without a leading dot.
QString member(const QString& where, const QString& key) {
    return where.isEmpty() ? key : where + u'.' + key;
}

QString element(const QString& where, qsizetype index) {
    return where + u'[' + QString::number(index) + u']';
}

// A template split into literal runs and placeholder names; nullopt when a brace is unpaired.
struct TemplatePart {
    bool placeholder = false;
    QString text;
};

// "A{date:md}" gives the literal "A" and the placeholder "date:md". Braces cannot be escaped: a
// lone } in a literal, a { that is never closed and a { inside a name all give nullopt. "{}"
// passes as a placeholder with an empty name, which the callers then fail to find in
// kPlaceholders. An empty text gives an empty list, not nullopt.
std::optional<std::vector<TemplatePart>> splitTemplate(const QString& text) {
    std::vector<TemplatePart> parts;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        const QString literal = text.mid(i, open < 0 ? -1 : open - i);
        if (literal.contains(u'}')) return std::nullopt;
        if (!literal.isEmpty()) parts.push_back({false, literal});
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 0) return std::nullopt;
        const QString name = text.mid(open + 1, close - open - 1);
        if (name.contains(u'{')) return std::nullopt;
        parts.push_back({true, name});
        i = close + 1;
    }
    return parts;
}

// Names are matched exactly, case included. A name added here needs its own branch in fillIn(), or
// it would be accepted while reading and print nothing.
const QStringList kPlaceholders = {QStringLiteral("stop"),    QStringLiteral("date"),
                                   QStringLiteral("time"),    QStringLiteral("route"),
                                   QStringLiteral("ticket"),  QStringLiteral("row"),
                                   QStringLiteral("company"), QStringLiteral("barcode")};

// "date:wareki" → name "date", format "wareki"; no colon, no format.
struct Placeholder {
    QString name;
    QString format;
    // Tells {date:} from {date}: both have an empty format, but the first is refused.
    bool colon = false;
};

// Splits at the first colon, so any further colon stays in the format and is judged there.
Placeholder splitPlaceholder(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) return {text, {}, false};
    return {text.left(colon), text.mid(colon + 1), true};
}

// Why a format does not suit its placeholder; empty when it does.
QString formatFault(const Placeholder& p) {
    // Has to come first, because the checks below see the same empty format whether or not a colon
    // was written, and an empty format is valid for them.
    if (p.colon && p.format.isEmpty()) return QStringLiteral("「:」の後に書式がありません");
    if (p.name == u"date")
        return ticketformat::isDateFormat(p.format)
                   ? QString()
                   : QStringLiteral(
                         "wareki, wareki-kanji, wareki-dots, wareki-short, ymd, md, iso, "
                         "weekday のどれかです");
    if (p.name == u"time")
        return ticketformat::isTimeFormat(p.format)
                   ? QString()
                   : QStringLiteral("hm, hms, hm-kanji のどれかです");
    if (p.name == u"ticket" || p.name == u"route" || p.name == u"row")
        return ticketformat::readNumberFormat(p.format)
                   ? QString()
                   : QStringLiteral("桁数 1～9 と full を , で区切って書きます");
    // The other names print as they are and take no format. An unknown name with no format passes
    // here too, so callers check the name against kPlaceholders themselves.
    return p.format.isEmpty() ? QString() : QStringLiteral("書式は付けられません");
}

// 120 gives 3 and 0 gives 1. A minus sign would be counted as a digit; the ranges read for routes
// and ticket numbers start at 1 and 0, so none occurs.
int digitsOf(int value) { return int(QString::number(value).size()); }

// A picture as a one-bit printer prints it: laid on the paper, then dots of black or none,
// spread by error diffusion so that greys stay grey to the eye.
QImage monoPicture(const QImage& picture, const QColor& paper) {
    // A format without alpha, filled with the paper first, so transparent parts of the picture
    // take the paper's colour instead of turning black.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(paper);
    {
        // The inner scope ends the painter before the image is converted; an image should not be
        // read while a painter is still active on it.
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    QImage dots = flat.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);
    // The conversion leaves a two-colour table. Recolouring its entries changes all dots at once
    // without touching the pixels: the dark entry becomes pure black, the light one the paper, so
    // the picture's ground does not stand out from the ticket.
    for (int i = 0; i < dots.colorCount(); ++i)
        dots.setColor(i, qGray(dots.color(i)) < 128 ? qRgb(0, 0, 0) : paper.rgb());
    return dots;
}

// Tab and carriage return are control characters as well, so they are refused even where a newline
// is allowed.
bool hasControlCharacter(const QString& text, bool newlineAllowed) {
    for (QChar ch : text) {
        if (newlineAllowed && ch == u'\n') continue;
        if (ch.category() == QChar::Other_Control) return true;
    }
    return false;
}

// The JSON reader keeps the last of two equal keys in one object without a word, so a key
// given twice would silently lose its first value. This walks text the JSON reader has already
// taken and names the first key that comes twice, as the reader names places.
class DuplicateKeys {
public:
    explicit DuplicateKeys(QStringView json) : m_json(json) {}

    // Walks the whole text as one value and stops at the first repeat. The position is not reset,
    // so an object serves for one call.
    std::optional<QString> find() {
        value({});
        return m_found;
    }

private:
    void skipSpace() {
        while (m_at < m_json.size() && (m_json[m_at] == u' ' || m_json[m_at] == u'\t' ||
                                        m_json[m_at] == u'\n' || m_json[m_at] == u'\r'))
            ++m_at;
    }

    QChar peek() const { return m_at < m_json.size() ? m_json[m_at] : QChar(); }

    // A string at m_at, its escapes decoded.
    QString string() {
        QString out;
        ++m_at;  // the opening quote
        while (m_at < m_json.size() && m_json[m_at] != u'"') {
            QChar ch = m_json[m_at++];
            if (ch != u'\\' || m_at >= m_json.size()) {
                out += ch;
                continue;
            }
            const QChar escape = m_json[m_at++];
            switch (escape.unicode()) {
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u':
                out += QChar(char16_t(m_json.mid(m_at, 4).toUShort(nullptr, 16)));
                m_at += 4;
                break;
            // Covers the quote, the backslash and the slash, which stand for themselves after a
            // backslash.
            default: out += escape; break;
            }
        }
        ++m_at;  // the closing quote
        return out;
    }

    // Reads one value of any kind at m_at and moves past it, calling itself for members and
    // elements with their place added to "where". Once m_found is set the loops run out without
    // reading on, so the position no longer matters after a find.
    void value(const QString& where) {
        skipSpace();
        const QChar ch = peek();
        if (ch == u'{') {
            ++m_at;
            // One set for each object, so the same key in two different items of the layout is no
            // repeat.
            QSet<QString> keys;
            // Goes on while a key's opening quote follows; the closing brace, or a find deeper
            // down, ends it. An empty object never enters the loop.
            for (skipSpace(); !m_found && peek() == u'"'; skipSpace()) {
                const QString key = string();
                const QString at = member(where, key);
                if (keys.contains(key)) {
                    m_found = at;
                    return;
                }
                keys.insert(key);
                skipSpace();
                ++m_at;  // the colon
                value(at);
                skipSpace();
                if (peek() == u',') ++m_at;
            }
            ++m_at;  // the closing brace
        } else if (ch == u'[') {
            ++m_at;
            // A closing bracket or a find is what ends this loop, so it depends on text the JSON
            // reader has already accepted.
            for (qsizetype i = 0; !m_found; ++i) {
                skipSpace();
                if (peek() == u']') break;
                value(element(where, i));
                skipSpace();
                if (peek() == u',') ++m_at;
            }
            ++m_at;  // the closing bracket
        } else if (ch == u'"') {
            string();
        } else {
            // Numbers, true, false and null need no reading: skipping to the next separator,
            // closing mark or space is enough.
            while (m_at < m_json.size() && !QStringView(u",]} \t\r\n").contains(m_json[m_at]))
                ++m_at;
        }
    }

    QStringView m_json;
    qsizetype m_at = 0;
    std::optional<QString> m_found;
};

}  // namespace

// Reads one plug-in; every check throws a Refusal naming the place in the file.
class TicketPlugin::Reader {
public:
    explicit Reader(const QString& folder) : m_folder(folder) {}

    TicketPlugin read(const QByteArray& bytes);

private:
    void readPreview(const QJsonValue& value);
    void readPrints(const QJsonValue& value);
    void readBarcode(const QJsonValue& value);
    void readCompanies(const QJsonValue& value);
    void readComment(const QJsonValue& value);
    void readLayout(const QJsonValue& value);
    TicketItem readItem(const QJsonObject& object, const QString& where);
    void readText(const QJsonObject& object, const QString& where, TicketItem& item);
    void readBarcodeOptions(const QJsonObject& object, const QString& where, TicketItem& item);
    void checkAgreement();

    // Returns the value as an object after checking that it is there, is an object and has no key
    // outside the list. Some callers want just that check and drop the result.
    QJsonObject object(const QJsonValue& value, const QString& where,
                       std::initializer_list<const char*> keys);
    int integer(const QJsonObject& o, const char* key, const QString& where, int min, int max,
                std::optional<int> fallback = std::nullopt);
    int integerValue(const QJsonValue& value, const QString& where, int min, int max);
    bool boolean(const QJsonObject& o, const char* key, const QString& where, bool fallback);
    QString string(const QJsonValue& value, const QString& where, int maxLength,
                   bool newlineAllowed = false);
    QString string(const QJsonObject& o, const char* key, const QString& where, int maxLength,
                   const QString& fallback, bool newlineAllowed = false);
    QColor color(const QJsonObject& o, const char* key, const QString& where,
                 const QColor& fallback);
    QRect box(const QJsonObject& o, const QString& where);
    QPoint point(const QJsonObject& o, const char* key, const QString& where);
    QString picture(const QString& relative, const QString& where);

    QString m_folder;
    // Filled section by section while later sections already read from it, then moved out at the
    // end of read(); a Reader therefore reads one plug-in.
    TicketPlugin m_plugin;
    // Names without their formats, gathered from all text items, for checkAgreement() to hold
    // against the declared abilities.
    QSet<QString> m_usedPlaceholders;
    QHash<QString, QString> m_placeholderPlaces;  // each placeholder's first text, by name
    int m_barcodeItems = 0;
    QString m_firstBarcodePlace;
    QHash<QString, QImage> m_pictures;  // by resolved path
    // The pixels of all different pictures so far, held against one limit for the whole plug-in.
    qint64 m_picturePixels = 0;
};

// The order of the steps matters: size and encoding before parsing, parsing before the search for
// repeated keys, the preview before the layout, and the agreement check after everything it
// compares.
TicketPlugin TicketPlugin::Reader::read(const QByteArray& bytes) {
    if (bytes.isEmpty()) refuse({}, QStringLiteral("空のファイルです"));
    if (bytes.size() > kMaxFileBytes)
        refuse({}, QStringLiteral("大きすぎます（%1 バイトまで）").arg(kMaxFileBytes));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) refuse({}, QStringLiteral("UTF-8 のテキストではありません"));

    QJsonParseError error;
    // The parser is given the decoded text encoded again, so that its error offset counts into
    // these very bytes and can be turned back into a line and a column below.
    const QByteArray utf8 = text.toUtf8();
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser counts UTF-8 bytes; an author counts characters in an editor's line.
        const QString before = QString::fromUtf8(utf8.left(error.offset));
        const qsizetype lineStart = before.lastIndexOf(u'\n') + 1;
        const QStringView column = QStringView(before).mid(lineStart);
        refuse({}, QStringLiteral("JSON として読めません（%1 行 %2 文字目: %3）")
                       .arg(before.count(u'\n') + 1)
                       .arg(column.toUcs4().size() + 1)
                       .arg(error.errorString()));
    }
    // Asked before the keys are checked, so that some other JSON file is told it is no ticket
    // plug-in rather than that one of its keys is unknown.
    if (!document.isObject() || document.object().value(u"format") != kFormat)
        refuse({}, QStringLiteral("整理券プラグインではありません"));
    // Has to walk the text itself, since the parsed document no longer shows that a key was
    // repeated.
    if (const auto twice = DuplicateKeys(text).find())
        refuse(*twice, QStringLiteral("同じ項目が 2 回書かれています"));

    const QJsonObject root = object(document.object(), {},
                                    {"format", "version", "preview", "dpi", "mono", "paper",
                                     "prints", "barcode", "companies", "comment", "layout"});
    integer(root, "version", {}, kVersion, kVersion);
    // Goes before the layout: box() and point() take their upper bounds from the size stored here.
    readPreview(root.value(u"preview"));
    m_plugin.m_dpi = integer(root, "dpi", {}, kMinDpi, kMaxDpi, kDefaultDpi);
    m_plugin.m_mono = boolean(root, "mono", {}, false);
    m_plugin.m_paper = color(root, "paper", {}, Qt::white);
    readPrints(root.value(u"prints"));
    readBarcode(root.value(u"barcode"));
    readCompanies(root.value(u"companies"));
    readComment(root.value(u"comment"));
    readLayout(root.value(u"layout"));
    checkAgreement();
    // Waits until the paper's colour and all pictures are known, since the dots are laid on that
    // paper.
    if (m_plugin.m_mono) {
        // Once, while reading: a one-bit ticket prints its pictures in dots of ink.
        QHash<QString, QImage> printed;
        for (TicketItem& item : m_plugin.m_items) {
            // Keyed by path, so a picture used by several items is dithered once and the items
            // share the result.
            if (item.kind != TicketItem::Kind::Picture) continue;
            if (!printed.contains(item.picturePath))
                printed.insert(item.picturePath, monoPicture(item.picture, m_plugin.m_paper));
            item.picture = printed.value(item.picturePath);
        }
    }
    return std::move(m_plugin);
}

void TicketPlugin::Reader::readPreview(const QJsonValue& value) {
    const QString where = QStringLiteral("preview");
    const QJsonObject o = object(value, where, {"width", "height"});
    m_plugin.m_info.PreviewWidth = integer(o, "width", where, 1, kMaxPreviewWidth);
    m_plugin.m_info.PreviewHeight = integer(o, "height", where, 1, kMaxPreviewHeight);
}

// Without this section the flags stay as PlgInfo sets them. With it, a key left out counts as
// false, and checkAgreement() then refuses a layout that prints the value all the same.
void TicketPlugin::Reader::readPrints(const QJsonValue& value) {
    if (value.isUndefined()) return;
    const QString where = QStringLiteral("prints");
    const QJsonObject o = object(value, where, {"date", "time", "route", "stop"});
    PlgInfo& info = m_plugin.m_info;
    info.CanPrintDate = boolean(o, "date", where, false) ? 1 : 0;
    info.CanPrintTime = boolean(o, "time", where, false) ? 1 : 0;
    info.CanPrintRoute = boolean(o, "route", where, false) ? 1 : 0;
    info.CanPrintStop = boolean(o, "stop", where, false) ? 1 : 0;
}

// The section being there is itself the declaration that the ticket carries barcodes; without it
// the method returns and CanPrintBarcode is left alone.
void TicketPlugin::Reader::readBarcode(const QJsonValue& value) {
    if (value.isUndefined()) return;
    const QString where = QStringLiteral("barcode");
    const QJsonObject o =
        object(value, where, {"count", "routeMax", "routeMode", "direction", "stopFrom", "stopTo"});
    PlgInfo& info = m_plugin.m_info;
    info.CanPrintBarcode = 1;
    info.BarcodeCount = integer(o, "count", where, 1, kMaxBarcodes);
    info.RouteMax = integer(o, "routeMax", where, 1, kMaxRoute);
    const QString mode = string(o, "routeMode", where, 20, QString());
    if (mode == u"serial")
        m_plugin.m_routeMode = BarcodeRouteMode::Serial;
    else if (mode == u"route-direction")
        m_plugin.m_routeMode = BarcodeRouteMode::RouteAndDirection;
    else
        refuse(member(where, QStringLiteral("routeMode")),
               QStringLiteral("serial か route-direction ではありません"));
    info.BarcodeRouteMode = int32_t(m_plugin.m_routeMode);
    // A serial number says the direction by itself; a flag there would be ignored unseen.
    if (m_plugin.m_routeMode == BarcodeRouteMode::Serial && o.contains(u"direction"))
        refuse(member(where, QStringLiteral("direction")),
               QStringLiteral(
                   "routeMode が serial のときは使えません（route-direction のときだけです）"));
    m_plugin.m_direction = integer(o, "direction", where, 0, 1, 0);
    info.StopRangeFrom = integer(o, "stopFrom", where, 0, kMaxStop);
    // The lower end just read is the minimum for the upper one, so the range holds at least one
    // number: with stopFrom 5, a stopTo of 4 is refused and 5 accepted.
    info.StopRangeTo = integer(o, "stopTo", where, info.StopRangeFrom, kMaxStop);
}

// The order in the file is the order fillIn() indexes by companyIndex. Blank names are refused by
// string(), so a company in the list prints something.
void TicketPlugin::Reader::readCompanies(const QJsonValue& value) {
    if (value.isUndefined()) return;
    const QString where = QStringLiteral("companies");
    if (!value.isArray()) refuse(where, QStringLiteral("配列ではありません"));
    const QJsonArray names = value.toArray();
    if (names.size() > kMaxCompanies)
        refuse(where, QStringLiteral("社名は %1 件までです").arg(kMaxCompanies));
    for (qsizetype i = 0; i < names.size(); ++i)
        m_plugin.m_companies << string(names[i], element(where, i), kMaxNameLength);
    m_plugin.m_info.CorpCount = int32_t(m_plugin.m_companies.size());
}

// Does not go through string() for its text, because a comment may be empty or have blank lines.
// The length limit applies to the joined text, with the newlines between the lines counted.
void TicketPlugin::Reader::readComment(const QJsonValue& value) {
    if (value.isUndefined()) return;
    const QString where = QStringLiteral("comment");
    QStringList lines;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!array[i].isString())
                refuse(element(where, i), QStringLiteral("文字列ではありません"));
            lines << array[i].toString();
        }
    } else if (value.isString()) {
        lines << value.toString();
    } else {
        refuse(where, QStringLiteral("文字列か文字列の配列ではありません"));
    }
    QString comment = lines.join(u'\n');
    if (comment.size() > kMaxCommentLength)
        refuse(where, QStringLiteral("長すぎます（%1 文字まで）").arg(kMaxCommentLength));
    if (hasControlCharacter(comment, true)) refuse(where, QStringLiteral("制御文字を含みます"));
    m_plugin.m_comment = std::move(comment);
}

// Items are kept in the order of the file, which is also the order of drawing, so a later item
// lies over an earlier one.
void TicketPlugin::Reader::readLayout(const QJsonValue& value) {
    const QString where = QStringLiteral("layout");
    if (value.isUndefined()) refuse(where, QStringLiteral("必須の項目がありません"));
    if (!value.isArray()) refuse(where, QStringLiteral("配列ではありません"));
    const QJsonArray items = value.toArray();
    if (items.isEmpty()) refuse(where, QStringLiteral("何も描きません"));
    if (items.size() > kMaxItems) refuse(where, QStringLiteral("%1 個までです").arg(kMaxItems));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString at = element(where, i);
        if (!items[i].isObject()) refuse(at, QStringLiteral("オブジェクトではありません"));
        m_plugin.m_items.push_back(readItem(items[i].toObject(), at));
    }
}

// The type is read first because the set of allowed keys depends on it; a key that belongs to
// another type is refused instead of being silently ignored.
TicketItem TicketPlugin::Reader::readItem(const QJsonObject& o, const QString& where) {
    TicketItem item;
    const QString type = string(o, "type", where, 20, QString());
    if (type == u"text") {
        object(o, where,
               {"type", "box", "text", "font", "size", "bold", "align", "vertical", "tcy", "color",
                "fill"});
        item.kind = TicketItem::Kind::Text;
        item.box = box(o, where);
        readText(o, where, item);
    } else if (type == u"rect") {
        object(o, where, {"type", "box", "line", "radius", "color", "fill"});
        item.kind = TicketItem::Kind::Rect;
        item.box = box(o, where);
        item.lineWidth = integer(o, "line", where, 0, 20, 1);
        item.radius = integer(o, "radius", where, 0, 100, 0);
        item.color = color(o, "color", where, Qt::black);
        // An invalid colour stands for no fill; the painter tests isValid() before it fills.
        item.fill = color(o, "fill", where, QColor());
    } else if (type == u"line") {
        object(o, where, {"type", "from", "to", "width", "dash", "color"});
        item.kind = TicketItem::Kind::Line;
        item.line = QLine(point(o, "from", where), point(o, "to", where));
        item.lineWidth = integer(o, "width", where, 1, 20, 1);
        item.dashed = boolean(o, "dash", where, false);
        item.color = color(o, "color", where, Qt::black);
    } else if (type == u"barcode") {
        object(o, where, {"type", "box", "symbology", "check", "start", "stop", "color"});
        item.kind = TicketItem::Kind::Barcode;
        item.box = box(o, where);
        const QString name = string(o, "symbology", where, 20, QString());
        const auto symbology = BarcodeSymbol::symbologyForName(name);
        if (!symbology)
            refuse(member(where, QStringLiteral("symbology")),
                   QStringLiteral("対応していないバーコードの種類です"));
        item.symbology = *symbology;
        readBarcodeOptions(o, where, item);
        item.color = color(o, "color", where, Qt::black);
        // The first place is kept so that checkAgreement() can point at it when the plug-in has no
        // barcode section.
        if (m_barcodeItems++ == 0) m_firstBarcodePlace = where;
    } else if (type == u"picture") {
        object(o, where, {"type", "box", "file"});
        item.kind = TicketItem::Kind::Picture;
        item.box = box(o, where);
        // picture() gives back the resolved path, not the name as written. The same path is the
        // key in m_pictures, so the lookup below finds the image just stored.
        item.picturePath = picture(string(o, "file", where, 200, QString()),
                                   member(where, QStringLiteral("file")));
        item.picture = m_pictures.value(item.picturePath);
    } else {
        refuse(member(where, QStringLiteral("type")),
               QStringLiteral("text, rect, line, barcode, picture のどれでもありません"));
    }
    return item;
}

// Needs item.symbology to be set already, since it decides which options may be given.
void TicketPlugin::Reader::readBarcodeOptions(const QJsonObject& o, const QString& where,
                                              TicketItem& item) {
    const bool itf = item.symbology == BarcodeSymbol::Symbology::Itf;
    const bool nw7 = item.symbology == BarcodeSymbol::Symbology::Nw7;
    // Tests that the key is there, not its value, so even "check": false is refused for the other
    // symbologies.
    if (o.contains(u"check") && !itf && !nw7)
        refuse(member(where, QStringLiteral("check")),
               QStringLiteral("チェックディジットを選べるのは itf と nw7 だけです"));
    item.barcode.checkDigit = boolean(o, "check", where, false);
    for (const char* key : {"start", "stop"}) {
        if (!o.contains(QLatin1String(key))) continue;
        const QString at = member(where, QLatin1String(key));
        if (!nw7) refuse(at, QStringLiteral("nw7 のときだけ使えます"));
        // The limit of one character refuses longer texts; the test below narrows it to capital A
        // to D, after which the cast to char loses nothing. A key left out keeps the default in
        // item.barcode.
        const QString letter = string(o, key, where, 1, QString());
        if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'D')
            refuse(at, QStringLiteral("A, B, C, D のどれでもありません"));
        (QLatin1String(key) == u"start" ? item.barcode.start : item.barcode.stop) =
            char(letter[0].unicode());
    }
}

// Checks the template while reading, with the same helpers fillIn() uses when printing, and notes
// which placeholders the layout uses. Newlines are allowed in the text, as the painter splits it
// into lines there.
void TicketPlugin::Reader::readText(const QJsonObject& o, const QString& where, TicketItem& item) {
    item.text = string(o, "text", where, kMaxTextLength, QString(), true);
    const auto parts = splitTemplate(item.text);
    if (!parts)
        refuse(member(where, QStringLiteral("text")), QStringLiteral("{ } が対になっていません"));
    for (const TemplatePart& part : *parts) {
        if (!part.placeholder) continue;
        const Placeholder p = splitPlaceholder(part.text);
        if (!kPlaceholders.contains(p.name))
            refuse(member(where, QStringLiteral("text")),
                   QStringLiteral("{%1} という差し込みはありません").arg(part.text));
        if (const QString fault = formatFault(p); !fault.isEmpty())
            refuse(member(where, QStringLiteral("text")),
                   QStringLiteral("{%1} という書式はありません（%2）").arg(part.text, fault));
        m_usedPlaceholders.insert(p.name);
        // Keeps the first item that uses the name, so a reason found later names the earliest
        // place in the layout.
        if (!m_placeholderPlaces.contains(p.name))
            m_placeholderPlaces.insert(p.name, member(where, QStringLiteral("text")));
    }
    item.fontName = string(o, "font", where, 64, fontfaces::kGothic);
    item.fontFamily = fontfaces::familyFor(item.fontName);
    item.fontSize = integer(o, "size", where, 4, 200, 12);
    item.bold = boolean(o, "bold", where, false);
    item.vertical = boolean(o, "vertical", where, false);
    item.tcy = boolean(o, "tcy", where, false);
    // The painter uses the flag in vertical texts alone, so on a horizontal item it would do
    // nothing; refusing it tells the author.
    if (item.tcy && !item.vertical)
        refuse(member(where, QStringLiteral("tcy")),
               QStringLiteral("縦書き（\"vertical\": true）の項目にだけ使えます"));
    const QString align = string(o, "align", where, 10, QStringLiteral("left"));
    if (align == u"left")
        item.align = Qt::AlignLeft;
    else if (align == u"center")
        item.align = Qt::AlignHCenter;
    else if (align == u"right")
        item.align = Qt::AlignRight;
    else
        refuse(member(where, QStringLiteral("align")),
               QStringLiteral("left, center, right のどれでもありません"));
    item.color = color(o, "color", where, Qt::black);
    item.fill = color(o, "fill", where, QColor());
}

// The properties the panel lists must be what the ticket shows, so each capability and the
// layout have to agree both ways.
void TicketPlugin::Reader::checkAgreement() {
    const PlgInfo& info = m_plugin.m_info;
    const struct {
        const char* key;
        const char* placeholder;
        bool declared;
    } prints[] = {
        {"prints.date", "date", info.CanPrintDate == 1},
        {"prints.time", "time", info.CanPrintTime == 1},
        {"prints.route", "route", info.CanPrintRoute == 1},
        {"prints.stop", "stop", info.CanPrintStop == 1},
    };
    // Checks both directions: a flag set to true needs its placeholder somewhere in the layout,
    // and a placeholder needs its flag. {ticket}, {row} and {company} have no flag in this table.
    for (const auto& p : prints) {
        const bool used = m_usedPlaceholders.contains(QLatin1String(p.placeholder));
        if (p.declared && !used)
            refuse(QLatin1String(p.key),
                   QStringLiteral("true なのにレイアウトに {%1} がありません").arg(p.placeholder));
        if (!p.declared && used)
            refuse(QLatin1String(p.key),
                   QStringLiteral("{%1} を印字するのに true ではありません").arg(p.placeholder));
    }
    if (m_usedPlaceholders.contains(QStringLiteral("company")) && m_plugin.m_companies.isEmpty())
        refuse(m_placeholderPlaces.value(QStringLiteral("company")),
               QStringLiteral("{company} がありますが、companies に社名がありません"));

    if (info.CanPrintBarcode == 0) {
        if (m_barcodeItems > 0)
            refuse(m_firstBarcodePlace,
                   QStringLiteral("バーコードがありますが、barcode の指定がありません"));
        if (m_usedPlaceholders.contains(QStringLiteral("barcode")))
            refuse(m_placeholderPlaces.value(QStringLiteral("barcode")),
                   QStringLiteral("{barcode} がありますが、barcode の指定がありません"));
        return;
    }
    // The count is declared separately from the layout, so it is compared with the barcode items
    // actually read; declaring a barcode section and drawing none is refused here too, as count is
    // at least 1.
    if (info.BarcodeCount != m_barcodeItems)
        refuse(QStringLiteral("barcode.count"),
               QStringLiteral("レイアウトのバーコードの数（%1）と違います").arg(m_barcodeItems));

    // The content has a fixed number of digits, so the widest one tells whether every
    // ticket's barcode fits its box.
    const QByteArray widest = m_plugin.widestBarcodeContent().toLatin1();
    for (size_t i = 0; i < m_plugin.m_items.size(); ++i) {
        const TicketItem& item = m_plugin.m_items[i];
        if (item.kind != TicketItem::Kind::Barcode) continue;
        // Interleaved 2 of 5 pairs its digits; an odd count would need a digit the ticket does
        // not carry.
        const qsizetype digits = widest.size() + (item.barcode.checkDigit ? 1 : 0);
        // With routeMax 120 and stopTo 45 in serial mode the content has 3 + 2 = 5 digits, which
        // is refused; a check digit makes it 6, and so does the direction digit of the other route
        // mode. Both together give 7 and are refused again.
        if (item.symbology == BarcodeSymbol::Symbology::Itf && digits % 2 != 0)
            refuse(element(QStringLiteral("layout"), qsizetype(i)),
                   item.barcode.checkDigit
                       ? QStringLiteral("itf は偶数桁しか符号化できません（番号 %1 桁と"
                                        "チェックディジット 1 桁で %2 桁です）")
                             .arg(widest.size())
                             .arg(digits)
                       : QStringLiteral("itf は偶数桁しか符号化できません（番号は %1 桁です）")
                             .arg(widest.size()));
        // Built from the widest content with the item's own options, so a check digit or chosen
        // start and stop letters are part of what is measured against the box.
        const BarcodeSymbol symbol(item.symbology, widest, item.barcode);
        if (!symbol.isValid())
            refuse(element(QStringLiteral("layout"), qsizetype(i)),
                   QStringLiteral("この種類では番号を符号化できません"));
        if (!symbol.fitsIn(item.box.size()))
            refuse(element(QStringLiteral("layout"), qsizetype(i)) + QStringLiteral(".box"),
                   QStringLiteral("バーコード（%1 × %2 モジュール）が収まりません")
                       .arg(symbol.moduleWidth())
                       .arg(symbol.isTwoDimensional() ? symbol.moduleHeight() : 1));
    }
}

QJsonObject TicketPlugin::Reader::object(const QJsonValue& value, const QString& where,
                                         std::initializer_list<const char*> keys) {
    // An undefined value means the key was missing, which gets its own reason; a null in the file
    // is a value and falls to the next check.
    if (value.isUndefined()) refuse(where, QStringLiteral("必須の項目がありません"));
    if (!value.isObject()) refuse(where, QStringLiteral("オブジェクトではありません"));
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* key : keys) known = known || it.key() == QLatin1String(key);
        if (!known) refuse(member(where, it.key()), QStringLiteral("未知の項目です"));
    }
    return o;
}

// Takes JSON numbers that are whole: 3 and 3.0 pass, 3.5 and "3" do not. The range is checked
// while the number is still a double, so the cast to int cannot overflow. Equal bounds, as for the
// version, get the reason that names the one value allowed.
int TicketPlugin::Reader::integerValue(const QJsonValue& value, const QString& where, int min,
                                       int max) {
    const double d = value.toDouble(std::nan(""));
    if (!value.isDouble() || !std::isfinite(d) || d != std::trunc(d) || d < min || d > max)
        refuse(where,
               min == max
                   ? QStringLiteral("%1 だけです").arg(min)
                   : QStringLiteral("%1 から %2 までの整数ではありません").arg(min).arg(max));
    return int(d);
}

// Without a fallback the key is required. The fallback is returned as it is, without the range
// check, so callers have to pass one that lies within their bounds.
int TicketPlugin::Reader::integer(const QJsonObject& o, const char* key, const QString& where,
                                  int min, int max, std::optional<int> fallback) {
    const QJsonValue value = o.value(QLatin1String(key));
    const QString at = member(where, QLatin1String(key));
    if (value.isUndefined()) {
        if (!fallback) refuse(at, QStringLiteral("必須の項目がありません"));
        return *fallback;
    }
    return integerValue(value, at, min, max);
}

// Just a missing key gives the fallback; null, 0 or "true" are refused rather than converted.
bool TicketPlugin::Reader::boolean(const QJsonObject& o, const char* key, const QString& where,
                                   bool fallback) {
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined()) return fallback;
    if (!value.isBool())
        refuse(member(where, QLatin1String(key)), QStringLiteral("true か false ではありません"));
    return value.toBool();
}

QString TicketPlugin::Reader::string(const QJsonValue& value, const QString& where, int maxLength,
                                     bool newlineAllowed) {
    if (!value.isString()) refuse(where, QStringLiteral("文字列ではありません"));
    const QString text = value.toString();
    // Trimming is for the test alone: a text of spaces is refused, but spaces around other
    // characters are kept and returned.
    if (text.trimmed().isEmpty()) refuse(where, QStringLiteral("空です"));
    if (text.size() > maxLength)
        refuse(where, QStringLiteral("長すぎます（%1 文字まで）").arg(maxLength));
    if (hasControlCharacter(text, newlineAllowed))
        refuse(where, QStringLiteral("制御文字を含みます"));
    return text;
}

// An empty fallback makes the key required.
QString TicketPlugin::Reader::string(const QJsonObject& o, const char* key, const QString& where,
                                     int maxLength, const QString& fallback, bool newlineAllowed) {
    const QJsonValue value = o.value(QLatin1String(key));
    const QString at = member(where, QLatin1String(key));
    if (value.isUndefined()) {
        if (fallback.isEmpty()) refuse(at, QStringLiteral("必須の項目がありません"));
        return fallback;
    }
    return string(value, at, maxLength, newlineAllowed);
}

QColor TicketPlugin::Reader::color(const QJsonObject& o, const char* key, const QString& where,
                                   const QColor& fallback) {
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined()) return fallback;
    const QString text = value.toString();
    // QColor would also take names such as "red" and shorter hex forms; the pattern keeps the file
    // to six digits. It is static so that it is built once.
    static const QRegularExpression kHex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!value.isString() || !kHex.match(text).hasMatch())
        refuse(member(where, QLatin1String(key)), QStringLiteral("#RRGGBB の形の色ではありません"));
    return QColor(text);
}

// Needs the preview size, so readPreview() has to come before. The left and top edges may go up to
// the last pixel, and width and height are at least 1, so a box is never empty.
QRect TicketPlugin::Reader::box(const QJsonObject& o, const QString& where) {
    const QString at = member(where, QStringLiteral("box"));
    const QJsonValue value = o.value(u"box");
    if (value.isUndefined()) refuse(at, QStringLiteral("必須の項目がありません"));
    // toArray() gives an empty array for any other kind of value, so the next line can test kind
    // and length together.
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 4)
        refuse(at, QStringLiteral("[x, y, 幅, 高さ] の形ではありません"));
    const int w = m_plugin.m_info.PreviewWidth, h = m_plugin.m_info.PreviewHeight;
    const int x = integerValue(a[0], element(at, 0), 0, w - 1);
    const int y = integerValue(a[1], element(at, 1), 0, h - 1);
    const int width = integerValue(a[2], element(at, 2), 1, w);
    const int height = integerValue(a[3], element(at, 3), 1, h);
    // On a preview 300 wide, x 200 with width 100 ends exactly at the edge and passes; x 201 with
    // the same width is refused.
    if (x + width > w || y + height > h)
        refuse(at, QStringLiteral("プレビュー（%1 × %2）からはみ出しています").arg(w).arg(h));
    return QRect(x, y, width, height);
}

// Unlike a box's corner, an end point may lie on the far edge itself: on a preview 300 wide, x
// goes from 0 to 300.
QPoint TicketPlugin::Reader::point(const QJsonObject& o, const char* key, const QString& where) {
    const QString at = member(where, QLatin1String(key));
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined()) refuse(at, QStringLiteral("必須の項目がありません"));
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 2) refuse(at, QStringLiteral("[x, y] の形ではありません"));
    return QPoint(integerValue(a[0], element(at, 0), 0, m_plugin.m_info.PreviewWidth),
                  integerValue(a[1], element(at, 1), 0, m_plugin.m_info.PreviewHeight));
}

// A picture is named relative to the plug-in's folder and must be a file inside it, also
// after links are followed: a plug-in passed around must not reach for other files.
QString TicketPlugin::Reader::picture(const QString& relative, const QString& where) {
    if (relative.contains(u'\\')) refuse(where, QStringLiteral("区切りには / を使ってください"));
    // The colon test also catches a drive letter on platforms where Qt does not take such a path
    // as absolute.
    if (QDir::isAbsolutePath(relative) || relative.startsWith(u'/') ||
        (relative.size() > 1 && relative[1] == u':'))
        refuse(where, QStringLiteral("絶対パスは使えません"));
    if (relative.split(u'/').contains(QStringLiteral("..")))
        refuse(where, QStringLiteral("「..」は使えません"));

    QString folder = QFileInfo(m_folder).canonicalFilePath();
    if (folder.isEmpty()) refuse(where, QStringLiteral("プラグインのフォルダーがありません"));
    // The closing slash matters for the prefix test below: without it a file in /a/plugins would
    // seem to lie inside /a/plug. A root folder already ends in one.
    if (!folder.endsWith(u'/')) folder += u'/';
    const QFileInfo named(folder + relative);
    if (!named.exists()) refuse(where, QStringLiteral("ファイルがありません"));
    const QString resolved = named.canonicalFilePath();
    // Both sides are canonical paths, so a link inside the folder that leads outside shows its
    // real target and is refused, though its name passed the checks above.
    if (!resolved.startsWith(folder))
        refuse(where, QStringLiteral("プラグインのフォルダーの外を指しています"));
    const QFileInfo file(resolved);
    if (checkFile(resolved) != FileCheck::Regular)
        refuse(where, QStringLiteral("ファイルではありません"));
    if (file.size() > kMaxPictureBytes) refuse(where, QStringLiteral("ファイルが大きすぎます"));

    // The format is recognised from the content, so a wrong file extension neither lets in another
    // format nor keeps out one that is allowed.
    QImageReader reader(resolved);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty()) refuse(where, QStringLiteral("画像として読めません"));
    // The picture formats of the board itself; other decoders Qt may carry stay out of reach.
    if (!QByteArrayList{"png", "bmp", "gif", "jpeg"}.contains(reader.format()))
        refuse(where, QStringLiteral("PNG, BMP, GIF, JPEG のどれでもありません"));
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        refuse(where,
               QStringLiteral("画像が大きすぎます（%1 ピクセル四方まで）").arg(kMaxPictureSide));
    // A picture already read is not counted or decoded again, so using one file in several items
    // costs its pixels once.
    if (m_pictures.contains(resolved)) return resolved;
    // Counted from the declared sizes before anything is decoded, so a plug-in of many large
    // pictures is refused without its memory ever being taken.
    m_picturePixels += qint64(size.width()) * size.height();
    if (m_picturePixels > kMaxPicturePixels)
        refuse(
            where,
            QStringLiteral("画像の画素数が合計で %1 万を超えます").arg(kMaxPicturePixels / 10000));
    const QImage image = reader.read();
    // The limits were checked against the declared size, so an image that decodes to a different
    // one is refused.
    if (image.isNull() || image.size() != size)
        refuse(where, QStringLiteral("画像として読めません"));
    m_pictures.insert(resolved, image);
    return resolved;
}

// Gives each call a Reader of its own. The reason is written on a refusal alone and may be null;
// on success it is left as it was.
std::optional<TicketPlugin> TicketPlugin::parse(const QByteArray& bytes, const QString& folder,
                                                QString* reason) {
    try {
        return Reader(folder).read(bytes);
    } catch (const Refusal& refusal) {
        if (reason) *reason = refusal.reason;
        return std::nullopt;
    }
}

// Pictures are looked up from the folder of the plug-in file itself, made absolute here, and not
// from the folder the program runs in.
std::optional<TicketPlugin> TicketPlugin::load(const QString& path, QString* reason) {
    const auto fail = [reason](const QString& why) -> std::optional<TicketPlugin> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (path.isEmpty()) return fail(QStringLiteral("パスが空です"));
    const QFileInfo info(path);
    if (checkFile(path) != FileCheck::Regular) return fail(QStringLiteral("ファイルがありません"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("ファイルを読めません"));
    // One byte more than allowed, so that a larger file is told apart from one at the limit.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    return parse(bytes, info.absolutePath(), reason);
}

QString TicketPlugin::fillIn(const QString& text, const TicketFields& fields) const {
    // For a text taken from the layout this succeeds, since readText() refused unpaired braces;
    // any other text with such braces comes back unchanged.
    const auto parts = splitTemplate(text);
    if (!parts) return text;
    QString out;
    for (const TemplatePart& part : *parts) {
        if (!part.placeholder) {
            out += part.text;
            continue;
        }
        const Placeholder p = splitPlaceholder(part.text);
        // An unknown name or format is put back with its braces, so the fault stays visible in the
        // printed text instead of leaving a gap.
        if (!kPlaceholders.contains(p.name) || !formatFault(p).isEmpty()) {
            out += u'{' + part.text + u'}';
            continue;
        }
        // Read for all placeholders, although three of them use it. For a date or time format that
        // is no number format, value_or() supplies plain decimal, which those branches do not look
        // at.
        const ticketformat::NumberFormat digits =
            ticketformat::readNumberFormat(p.format).value_or(ticketformat::NumberFormat{});
        if (p.name == u"stop") {
            out += fields.stopName;
        } else if (p.name == u"date") {
            out += ticketformat::date(fields.dateText, p.format);
        } else if (p.name == u"time") {
            out += ticketformat::time(fields.timeText, p.format);
        } else if (p.name == u"route") {
            out += ticketformat::number(fields.routeNumber, digits);
        } else if (p.name == u"ticket") {
            out += ticketformat::number(fields.ticketNo, digits);
        } else if (p.name == u"row") {
            out += ticketformat::number(fields.rowNumber, digits);
        } else if (p.name == u"company") {
            // An index outside the list, such as a negative one, prints nothing.
            if (fields.companyIndex >= 0 && fields.companyIndex < m_companies.size())
                out += m_companies[fields.companyIndex];
        } else if (p.name == u"barcode") {
            out += barcodeContent(fields.routeNumber, fields.ticketNo);
        }
    }
    return out;
}

// Gives the digits a barcode carries, or an empty string when the plug-in has no barcode or a
// number lies outside its range. drawBarcode() and {barcode} then both leave their place blank, so
// a number out of range never becomes a code of another length.
QString TicketPlugin::barcodeContent(int32_t routeNumber, int16_t ticketNo) const {
    if (m_info.CanPrintBarcode != 1) return {};
    if (routeNumber < 1 || routeNumber > m_info.RouteMax) return {};
    if (ticketNo < m_info.StopRangeFrom || ticketNo > m_info.StopRangeTo) return {};
    // Each number is padded to the width of its own maximum, which keeps the length the same for
    // all tickets. With routeMax 120, stopTo 45 and direction 1, route 7 and ticket 3 give "007" +
    // "1" + "03" = "007103"; in serial mode "00703".
    QString content =
        QStringLiteral("%1").arg(routeNumber, digitsOf(m_info.RouteMax), 10, QChar(u'0'));
    if (m_routeMode == BarcodeRouteMode::RouteAndDirection) content += QString::number(m_direction);
    content += QStringLiteral("%1").arg(ticketNo, digitsOf(m_info.StopRangeTo), 10, QChar(u'0'));
    return content;
}

// Both maxima lie inside their own ranges, so with a barcode declared the result is not empty. The
// layout check relies on that when it measures a symbol for all tickets.
QString TicketPlugin::widestBarcodeContent() const {
    return barcodeContent(m_info.RouteMax, int16_t(m_info.StopRangeTo));
}

// Resolved paths, each once, in the order the layout first uses them.
QStringList TicketPlugin::pictureFiles() const {
    QStringList files;
    for (const TicketItem& item : m_items)
        if (item.kind == TicketItem::Kind::Picture && !files.contains(item.picturePath))
            files << item.picturePath;
    return files;
}

// One entry for each text item in layout order, with an empty string where a placeholder had
// nothing to print.
QStringList TicketPlugin::filledTexts(const TicketFields& fields) const {
    QStringList texts;
    for (const TicketItem& item : m_items)
        if (item.kind == TicketItem::Kind::Text) texts << fillIn(item.text, fields);
    return texts;
}
