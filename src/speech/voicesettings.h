#pragma once
// The speech engine's own settings file, apart from the board's settings file (whose layout
// is fixed): a small INI file the program keeps under its own name, FB24.voice (see
// ownFilePath). Each engine keeps its voice under a group of its own:
//   [OpenJTalk]
//   speed=100
//   pitch=0
//   volume=0
// Only the values are stored; ranges are the engine's, and a stored value outside its range
// is brought into it. A file that cannot be read leaves the voice as it was; a save replaces
// the file through the safe write, keeping the other engines' groups.
#include "speech/voiceadjustment.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class SafeWriter;

namespace voicesettings {

// Longer than any voice file this program writes; a longer file is not read.
inline constexpr qsizetype kMaxFileSize = 64 * 1024;

// The file's groups in their order, each with its keys in order. Blank lines, comments (";"
// or "#") and lines that are neither "[group]" nor "key=value" are not kept; keys before any
// group belong to the group of no name; a repeated group gathers into the first, a repeated
// key keeps its last value. Names and values are taken without the blanks around them.
struct Group {
    QString name;
    std::vector<std::pair<QString, QString>> values;
    bool operator==(const Group&) const = default;
};
using Content = std::vector<Group>;
Content parse(const QByteArray& bytes);
// UTF-8, one "key=value" a line under each "[group]"; parse(encode(c)) == c for what parse gives.
QByteArray encode(const Content& content);

// The running executable's file; empty where the program keeps no files.
QString path();

// The voice a group of the content gives, each value brought into its range; what the
// content does not give keeps the voice's own value.
VoiceAdjustment voiceIn(const Content& content, const QString& group, VoiceAdjustment voice);
VoiceAdjustment load(const QString& file, const QString& group, VoiceAdjustment voice);
// Nothing without a file; AppError as SafeWriter::replace when it cannot be written.
void save(const QString& file, const QString& group, const VoiceAdjustment& voice,
          SafeWriter& writer);

}  // namespace voicesettings
