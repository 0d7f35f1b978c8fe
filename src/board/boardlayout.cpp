/*
 * Turns fixed tables of twips into pixel rectangles for the board's elements. Cells and labels are
 * numbered from 1, row by row, six to a row; the number is not checked, so a caller must keep it
 * within 1 to 24 or the tables are read out of bounds.
 */
#include "board/boardlayout.h"

#include "platform/units.h"

namespace boardlayout {

namespace {

constexpr int kCellLeftsOuter[6] = {1860, 2802, 3744, 4686, 5628, 6570};  // rows 1 and 4
constexpr int kCellLeftsInner[6] = {1860, 2805, 3750, 4680, 5625, 6570};  // rows 2 and 3
constexpr int kCellTops[4] = {600, 1365, 2130, 2910};
constexpr int kLabelLeftsUpper[6] = {1875, 2817, 3759, 4701, 5643, 6585};  // rows 1–3
constexpr int kLabelLeftsLower[6] = {1882, 2824, 3766, 4708, 5650, 6592};  // row 4
constexpr int kLabelTops[4] = {270, 1035, 1800, 2580};

QRect twipsRect(int left, int top, int width, int height) {
    // Width and height are converted apart from the position, so all cells come out equally large
    // wherever they stand.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

}  // namespace

QRect cellRect(int i) {
    // For i = 14 this gives row 2 and column 1: left 2805, top 2130.
    const int row = (i - 1) / 6;
    const int col = (i - 1) % 6;
    const int left = (row == 1 || row == 2) ? kCellLeftsInner[col] : kCellLeftsOuter[col];
    return twipsRect(left, kCellTops[row], 855, 435);
}

QRect labelRect(int i) {
    const int row = (i - 1) / 6;
    const int col = (i - 1) % 6;
    const int left = row == 3 ? kLabelLeftsLower[col] : kLabelLeftsUpper[col];
    return twipsRect(left, kLabelTops[row], 810, 315);
}

QRect stripRect() { return twipsRect(510, 345, 525, 2880); }

QRect clockRect(int i) { return twipsRect(i == 0 ? 5445 : 5850, 30, 390, 300); }

QSize boardSize() { return {twipsToPixels(kBoardWidthTwips), twipsToPixels(kBoardHeightTwips)}; }

}  // namespace boardlayout
