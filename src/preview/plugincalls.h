#pragma once
// The companion library's ticket plug-in calls, over our own plug-in format (TicketPlugin,
// docs/ticket-plugin.md). The board asks them for a plug-in's description, its comment and
// companies, and the drawing of a ticket.
#include <QString>

#include <cstdint>

class QComboBox;
class QPainter;
class QPlainTextEdit;

// The ticket plug-in's description: 14 signed 32-bit fields, 56 bytes, in this order.
struct PlgInfo {
    int32_t Reserved = 0;
    int32_t PreviewWidth = 0;
    int32_t PreviewHeight = 0;
    int32_t CanPrintDate = 0;
    int32_t CanPrintTime = 0;
    int32_t CanPrintRoute = 0;
    int32_t CanPrintStop = 0;
    int32_t CanPrintBarcode = 0;
    int32_t BarcodeCount = 0;
    int32_t RouteMax = 0;
    int32_t BarcodeRouteMode = 0;
    int32_t StopRangeFrom = 0;
    int32_t StopRangeTo = 0;
    int32_t CorpCount = 0;
};
static_assert(sizeof(PlgInfo) == 56);

// The ticket plug-in calls (TicketPlugin, docs/ticket-plugin.md). ZR4_GetPlgInfo reads the
// file afresh; the others use the plug-in it read, read again only when the file or one of its
// pictures changed (TicketPluginCache). For a file that is refused the record, the controls and
// the painter are left as they were.
// Non-zero when the path names a valid plug-in; the record is then filled.
int32_t ZR4_GetPlgInfo(const QString& pluginPath, PlgInfo& info);
// Replaces the box's text with the plug-in's comment.
void ZR4_SetPlgComment(const QString& pluginPath, QPlainTextEdit* commentBox);
// Appends the company names in order, so a list position is the company index.
void ZR4_SetCorpAddList(const QString& pluginPath, QComboBox* list);
// Draws the ticket at the painter's origin over PreviewWidth × PreviewHeight; companyIndex −1
// is no company. An empty path draws nothing.
void ZR4_DrawSeiriken(const QString& pluginPath, QPainter& painter, const QString& stopName,
                      const QString& dateText, const QString& timeText, int32_t routeNumber,
                      int16_t ticketNo, int16_t rowNumber, int16_t companyIndex);
