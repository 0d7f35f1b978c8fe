/*
 * Works out the captions and the first label's look for a numbering mode as plain data, which the
 * caller puts on the labels.
 */
#include "board/seirikennumbering.h"

QString fullWidthNumber(int n, int pad) {
    QString text = QString::number(n);
    // Only 0..9 are padded: 7 becomes 07, while 12 stays as it is.
    if (pad == 1 && n >= 0 && n <= 9) text.prepend(u'0');
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9') c = QChar(0xFF10 + (c.unicode() - u'0'));
    return text;
}

SeirikenNumbering seirikenNumbering(int mode, int pad) {
    SeirikenNumbering out;
    if (mode >= 2) {
        out.firstPointSize = 13;
        out.firstTop = 20;
        switch (mode) {
        case 2:
        case 3: out.firstCaption = QStringLiteral("な し"); break;
        case 4:
        case 5: out.firstCaption = QStringLiteral("無 券"); break;
        case 6:
        case 7: out.firstCaption = QStringLiteral("券なし"); break;
        case 8:
        case 9: out.firstCaption = QStringLiteral("券無し"); break;
        default: out.firstCaption = QString(); break;
        }
    }
    if (mode < 0 || mode > 11) return out;
    const int firstLabel = mode <= 1 ? 1 : 2;
    // Mode 4 gives -1, so labels 2..24 read 1..23; mode 5 gives 0, so they read 2..24.
    const int offset = (mode == 1 || (mode >= 2 && mode % 2 == 0)) ? -1 : 0;
    for (int i = firstLabel; i <= 24; ++i)
        out.captions.emplace_back(i, fullWidthNumber(i + offset, pad));
    return out;
}
