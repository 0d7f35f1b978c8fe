/*
 * Measures and cuts text by converting it to code page 932 bytes.
 */
#include "platform/bytestring.h"

#include "platform/cp932.h"

int32_t LenB_ASCII(const QString& text) { return static_cast<int32_t>(cp932::encode(text).size()); }

QByteArray MidB_Bytes(const QByteArray& bytes, int32_t start, int32_t length) {
    // Raising the start does not shorten the length: start -1, length 3 gives bytes 1 to 3.
    if (start < 1) start = 1;
    if (length <= 0 || start > bytes.size()) return {};
    return bytes.mid(start - 1, length);
}

QString MidB_ASCII(const QString& text, int32_t start, int32_t length) {
    return cp932::decode(MidB_Bytes(cp932::encode(text), start, length));
}
