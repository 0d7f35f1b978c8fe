#pragma once
// A ticket at its size on paper: a preview pixel is one dot of a printer of the plug-in's dots
// per inch (or of those given here). As a picture, `scale` pixels a dot and marked with its
// resolution, so it prints at the ticket's size; a one-bit ticket is written as a one-bit PNG.
// As a PDF, one page of the ticket's size (rounded to whole points), drawn in vectors with its
// fonts embedded; bold without a bold face is in outlines, pictures stay pictures.
// Both write into an output already open for writing, and say whether all of it was written.
//   220 × 112 at 203 dpi: 27.5 × 14.0 mm;  picture(…, 2, 203) is 440 × 224, marked 406 dpi
#include "preview/ticketplugin.h"

#include <QImage>

class QIODevice;

namespace ticketprint {

QImage picture(const TicketPlugin& plugin, const TicketFields& fields, int scale, int dpi);
bool writePng(const QImage& picture, bool mono, QIODevice& out);
bool writePdf(const TicketPlugin& plugin, const TicketFields& fields, int dpi, QIODevice& out);

}  // namespace ticketprint
