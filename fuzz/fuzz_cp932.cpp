// Code page 932 both ways: any bytes decode, and what decodes encodes back to as many bytes
// or fewer (a "?" stands for each byte that could not start a character).
#include "platform/cp932.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp932::decode(bytes);
    const QByteArray again = cp932::encode(text);
    if (again.size() > bytes.size()) __builtin_trap();
    // Arbitrary UTF-16 units, lone surrogates included, encode without failing.
    const QString units(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray encoded = cp932::encode(units);
    if (encoded.size() > 2 * units.size()) __builtin_trap();
    return 0;
}
