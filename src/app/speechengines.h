#pragma once
// The program's choice of speech engine, made once at start: Open JTalk where its program,
// dictionary and voice are installed, else eSpeak NG's Japanese voice reading MeCab's
// readings; none when neither can be had or no sound can be played, and then whyNone says
// which, as the announcement group's tooltip shows it. A missing voice is said on standard
// error too, as the sound device says a missing device.
#include "speech/speechengine.h"

#include <memory>

std::unique_ptr<SpeechEngine> createSpeechEngine(QString& whyNone);
