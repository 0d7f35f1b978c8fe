/*
 * Checks how plug-in files are read: which are refused and with what reason, what a good file puts
 * into the PlgInfo record, how board values fill texts and barcode digits, which pictures a
 * plug-in may name, and that the shipped samples load without warnings. Faulty files go through
 * TicketPlugin::load and also through the ZR4_ calls, which must leave their arguments as they
 * were. Tests that need no file hand JSON straight to TicketPlugin::parse. File tests write into a
 * temporary folder of their own, so they share nothing and may run in any order.
 */
#include "preview/ticketplugin.h"
#include "preview/ticketwarnings.h"

#include "preview/pluginfixtures.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every field set to a value no file gives, so a call that touches the record shows.
PlgInfo sentinelInfo() {
    PlgInfo info;
    // Walks the record as an array, which relies on Reserved being the first of fourteen int32_t
    // fields lying side by side. They receive -7000 down to -7013, each a different value, so two
    // fields exchanged would show as well. The count has to follow the record if a field is added.
    int32_t* fields = &info.Reserved;
    for (int i = 0; i < 14; ++i) fields[i] = -7000 - i;
    return info;
}

// Compares the raw bytes, so a change to any field counts, Reserved included, without naming the
// fields here.
bool sameInfo(const PlgInfo& a, const PlgInfo& b) {
    return std::memcmp(&a, &b, sizeof(PlgInfo)) == 0;
}

// A real PNG made in memory. Its first byte is 0x89, which cannot begin a UTF-8 character, so the
// same bytes serve both as a good picture and as a plug-in file refused for its encoding.
QByteArray pngBytes() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes into bytes itself and has to be open for writing before the image is saved
    // to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One faulty file, held as bytes and not as text, because some cases are deliberately not valid
// UTF-8.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
    const char16_t* reasonStart;  // where the reader says the fault is
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// A refused file changes nothing: not the record, not the comment box, not the company list,
// and it draws nothing.
TEST_P(Refused, ByEveryCallAndNothingChanges) {
    // Every case has a fresh folder, which is deleted with its contents when the test ends.
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), QStringLiteral("bad.4SP"), GetParam().bytes);

    // The reason is matched only at its start, normally the path of the faulty value, so the
    // wording after it may change without breaking the table. Items and array elements are counted
    // from 0 in that path.
    QString reason;
    EXPECT_FALSE(TicketPlugin::load(path, &reason).has_value());
    EXPECT_TRUE(reason.startsWith(QString::fromUtf16(GetParam().reasonStart)))
        << reason.toStdString();

    // A reader that filled the record while still checking would leave some sentinel overwritten.
    // The return value 0 and the untouched record are checked separately, since either could hold
    // without the other.
    PlgInfo info = sentinelInfo();
    EXPECT_EQ(ZR4_GetPlgInfo(path, info), 0);
    EXPECT_TRUE(sameInfo(info, sentinelInfo()));

    // The box starts with text in it: a call that cleared it before noticing the fault would pass
    // if it had been empty.
    QPlainTextEdit comment(QStringLiteral("前の特記事項"));
    ZR4_SetPlgComment(path, &comment);
    EXPECT_EQ(comment.toPlainText(), QStringLiteral("前の特記事項"));

    // One name is already in the list, so both an added company and an emptied list would change
    // the count.
    QComboBox companies;
    companies.addItem(QStringLiteral("前の社名"));
    ZR4_SetCorpAddList(path, &companies);
    EXPECT_EQ(companies.count(), 1);

    // The ground is mid grey, so white paper painted before the fault was found would show just as
    // dark ink would.
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    // The copy shares its pixels with image until something is painted; Qt then gives image its
    // own, and the copy keeps the old state.
    const QImage before = image;
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the two are compared.
        QPainter painter(&image);
        ZR4_DrawSeiriken(path, painter, QStringLiteral("中央駅"), QStringLiteral("04-01-2025"),
                         QStringLiteral("08:15:00"), 12, 7, 3, 0);
    }
    EXPECT_EQ(image, before);
}

// Starting material for the truncated case. The halfway cut has to fall between two characters: a
// split kanji would be invalid UTF-8, while that case expects the fault to be reported as JSON.
const QByteArray kValid = pluginJson(R"("comment":"特記事項なし")");

INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    ::testing::Values(
        RefusedCase{"empty", QByteArray(), u"空のファイル"},
        RefusedCase{"truncated", kValid.left(kValid.size() / 2), u"JSON"},
        RefusedCase{"shift_jis_text", pluginJson("\"comment\":\"\x82\xA0\""), u"UTF-8"},
        RefusedCase{"overlong_utf8", pluginJson("\"comment\":\"\xC0\xAF\""), u"UTF-8"},
        RefusedCase{"ini_file", "[Plugin]\r\nWidth=200\r\nHeight=100\r\n", u"JSON"},
        RefusedCase{"png_file", pngBytes(), u"UTF-8"},
        RefusedCase{"other_json", R"({"format":"fare-table","version":1})",
                    u"整理券プラグインではありません"},
        RefusedCase{"json_array", "[1,2,3]", u"整理券プラグインではありません"},
        // The one value allowed is named as such, not as a range from 1 to 1.
        RefusedCase{"later_version", pluginJson().replace("\"version\":1", "\"version\":2"),
                    u"version: 1 だけです"},
        RefusedCase{"too_large",
                    pluginJson(("\"comment\":\"" + QByteArray(70000, 'a') + "\"").constData()),
                    u"大きすぎます"},
        RefusedCase{
            "no_layout",
            R"({"format":"fb24-ticket-plugin","version":1,"preview":{"width":10,"height":10}})",
            u"layout"},
        RefusedCase{"empty_layout", pluginJson("", "[]"), u"layout"},
        RefusedCase{"unknown_key", pluginJson(R"("script":"rm -rf ~")"), u"script"},
        RefusedCase{"negative_width", pluginJson("", "[]", R"({"width":-100,"height":50})"),
                    u"preview.width"},
        RefusedCase{"zero_height", pluginJson("", "[]", R"({"width":100,"height":0})"),
                    u"preview.height"},
        RefusedCase{"too_wide", pluginJson("", "[]", R"({"width":601,"height":50})"),
                    u"preview.width"},
        RefusedCase{"too_high", pluginJson("", "[]", R"({"width":100,"height":401})"),
                    u"preview.height"},
        RefusedCase{"huge_width", pluginJson("", "[]", R"({"width":1e12,"height":50})"),
                    u"preview.width"},
        RefusedCase{"fractional_width", pluginJson("", "[]", R"({"width":99.5,"height":50})"),
                    u"preview.width"},
        RefusedCase{"width_as_text", pluginJson("", "[]", R"({"width":"100","height":50})"),
                    u"preview.width"},
        RefusedCase{"box_negative",
                    pluginJson("", R"([{"type":"text","box":[-5,0,50,50],"text":"{ticket}"}])"),
                    u"layout[0].box[0]"},
        RefusedCase{"box_outside",
                    pluginJson("", R"([{"type":"text","box":[60,0,50,50],"text":"{ticket}"}])"),
                    u"layout[0].box"},
        RefusedCase{"box_empty", pluginJson("", R"([{"type":"rect","box":[0,0,0,50]}])"),
                    u"layout[0].box[2]"},
        RefusedCase{
            "font_huge",
            pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}","size":5000}])"),
            u"layout[0].size"},
        RefusedCase{"line_outside",
                    pluginJson("", R"([{"type":"line","from":[0,0],"to":[0,999]}])"),
                    u"layout[0].to[1]"},
        RefusedCase{"unknown_item", pluginJson("", R"([{"type":"program","box":[0,0,1,1]}])"),
                    u"layout[0].type"},
        RefusedCase{"unknown_placeholder",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{fare}"}])"),
                    u"layout[0].text"},
        RefusedCase{"unpaired_brace",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket"}])"),
                    u"layout[0].text"},
        RefusedCase{"stray_closing_brace",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}番}"}])"),
                    u"layout[0].text"},
        RefusedCase{"nested_braces",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{{ticket}}"}])"),
                    u"layout[0].text"},
        RefusedCase{"bad_colour",
                    pluginJson("", R"([{"type":"rect","box":[0,0,10,10],"color":"red"}])"),
                    u"layout[0].color"},
        RefusedCase{"date_not_declared",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{date}"}])"),
                    u"prints.date"},
        RefusedCase{"stop_declared_not_printed", pluginJson(R"("prints":{"stop":true})"),
                    u"prints.stop"},
        RefusedCase{"company_without_companies",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{company}"}])"),
                    u"layout[0].text: {company} がありますが、companies に社名がありません"},
        RefusedCase{"barcode_text_without_barcode",
                    pluginJson("", R"([{"type":"rect","box":[0,0,10,10]},
                               {"type":"text","box":[0,10,100,40],"text":"{ticket} {barcode}"}])"),
                    u"layout[1].text: {barcode} がありますが、barcode の指定がありません"},
        RefusedCase{"empty_company_name", pluginJson(R"("companies":["バス",""])"),
                    u"companies[1]"},
        RefusedCase{"barcode_not_declared",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,10],"text":"{ticket}"},
                               {"type":"barcode","box":[0,10,100,40],"symbology":"code128"}])"),
                    u"layout[1]: バーコードがありますが、barcode の指定がありません"},
        RefusedCase{
            "barcode_count_wrong",
            pluginJson(
                R"("barcode":{"count":2,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128"}])"),
            u"barcode.count"},
        RefusedCase{
            "barcode_mode_unknown",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"zigzag","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128"}])"),
            u"barcode.routeMode"},
        RefusedCase{
            "barcode_route_max_negative",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":-5,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128"}])"),
            u"barcode.routeMax"},
        RefusedCase{
            "stop_range_reversed",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":50,"stopTo":10})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128"}])"),
            u"barcode.stopTo"},
        RefusedCase{
            "direction_on_a_serial_barcode",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","direction":1,"stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128"}])"),
            u"barcode.direction"},
        // 999 and 99: five digits, which interleaved 2 of 5 cannot pair.
        RefusedCase{
            "itf_of_odd_digits",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"itf"}])"),
            u"layout[0]: itf は偶数桁しか符号化できません（番号は 5 桁です）"},
        RefusedCase{
            "itf_made_odd_by_its_check_digit",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"itf","check":true}])"),
            u"layout[0]: itf は偶数桁しか符号化できません（番号 4 桁とチェックディジット 1 桁で 5 桁です）"},
        RefusedCase{
            "check_digit_on_code128",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"code128","check":true}])"),
            u"layout[0].check"},
        RefusedCase{
            "nw7_start_not_a_letter_of_it",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"nw7","start":"E"}])"),
            u"layout[0].start"},
        RefusedCase{
            "stop_letter_on_qr",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"qr","stop":"B"}])"),
            u"layout[0].stop"},
        RefusedCase{"key_twice", pluginJson(R"("comment":"一つ目","comment":"二つ目")"),
                    u"comment: 同じ項目が 2 回書かれています"},
        RefusedCase{"key_twice_in_an_item",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}","size":9,
                               "bold":true,"size":40}])"),
                    u"layout[0].size: 同じ項目が 2 回書かれています"},
        RefusedCase{"key_twice_once_escaped",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}",
                                        "\u0073ize":9,"size":40}])"),
                    u"layout[0].size"},
        RefusedCase{
            "tcy_on_horizontal_text",
            pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}","tcy":true}])"),
            u"layout[0].tcy"},
        RefusedCase{"dpi_too_low", pluginJson(R"("dpi":50)"), u"dpi"},
        RefusedCase{"mono_not_a_flag", pluginJson(R"("mono":1)"), u"mono"},
        RefusedCase{
            "barcode_unknown_symbology",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":99,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                R"([{"type":"barcode","box":[0,0,100,50],"symbology":"ean99"}])"),
            u"layout[0].symbology"},
        // 999999 and 9999 make ten digits: far more modules than a 20-pixel box holds.
        RefusedCase{
            "barcode_does_not_fit",
            pluginJson(
                R"("barcode":{"count":1,"routeMax":999999,"routeMode":"serial","stopFrom":1,"stopTo":9999})",
                R"([{"type":"barcode","box":[0,0,20,50],"symbology":"code128"}])"),
            u"layout[0].box"},
        RefusedCase{"unknown_date_format",
                    pluginJson(R"("prints":{"date":true})",
                               R"([{"type":"text","box":[0,0,100,50],"text":"{date:dmy}"}])"),
                    u"layout[0].text: {date:dmy}"},
        RefusedCase{
            "unknown_time_format",
            pluginJson(R"("prints":{"time":true})",
                       R"([{"type":"text","box":[0,0,100,50],"text":"{ticket} {time:ampm}"}])"),
            u"layout[0].text: {time:ampm}"},
        RefusedCase{"unknown_number_format",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket:abc}"}])"),
                    u"layout[0].text: {ticket:abc}"},
        RefusedCase{"no_digits_of_zero",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket:0}"}])"),
                    u"layout[0].text: {ticket:0}"},
        RefusedCase{"digits_twice",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket:2,3}"}])"),
                    u"layout[0].text: {ticket:2,3}"},
        RefusedCase{"empty_format",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket:}"}])"),
                    u"layout[0].text: {ticket:}"},
        RefusedCase{
            "format_on_a_name",
            pluginJson(R"("prints":{"stop":true})",
                       R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}{stop:full}"}])"),
            u"layout[0].text: {stop:full}"},
        RefusedCase{"format_on_unknown_placeholder",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{fare:2}"}])"),
                    u"layout[0].text: {fare:2}"},
        RefusedCase{"carriage_return_in_text",
                    pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}\r番"}])"),
                    u"layout[0].text"},
        RefusedCase{"line_break_in_a_company", pluginJson(R"("companies":["東町\nバス"])"),
                    u"companies[0]"},
        RefusedCase{
            "vertical_not_a_flag",
            pluginJson("",
                       R"([{"type":"text","box":[0,0,100,50],"text":"{ticket}","vertical":1}])"),
            u"layout[0].vertical"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refused line breaks: a newline in an item's text is kept, whereas a
// carriage return there, or a newline in a company name, is refused.
TEST(TicketPluginFile, LineBreaksAndVerticalTextAreAccepted) {
    const auto plugin = TicketPlugin::parse(
        pluginJson("", R"([{"type":"text","box":[0,0,100,50],"text":"整理券\n{ticket}番",
                           "vertical":true,"align":"right"}])"),
        QString());
    // ASSERT and not EXPECT, because the lines below use the plug-in and must not run without one.
    ASSERT_TRUE(plugin);
    const TicketItem& item = plugin->items().front();
    EXPECT_TRUE(item.vertical);
    EXPECT_EQ(item.align, Qt::AlignRight);
    // filledTexts yields one string for each text item; the break inside the text does not split
    // it into two entries.
    EXPECT_EQ(plugin->filledTexts({{}, {}, {}, 1, 7, 1, -1}),
              QStringList{QStringLiteral("整理券\n7番")});
}

