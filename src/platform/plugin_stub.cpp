// The ticket plug-in calls until the plug-in reader exists: no file is a plug-in yet, and an
// unknown plug-in draws nothing.
#include "platform/companion.h"

int32_t ZR4_GetPlgInfo(const QString&, PlgInfo&) { return 0; }
void ZR4_SetPlgComment(const QString&, QPlainTextEdit*) {}
void ZR4_SetCorpAddList(const QString&, QComboBox*) {}
void ZR4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&,
                      int32_t, int16_t, int16_t, int16_t) {}
