// The reading eSpeak NG is given for an announcement text: any line of an announcement file,
// decoded from code page 932, reads without a crash or a hang, blanks kept apart.
#include "platform/cp932.h"
#include "speech/japanesereading.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<JapaneseReading> reading = JapaneseReading::create();
    if (!reading) __builtin_trap();  // the dictionary is one of the program's packages
    const QString text =
        cp932::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString read = reading->read(text);
    if (read.contains(QStringLiteral("  "))) __builtin_trap();
    return 0;
}
