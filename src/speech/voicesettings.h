#pragma once
// The speech engine's own settings file, apart from the board's settings file (whose layout
// is fixed): a small INI file the program keeps under its own name, FB24.voice (see
// ownFilePath). Each engine keeps its voice under a group of its own:
//   [OpenJTalk]
//   speed=100
//   pitch=0
//   volume=0
// Only the values are stored; ranges are the engine's, and a stored value outside its range
// is brought into it. A file that cannot be read or written leaves the voice as it was.
#include "speech/voiceadjustment.h"

#include <QString>

namespace voicesettings {

// The running executable's file.
QString path();

VoiceAdjustment load(const QString& file, const QString& group, VoiceAdjustment voice);
void save(const QString& file, const QString& group, const VoiceAdjustment& voice);

}  // namespace voicesettings