// The parser counts UTF-8 bytes; an author's editor counts characters on a line.
TEST(TicketPluginFile, AJsonFaultIsPlacedByLineAndCharacter) {
    const QByteArray bytes =
        "{\"format\": \"fb24-ticket-plugin\",\n"
        "\"comment\": \"停留所と日付\",, \"version\": 1}";
    QString reason;
    EXPECT_FALSE(TicketPlugin::parse(bytes, QString(), &reason));
    // Six kanji before the fault: counted in bytes the column would be 12 more.
    const QString line2 = QString::fromUtf8(bytes.mid(bytes.indexOf('\n') + 1));
    // indexOf counts from 0 and finds the first comma, so one is added to count from 1 and another
    // to reach the second comma. Here the first comma has index 19, which makes the column 21;
    // counted in bytes it would be 33. The next column is accepted too, for a parser that reports
    // the place just behind the fault.
    const qsizetype column = line2.indexOf(QStringLiteral(",,")) + 2;
    EXPECT_TRUE(reason.contains(QStringLiteral("2 行 %1 文字目").arg(column)) ||
                reason.contains(QStringLiteral("2 行 %1 文字目").arg(column + 1)))
        << reason.toStdString();
}

// None of these paths leads to a file with contents, the last being a folder that does exist. Each
// must return 0, and a single check afterwards shows that none of the three calls wrote to the
// record.
TEST(TicketPluginFile, MissingFileOrFolderOrEmptyPathIsRefused) {
    QTemporaryDir dir;
    PlgInfo info = sentinelInfo();
    EXPECT_EQ(ZR4_GetPlgInfo(QString(), info), 0);
    EXPECT_EQ(ZR4_GetPlgInfo(dir.filePath(QStringLiteral("none.4SP")), info), 0);
    EXPECT_EQ(ZR4_GetPlgInfo(dir.path(), info), 0);
    EXPECT_TRUE(sameInfo(info, sentinelInfo()));
}

