#include "speech/espeaksynthesiser.h"

#include "platform/sharedlibrary.h"
#include "speech/wavebytes.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <vector>

namespace {

std::atomic<bool> g_libraryInUse{false};

// eSpeak NG, opened when the voice is first made; null when it cannot be opened.
struct ESpeakCalls {
    decltype(&::espeak_Initialize) Initialize = nullptr;
    decltype(&::espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&::espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&::espeak_SetParameter) SetParameter = nullptr;
    decltype(&::espeak_Synth) Synth = nullptr;
};

const ESpeakCalls* espeak() {
    return boundOnce<ESpeakCalls>([](ESpeakCalls& c) {
        static SharedLibrary lib(FB24_SONAME_ESPEAKNG);
        return lib.bind("espeak_Initialize", c.Initialize) &&
               lib.bind("espeak_SetVoiceByName", c.SetVoiceByName) &&
               lib.bind("espeak_SetSynthCallback", c.SetSynthCallback) &&
               lib.bind("espeak_SetParameter", c.SetParameter) && lib.bind("espeak_Synth", c.Synth);
    });
}

struct Collector {
    std::vector<int16_t> samples;
    const std::function<bool()>* abandon = nullptr;
};

// Called by the library, in the synthesising thread, with each block of samples.
int collect(short* samples, int count, espeak_EVENT* events) {
    auto* collector = static_cast<Collector*>(events->user_data);
    if (!collector) return 0;
    if (samples && count > 0)
        collector->samples.insert(collector->samples.end(), samples, samples + count);
    return (*collector->abandon)() ? 1 : 0;  // non-zero stops the synthesis
}

// The library's sample rate, or 0 when it could not be made ready. It is initialised once
// and kept to the end of the process: eSpeak NG 1.51 hangs in espeak_Terminate once it has
// been initialised a second time.
int libraryReady() {
    static const int sampleRate = [] {
        if (!espeak()) return 0;
        // Without DONT_EXIT the library ends the whole program when its data is missing.
        const int rate =
            espeak()->Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0 || espeak()->SetVoiceByName("ja") != EE_OK) return 0;
        espeak()->SetSynthCallback(collect);
        return rate;
    }();
    return sampleRate;
}

}  // namespace

std::unique_ptr<ESpeakSynthesiser> ESpeakSynthesiser::create() {
    if (g_libraryInUse.exchange(true)) return nullptr;
    std::unique_ptr<JapaneseReading> reading = JapaneseReading::create();
    const int sampleRate = reading ? libraryReady() : 0;
    if (sampleRate <= 0) {
        g_libraryInUse = false;
        return nullptr;
    }
    return std::unique_ptr<ESpeakSynthesiser>(
        new ESpeakSynthesiser(std::move(reading), sampleRate));
}

ESpeakSynthesiser::ESpeakSynthesiser(std::unique_ptr<JapaneseReading> reading, int sampleRate)
    : m_reading(std::move(reading)), m_sampleRate(sampleRate) {}

ESpeakSynthesiser::~ESpeakSynthesiser() { g_libraryInUse = false; }

QString ESpeakSynthesiser::name() const { return QStringLiteral("eSpeakNG"); }

VoiceAdjustment ESpeakSynthesiser::defaultVoice() const {
    return {{80, 450, 175}, {0, 100, 50}, {0, 200, 100}};
}

QString ESpeakSynthesiser::reading(const QString& text) {
    std::lock_guard lock(m_readingMutex);
    return m_reading->read(text);
}

QByteArray ESpeakSynthesiser::synthesise(const QString& text, const VoiceAdjustment& voice,
                                         const std::function<bool()>& abandon) {
    const QByteArray utf8 = reading(text).toUtf8();
    espeak()->SetParameter(espeakRATE, voice.speed.value, 0);
    espeak()->SetParameter(espeakPITCH, voice.pitch.value, 0);
    espeak()->SetParameter(espeakVOLUME, voice.volume.value, 0);
    Collector collector;
    collector.abandon = &abandon;
    const espeak_ERROR result =
        espeak()->Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                        espeakCHARS_UTF8, nullptr, &collector);
    if (result != EE_OK || abandon() || collector.samples.empty()) return {};
    return monoWave(collector.samples, m_sampleRate);
}
