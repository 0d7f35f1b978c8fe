#include "app/speechengines.h"

#include "speech/espeaksynthesiser.h"
#include "speech/mixerspeechengine.h"
#include "speech/openjtalksynthesiser.h"

std::unique_ptr<SpeechEngine> createSpeechEngine() {
    std::unique_ptr<SpeechSynthesiser> synthesiser = OpenJTalkSynthesiser::create();
    if (!synthesiser) synthesiser = ESpeakSynthesiser::create();
    return MixerSpeechEngine::create(std::move(synthesiser));
}