TEST(TicketPluginFile, ValidFileFillsEveryField) {
    QTemporaryDir dir;
    // The file has to agree with itself to be accepted: the text uses all four declared prints,
    // and the two barcode items match the count of 2. Every number differs from its neighbours, so
    // a value stored in the wrong field is noticed.
    const QString path = writeFile(dir.path(), QStringLiteral("full.4SP"), R"({
        "format": "fb24-ticket-plugin", "version": 1,
        "preview": {"width": 210, "height": 105},
        "prints": {"date": true, "time": true, "route": true, "stop": true},
        "barcode": {"count": 2, "routeMax": 500, "routeMode": "route-direction",
                    "direction": 1, "stopFrom": 3, "stopTo": 80},
        "companies": ["東町バス", "西町交通", "南町観光"],
        "layout": [
            {"type": "text", "box": [0, 0, 210, 20], "text": "{date} {time} {route} {stop}"},
            {"type": "barcode", "box": [0, 20, 210, 40], "symbology": "code128"},
            {"type": "barcode", "box": [0, 60, 60, 45], "symbology": "qr"}
        ]
    })");
    // Starts from the sentinels, so a field the call forgot to fill would still hold a number
    // below -7000.
    PlgInfo info = sentinelInfo();
    info.Reserved = 0;  // not read: the caller zeroes it
    ASSERT_EQ(ZR4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.Reserved, 0);
    EXPECT_EQ(info.PreviewWidth, 210);
    EXPECT_EQ(info.PreviewHeight, 105);
    EXPECT_EQ(info.CanPrintDate, 1);
    EXPECT_EQ(info.CanPrintTime, 1);
    EXPECT_EQ(info.CanPrintRoute, 1);
    EXPECT_EQ(info.CanPrintStop, 1);
    EXPECT_EQ(info.CanPrintBarcode, 1);
    EXPECT_EQ(info.BarcodeCount, 2);
    EXPECT_EQ(info.RouteMax, 500);
    // The mode is a word in the file but a number in the record: route-direction is stored as 2.
    EXPECT_EQ(info.BarcodeRouteMode, 2);
    EXPECT_EQ(info.StopRangeFrom, 3);
    EXPECT_EQ(info.StopRangeTo, 80);
    EXPECT_EQ(info.CorpCount, 3);
}

