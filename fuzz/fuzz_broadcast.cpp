// The announcement file: any bytes give entries, one per line, never a crash.
#include "sound/broadcastfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<BroadcastEntry> entries = parseBroadcastFile(bytes);
    if (entries.size() > size + 1) __builtin_trap();  // never more lines than bytes
    return 0;
}
