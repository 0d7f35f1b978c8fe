#pragma once
// Where the cells of a stop name go on the strip. A cell is two bytes of the name in code
// page 932: one full-width character or two half-width ones. Up to six cells stand still,
// spread over the 192-pixel strip and centred on its row 95; seven or more make a strip of
// 32 pixels a cell that scrolls. Every cell's dots start at x = 2.
//   layoutFor(5, 2) == {4, 38, 192, false}  (cells at rows 4, 42, 80, 118, 156)
//   cutCells(u"系統A") == {u"系", u"統", u"A"};  cutCells(u"3丁目") == {u"3", u"丁", u"目"}
#include <QStringList>

#include <cstdint>

namespace namelayout {

constexpr int kStripHeight = 192;
constexpr int kCellPitch = 32;  // strip pixels per cell when the name scrolls
constexpr int kCellLeft = 2;
constexpr int kStillCells = 6;

struct CellLayout {
    int start = 0;  // row of the first cell's top dot
    int step = 0;   // rows from one cell's top dot to the next
    int stripHeight = kStripHeight;
    bool moves = false;

    bool operator==(const CellLayout&) const = default;
};

// `mode` 2 sets two cells close together, any other value wide apart.
CellLayout layoutFor(int cellCount, int16_t mode);

// Cuts the name into cells of two bytes of its code page 932 form, as LenB_ASCII / MidB_ASCII
// measure and cut them, each cell decoded on its own. A half-width
// character that the two-byte cut would pair with half of a full-width one, or that is left
// over at the end, takes a cell of its own, so no character is ever cut in two.
QStringList cutCells(const QString& name);

}  // namespace namelayout