// Zero has to be written, not merely left alone: the record goes in full of sentinels, so a field
// skipped because the file lacks its section would fail here.
TEST(TicketPluginFile, WithoutBarcodesOrCompaniesTheirFieldsAreZero) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), QStringLiteral("plain.4SP"), pluginJson());
    PlgInfo info = sentinelInfo();
    ASSERT_EQ(ZR4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.PreviewWidth, 100);
    EXPECT_EQ(info.PreviewHeight, 50);
    // All fields but the two preview sizes and Reserved are expected to be zero. Reserved is left
    // out because the call does not set it.
    for (int32_t field :
         {info.CanPrintDate, info.CanPrintTime, info.CanPrintRoute, info.CanPrintStop,
          info.CanPrintBarcode, info.BarcodeCount, info.RouteMax, info.BarcodeRouteMode,
          info.StopRangeFrom, info.StopRangeTo, info.CorpCount})
        EXPECT_EQ(field, 0);
}

// The three bytes are the UTF-8 byte order mark. It is no part of the JSON text, so the reader has
// to step over it before parsing.
TEST(TicketPluginFile, ByteOrderMarkOfWindowsEditorsIsAccepted) {
    EXPECT_TRUE(TicketPlugin::parse("\xEF\xBB\xBF" + pluginJson(), QString()).has_value());
}

// The list form is joined with line breaks into the same string, with none after the last line, so
// callers need not know which form the file used.
TEST(TicketPluginFile, CommentIsOneTextOrItsLines) {
    const auto one = TicketPlugin::parse(pluginJson(R"("comment":"一行目\n二行目")"), QString());
    const auto lines =
        TicketPlugin::parse(pluginJson(R"("comment":["一行目","二行目"])"), QString());
    // Both results are checked before either is used, as each could be missing.
    ASSERT_TRUE(one && lines);
    EXPECT_EQ(one->comment(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(lines->comment(), one->comment());
}

// ---- texts and barcode content ----

struct FillCase {
    // companyIndex counts from 0 into the two companies of the test's plug-in, and -1 means that
    // none is chosen.
    const char* name;
    const char16_t* text;
    int16_t companyIndex;
    const char16_t* expected;
};

class FillIn : public ::testing::TestWithParam<FillCase> {};

// The same plug-in serves every row, because the template is passed to fillIn and is not part of
// the layout. It declares companies and a barcode so that {company} and {barcode} have something
// to draw on.
TEST_P(FillIn, PutsTheBoardsValuesIntoTheTemplate) {
    const auto plugin =
        TicketPlugin::parse(pluginJson(R"("companies":["東町バス","西町交通"],
                      "barcode":{"count":1,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99})",
                                       R"([{"type":"text","box":[0,0,100,20],"text":"{company}"},
                       {"type":"barcode","box":[0,20,100,30],"symbology":"code128"}])"),
                            QString());
    ASSERT_TRUE(plugin);
    // Given in the order stop, date, time, route, ticket, row, company. The three numbers differ,
    // so an exchange between them would alter the expected text.
    const TicketFields fields{QStringLiteral("中央駅"),
                              QStringLiteral("04-01-2025"),
                              QStringLiteral("08:15:30"),
                              12,
                              7,
                              3,
                              GetParam().companyIndex};
    EXPECT_EQ(plugin->fillIn(QString::fromUtf16(GetParam().text), fields),
              QString::fromUtf16(GetParam().expected));
}

