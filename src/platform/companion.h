#pragma once
// The companion library: the calls the board makes for its dialogs, the system's name and
// byte-string helpers (its ticket plug-in calls are in preview/plugincalls.h). Its dialogs
// open through the Dialogs seam; texts cross it as QString.
#include "platform/bytestring.h"
#include "platform/dialogs.h"
#include "platform/osinfo.h"

#include <QString>

#include <cstdint>

class QWidget;

int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero);
int32_t Call_dlg110(QWidget* owner, int32_t kind, const QString& text);
// The record is zeroed by the caller; non-zero means a date was chosen.
int32_t Call_dlg111(QWidget* owner, DateRecord& date);
int32_t Zr3ChooseColor(QWidget* owner, int32_t& color, CustomColorTable& customColors);
// filter: description and pattern texts joined by NUL and ended by two NULs, as the callers
// write it. initialName, when it names an existing file or a file in an existing folder, is where
// the chooser opens (the plug-in chooser opens at the plug-in in use); empty for the chooser's
// own place. Returns the chosen path, empty when cancelled.
QString Zr3FileDlg(QWidget* owner, int32_t flags, const QString& filter, const QString& initialName,
                   const QString& title);
QString Zr3FolderDlg(QWidget* owner, const QString& title);

// "Pictures\0*.bmp;*.gif\0\0" → "Pictures (*.bmp *.gif)". Pairs are joined by ";;".
QString qtFilterFromNulList(const QString& filter);
