#pragma once
// A speech engine's voice as its adjustment dialog shows it: speed, pitch and volume, each a
// whole number within the range the engine gives it, in the engine's own units (Open JTalk:
// speed in percent of its normal rate, pitch in half-tones, volume in dB; eSpeak NG: words per
// minute, its 0–100 pitch and its 0–200 volume). The dialog knows no units, only the ranges.
struct VoiceControl {
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    bool operator==(const VoiceControl&) const = default;
};

struct VoiceAdjustment {
    VoiceControl speed;
    VoiceControl pitch;
    VoiceControl volume;
    bool operator==(const VoiceAdjustment&) const = default;
};
