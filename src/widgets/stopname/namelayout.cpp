#include "widgets/stopname/namelayout.h"

#include "platform/cp932.h"

namespace namelayout {

CellLayout layoutFor(int cellCount, int16_t mode) {
    switch (cellCount) {
    case 0: return {0, 0, kStripHeight, false};
    case 1: return {80, 0, kStripHeight, false};
    case 2:
        return mode == 2 ? CellLayout{48, 64, kStripHeight, false}
                         : CellLayout{32, 96, kStripHeight, false};
    case 3: return {16, 64, kStripHeight, false};
    case 4: return {8, 48, kStripHeight, false};
    case 5: return {4, 38, kStripHeight, false};
    case 6: return {0, 32, kStripHeight, false};
    default: return {0, kCellPitch, kCellPitch * cellCount, true};
    }
}

QStringList cutCells(const QString& name) {
    // Encoded once: cutting each cell from the whole name again would cost the name's length
    // for every cell, minutes for the longest name a fare file holds.
    const QByteArray bytes = cp932::encode(name);
    const qsizetype length = bytes.size();
    const auto isLead = [&](qsizetype i) {  // 0-based
        return i < length && cp932::isLeadByte(static_cast<unsigned char>(bytes[i]));
    };
    QStringList cells;
    cells.reserve(length / 2 + 1);
    for (qsizetype i = 0; i < length;) {
        // A single byte followed by a lead byte would pair with the first half of a
        // full-width character: it stands alone instead.
        const qsizetype take = !isLead(i) && isLead(i + 1) ? 1 : 2;
        cells << cp932::decode(bytes.mid(i, take));
        i += take;
    }
    return cells;
}

}  // namespace namelayout
