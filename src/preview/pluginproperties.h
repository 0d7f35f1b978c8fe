#pragma once
// The lines the options dialog lists for a ticket plug-in: what it can print, and for a
// plug-in that prints barcodes, how many and in which numbering, plus whether the company
// can be switched. Only a field equal to 1 counts as "can".
//   no barcodes: 6 lines;  with barcodes: 10 lines
#include "preview/plugincalls.h"

#include <QStringList>

QStringList pluginPropertyLines(const PlgInfo& info);
