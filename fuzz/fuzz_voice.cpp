// The voice file as the speech engine reads it: what is read is written and read back the
// same, and every voice it gives lies within the engine's ranges.
#include "speech/voicesettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const voicesettings::Content content = voicesettings::parse(bytes);
    if (voicesettings::parse(voicesettings::encode(content)) != content) __builtin_trap();
    const VoiceAdjustment normal{{50, 200, 100}, {-24, 24, 0}, {-20, 20, 0}};
    const auto inRange = [](const VoiceControl& c) {
        return c.value >= c.minimum && c.value <= c.maximum;
    };
    for (const voicesettings::Group& group : content) {
        const VoiceAdjustment voice = voicesettings::voiceIn(content, group.name, normal);
        if (!inRange(voice.speed) || !inRange(voice.pitch) || !inRange(voice.volume))
            __builtin_trap();
    }
    return 0;
}
