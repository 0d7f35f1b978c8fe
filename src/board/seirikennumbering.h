#pragma once
// The ticket numbers above the 24 fare cells. Plain numbering counts from 1 or from 0; the
// text modes put a no-ticket text ("な し", "無 券", "券なし", "券無し", or nothing) on the
// first label and number the rest from 1 (even modes) or 2 (odd modes). Numbers show in
// full-width digits, optionally padded to two.
//   mode 0, pad 1: ０１ ０２ … ２４;  mode 5: "無 券" at 13 pt, then ２ … ２４
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct SeirikenNumbering {
    // The first label's look: its caption only in the text modes.
    int firstPointSize = 17;
    int firstTop = 18;
    std::optional<QString> firstCaption;
    // (label index 1..24, caption), in increasing order.
    std::vector<std::pair<int, QString>> captions;
};

SeirikenNumbering seirikenNumbering(int mode, int pad);
// n in full-width digits: 7 → "７", or "０７" with pad 1.
QString fullWidthNumber(int n, int pad);
