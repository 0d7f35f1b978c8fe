// A user's yomi.csv as an announcement folder's load reads it, and the readings it gives an
// announcement line: every line is an entry or a skipped line, no entry is longer than the
// dictionary takes, each reads back as its katakana, and applying them to any line ends.
#include "platform/cp932.h"
#include "speech/readingdictionary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadingDictionary d = ReadingDictionary::parse(bytes);
    const qsizetype lines = bytes.left(ReadingDictionary::kMaxFileBytes).count('\n') + 1;
    if (d.size() + d.skippedLines() > lines) __builtin_trap();
    QString all;
    for (const auto& [written, reading] : d.entries()) {
        if (written.isEmpty() || written.size() > ReadingDictionary::kMaxWrittenLength)
            __builtin_trap();
        if (d.reading(written) != reading) __builtin_trap();
        all += written;
    }
    static_cast<void>(d.apply(all));
    static_cast<void>(d.apply(cp932::decode(bytes.left(4096))));
    return 0;
}
