#pragma once
// The speech engine's own settings file, apart from the board's settings file (whose layout
// is fixed): a small INI file named after the executable with ".voice", e.g. FB24.voice,
// beside the executable, or in the user's configuration folder where the executable's folder
// cannot be written. Each engine keeps its voice under a group of its own:
//   [OpenJTalk]
//   speed=100
//   pitch=0
//   volume=0
// Only the values are stored; ranges are the engine's, and a stored value outside its range
// is brought into it. A file that cannot be read or written leaves the voice as it was.
#include "platform/voiceadjustment.h"

#include <QString>

namespace voicesettings {

// dir ends in the separator. The executable's folder when it (and a file already there) can
// be written, else the configuration folder's file of that name.
QString path(const QString& dir, const QString& baseName);
QString path();  // for the running executable

VoiceAdjustment load(const QString& file, const QString& group, VoiceAdjustment voice);
void save(const QString& file, const QString& group, const VoiceAdjustment& voice);

}  // namespace voicesettings
