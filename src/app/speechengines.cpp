#include "app/speechengines.h"

#include "platform/espeaksynthesiser.h"
#include "platform/mixerspeechengine.h"
#include "platform/openjtalksynthesiser.h"

std::unique_ptr<SpeechEngine> createSpeechEngine() {
    std::unique_ptr<SpeechSynthesiser> synthesiser = OpenJTalkSynthesiser::create();
    if (!synthesiser) synthesiser = ESpeakSynthesiser::create();
    return MixerSpeechEngine::create(std::move(synthesiser));
}
