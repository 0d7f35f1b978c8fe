// The settings file as LoadIni reads it; what reads back is written again and must read back
// the same.
#include "platform/apperror.h"
#include "settings/inicodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const SettingsRecords records = inicodec::decode(bytes);
        if (inicodec::decode(inicodec::encode(records)) != records) __builtin_trap();
    } catch (const AppError&) {
        // A refused file is an answer, not a fault.
    }
    return 0;
}
