#include "widgets/stopname/namelayout.h"

#include "platform/bytestring.h"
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
    const int32_t length = LenB_ASCII(name);
    const QByteArray bytes = cp932::encode(name);
    const auto isLead = [&](int32_t pos) {  // 1-based, like MidB_ASCII
        return pos <= length && cp932::isLeadByte(static_cast<unsigned char>(bytes[pos - 1]));
    };
    QStringList cells;
    for (int32_t pos = 1; pos <= length;) {
        // A single byte followed by a lead byte would pair with the first half of a
        // full-width character: it stands alone instead.
        const int32_t take = !isLead(pos) && isLead(pos + 1) ? 1 : 2;
        cells << MidB_ASCII(name, pos, take);
        pos += take;
    }
    return cells;
}

}  // namespace namelayout
