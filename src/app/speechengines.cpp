/*
 * Creates the first synthesiser that can be had and moves it into the mixer engine. Both paths
 * that return null leave a reason in whyNone for the caller to show.
 */
#include "app/speechengines.h"

#include "platform/mcidevice.h"
#include "speech/espeaksynthesiser.h"
#include "speech/mixerspeechengine.h"
#include "speech/openjtalksynthesiser.h"

#include <cstdio>

std::unique_ptr<SpeechEngine> createSpeechEngine(QString& whyNone) {
    std::unique_ptr<SpeechSynthesiser> synthesiser = OpenJTalkSynthesiser::create();
    if (!synthesiser) synthesiser = ESpeakSynthesiser::create();
    if (!synthesiser) {
        std::fputs(
            "FB24: 日本語の音声合成 (open-jtalk か espeak-ng) が見つかりません。"
            "放送は読み上げられません。\n",
            stderr);
        whyNone = QStringLiteral("日本語の音声合成 (Open JTalk か eSpeak NG) が見つかりません。");
        return nullptr;
    }
    std::unique_ptr<SpeechEngine> engine = MixerSpeechEngine::create(std::move(synthesiser));
    if (!engine) {
        // The sound device has said on standard error what it lacks.
        whyNone = MciDevice::current().outputProblem();
        // The device may name no problem of its own; a null engine still has to come with a text.
        if (whyNone.isEmpty()) whyNone = QStringLiteral("音を出せません。");
    }
    return engine;
}
