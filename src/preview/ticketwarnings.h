#pragma once
// What an author should hear about a plug-in that loads but may not print as meant: a barcode
// whose quiet zone another item's ink or the ticket's edge reaches into (a reader then takes
// that ink for bars, or finds no start), and a face that is not installed here (the text is
// drawn with IPAGothic instead). Nothing here refuses a plug-in; render-ticket prints these
// warnings and the options dialog shows them with the plug-in.
// Ink is what an item draws alone that differs from the paper, drawn with the ticket's values.
//   layout[5]（nw7）の静止区間（左右 10 モジュール、20 ピクセル）に layout[0] のインクがあります
#include "preview/ticketplugin.h"

#include <QStringList>

namespace ticketwarnings {

// Values that fill every text and make every barcode, for a plug-in looked at without a stop:
// the highest route and ticket number it knows, a long stop name, a date and a time.
TicketFields sampleFields(const TicketPlugin& plugin);

QStringList quietZones(const TicketPlugin& plugin, const TicketFields& fields);
QStringList fonts(const TicketPlugin& plugin);
// Both, quiet zones first.
QStringList all(const TicketPlugin& plugin, const TicketFields& fields);

}  // namespace ticketwarnings