// An index outside the list, whether -1 or 2 with two companies, leaves nothing in place of
// {company}, and the text around it stays: 発行 keeps its trailing space. For {barcode}, route 12 is
// padded to the three digits of 999 and ticket 7 to the two digits of 99, which gives 012 and 07,
// joined as 01207. A date without a format is copied as the board sent it.
INSTANTIATE_TEST_SUITE_P(
    Table, FillIn,
    ::testing::Values(FillCase{"literal", u"整理券", 0, u"整理券"},
                      FillCase{"route_and_stop", u"{route}系統 {stop}", 0, u"12系統 中央駅"},
                      FillCase{"date_and_time_as_given", u"{date} {time}", 0,
                               u"04-01-2025 08:15:30"},
                      FillCase{"ticket_and_row", u"No.{ticket} ({row})", 0, u"No.7 (3)"},
                      FillCase{"second_company", u"{company}", 1, u"西町交通"},
                      FillCase{"no_company_chosen", u"発行 {company}", -1, u"発行 "},
                      FillCase{"company_past_the_list", u"{company}", 2, u""},
                      FillCase{"barcode_digits", u"*{barcode}*", 0, u"*01207*"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits in a row set the widths as well as the range: routeMax and stopTo decide how many
// digits each part takes.
struct ContentCase {
    const char* name;
    const char* mode;
    int routeMax, stopFrom, stopTo, direction;
    int32_t route;
    int16_t ticket;
    const char16_t* expected;
};

class BarcodeContent : public ::testing::TestWithParam<ContentCase> {};

// The direction is written with its own trailing comma, so leaving it out still gives valid JSON.
// It has to be left out for serial, where the parser refuses it; the 0 in those rows is never
// used.
TEST_P(BarcodeContent, IsRouteThenFlagThenStopPadded) {
    const ContentCase& c = GetParam();
    // A direction only where the mode has one.
    const QString direction = QLatin1String(c.mode) == u"serial"
                                  ? QString()
                                  : QStringLiteral(R"("direction":%1,)").arg(c.direction);
    // Each arg call fills the lowest placeholder still there, so the calls have to stay in this
    // order. Mode and direction go in together through one call that fills %2 and %3.
    const QByteArray barcode =
        QStringLiteral(
            R"("barcode":{"count":1,"routeMax":%1,"routeMode":"%2",%3"stopFrom":%4,"stopTo":%5})")
            .arg(c.routeMax)
            .arg(QLatin1String(c.mode), direction)
            .arg(c.stopFrom)
            .arg(c.stopTo)
            .toUtf8();
    const auto plugin = TicketPlugin::parse(
        pluginJson(barcode.constData(),
                   R"([{"type":"barcode","box":[0,0,100,50],"symbology":"qr"}])"),
        QString());
    ASSERT_TRUE(plugin);
    // The ticket number takes the place of the stop number in the barcode.
    EXPECT_EQ(plugin->barcodeContent(c.route, c.ticket), QString::fromUtf16(c.expected));
}

// Widths come from the largest values: with routeMax 50 and stopTo 1200, route 1 and ticket 0
// become 01 and 0000. In route-direction mode one digit, 0 or 1, stands between the two parts, so
// 12 and 7 inbound read 012, 1, 07. A number outside its range gives an empty string; it is
// neither cut nor clamped. Route 0 is outside although no lower limit is given, while ticket 0 is
// allowed when stopFrom is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BarcodeContent,
    ::testing::Values(
        ContentCase{"serial", "serial", 999, 1, 99, 0, 12, 7, u"01207"},
        ContentCase{"route_direction_outbound", "route-direction", 999, 1, 99, 0, 12, 7, u"012007"},
        ContentCase{"route_direction_inbound", "route-direction", 999, 1, 99, 1, 12, 7, u"012107"},
        ContentCase{"widest_values", "serial", 50, 0, 1200, 0, 50, 1200, u"501200"},
        ContentCase{"lowest_stop", "serial", 50, 0, 1200, 0, 1, 0, u"010000"},
        ContentCase{"route_zero", "serial", 999, 1, 99, 0, 0, 7, u""},
        ContentCase{"route_above_max", "serial", 999, 1, 99, 0, 1000, 7, u""},
        ContentCase{"stop_below_range", "serial", 999, 5, 99, 0, 12, 4, u""},
        ContentCase{"stop_above_range", "serial", 999, 1, 99, 0, 12, 100, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A plug-in without a barcode section has no widths to pad to, so the content is empty for any
// numbers. Its suite keeps apart from the table above because table tests carry the prefix Table/
// in their suite name.
TEST(BarcodeContent, NoneWithoutBarcodes) {
    const auto plugin = TicketPlugin::parse(pluginJson(), QString());
    ASSERT_TRUE(plugin);
    EXPECT_TRUE(plugin->barcodeContent(12, 7).isEmpty());
}

// ---- pictures ----

struct PictureCase {
    // file is used as a piece of JSON text, so a backslash in it has to be escaped for JSON as
    // well as for C++.
    const char* name;
    const char16_t* file;  // as the plug-in names it
    bool accepted;
};

// plugin/ holds the plug-in, inside.png, sub/deep.png, a text file, an XPM picture, and links to a
// picture inside and to one beside the folder (outside.png).
class Pictures : public ::testing::TestWithParam<PictureCase> {
protected:
    // Runs anew for each row. Failures here are fatal, because a link that was not created would
    // make its refusal look right for the wrong reason.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // A folder inside the temporary one, so that there is a place beside the plug-in that is
        // still deleted with the rest.
        m_folder = m_dir.filePath(QStringLiteral("plugin"));
        const QByteArray png = pngBytes();
        writeFile(m_folder, QStringLiteral("inside.png"), png);
        writeFile(m_folder, QStringLiteral("sub/deep.png"), png);
        // Has the name of a picture but holds text, so judging by the extension would let it
        // through.
        writeFile(m_folder, QStringLiteral("notes.png"), "これは画像ではありません");
        // The reverse: a real picture, but in a format plug-ins may not use.
        QImage(4, 4, QImage::Format_Mono).save(QDir(m_folder).filePath(QStringLiteral("mark.xpm")));
        m_outside = writeFile(m_dir.path(), QStringLiteral("outside.png"), png);
        // The link's own name lies inside the folder; only following it shows that the picture is
        // outside.
        ASSERT_TRUE(QFile::link(m_outside, QDir(m_folder).filePath(QStringLiteral("out.png"))));
        // The target is relative and is resolved from the folder that holds the link, so this one
        // stays within it.
        ASSERT_TRUE(QFile::link(QStringLiteral("inside.png"),
                                QDir(m_folder).filePath(QStringLiteral("in.png"))));
        // Links a folder, not a file: up/outside.png has no .. in it and still ends beside the
        // plug-in. Looking at the last part of the path alone would miss it.
        ASSERT_TRUE(QFile::link(m_dir.path(), QDir(m_folder).filePath(QStringLiteral("up"))));
    }

    // The file name goes into the JSON as it is, without escaping. The text item comes first,
    // which makes the picture layout[1], the path expected in the reasons. The plug-in is written
    // into m_folder because picture names are resolved from the place of the plug-in file.
    QString pluginNaming(const QString& file) {
        const QByteArray item = QStringLiteral(
                                    R"([{"type":"text","box":[0,0,100,25],"text":"{ticket}"},
                {"type":"picture","box":[0,25,100,25],"file":"%1"}])")
                                    .arg(file)
                                    .toUtf8();
        return writeFile(m_folder, QStringLiteral("pic.4SP"), pluginJson("", item.constData()));
    }

    // Owns everything the fixture writes, including the picture outside the plug-in's folder, and
    // removes it at the end of each test.
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_outside;
};

TEST_P(Pictures, MustStayInsideThePluginsFolder) {
    // The absolute path is known only at run time, so the table holds $OUTSIDE in its place.
    QString file = QString::fromUtf16(GetParam().file);
    file.replace(QStringLiteral("$OUTSIDE"), m_outside);
    QString reason;
    // Uses load and not parse, since only a real path gives the plug-in a folder to stay within.
    const auto plugin = TicketPlugin::load(pluginNaming(file), &reason);
    EXPECT_EQ(plugin.has_value(), GetParam().accepted) << reason.toStdString();
    // For a refused picture the reason must name its file entry; otherwise a fault elsewhere in
    // the plug-in could pass for the refusal meant here.
    if (!GetParam().accepted) {
        EXPECT_TRUE(reason.startsWith(u"layout[1].file")) << reason.toStdString();
    }
}

// A path with .. is refused even where it would lead back inside, as sub/../inside.png does. Links
// are judged by where they end: in.png is accepted, out.png is not. The backslash row carries four
// in the source, two in the JSON and one in the name finally read; it is refused although
// sub/deep.png exists.
INSTANTIATE_TEST_SUITE_P(
    Table, Pictures,
    ::testing::Values(PictureCase{"beside_the_plugin", u"inside.png", true},
                      PictureCase{"in_a_subfolder", u"sub/deep.png", true},
                      PictureCase{"link_within", u"in.png", true},
                      PictureCase{"absolute", u"$OUTSIDE", false},
                      PictureCase{"parent", u"../outside.png", false},
                      PictureCase{"down_and_up_again", u"sub/../../outside.png", false},
                      PictureCase{"dot_dot_even_if_inside", u"sub/../inside.png", false},
                      PictureCase{"link_out", u"out.png", false},
                      PictureCase{"folder_link_out", u"up/outside.png", false},
                      PictureCase{"windows_separator", u"sub\\\\deep.png", false},
                      PictureCase{"drive_letter", u"C:/pictures/logo.png", false},
                      PictureCase{"missing", u"none.png", false},
                      PictureCase{"not_a_picture", u"notes.png", false},
                      PictureCase{"other_picture_format", u"mark.xpm", false},
                      PictureCase{"a_folder", u"sub", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the samples ----

struct SampleCase {
    // barcode and oneToOne are expectations about the sample, not settings passed to it.
    const char* name;
    const char* file;
    bool barcode;
    bool oneToOne;  // made to be shown 1:1 on the panel, not a slip at its printer's size
};

class Samples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(Samples, AreValidPlugins) {
    // FB24_SAMPLES_DIR has to be defined by the build as a string literal, because it is joined to
    // the slash at compile time.
    const QString path = QStringLiteral(FB24_SAMPLES_DIR "/") + GetParam().file;
    QString reason;
    const auto plugin = TicketPlugin::load(path, &reason);
    // Stops here with the reader's reason if a sample no longer loads; the checks below need the
    // plug-in.
    ASSERT_TRUE(plugin) << reason.toStdString();
    // A reference into the plug-in, which therefore has to outlive it, as it does here to the end
    // of the test.
    const PlgInfo& info = plugin->info();
    EXPECT_EQ(info.CanPrintBarcode, GetParam().barcode ? 1 : 0);
    EXPECT_EQ(info.CanPrintStop, 1);
    EXPECT_EQ(info.CanPrintDate, 1);
    // A barcode sample has to offer at least two companies, so that there is a choice to make in
    // the company list.
    if (GetParam().barcode) {
        EXPECT_GE(info.CorpCount, 2);
    }
    EXPECT_FALSE(plugin->comment().isEmpty());
    // The size limit is skipped for a slip drawn at its printer's size, which may be larger than
    // the panel's place.
    if (GetParam().oneToOne) {
        // They fit the operation panel's preview place beside its company list.
        EXPECT_LE(info.PreviewWidth, 230);
        EXPECT_LE(info.PreviewHeight, 118);
    }
    // Nothing in them is warned of: no ink in a quiet zone, every face installed.
    EXPECT_EQ(ticketwarnings::all(*plugin, ticketwarnings::sampleFields(*plugin)), QStringList());
}

// The samples are read from the source tree, not copied, so editing one of them can break this
// test. A new sample needs a row here to be checked, with oneToOne false if it is not made for the
// panel.
INSTANTIATE_TEST_SUITE_P(
    Table, Samples,
    ::testing::Values(SampleCase{"simple", "plugins/seiriken-simple.4SP", false, true},
                      SampleCase{"barcode", "plugins/seiriken-barcode.4SP", true, true},
                      SampleCase{"era", "plugins/seiriken-wareki.4SP", false, true},
                      SampleCase{"thermal_slip", "plugins/seiriken-thermal.4SP", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
