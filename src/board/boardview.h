#pragma once
// How the board was last shown, kept between runs in a small file of its own beside the
// settings file (the settings file's layout is fixed, so none of this goes there): the scale,
// whether it stood full screen and on which monitor, and whether fares show four digits.
// The file is a few `key=value` lines in UTF-8:
//   scale=150
//   fullscreen=1
//   monitor=HDMI-1
//   fourdigits=0
// A file that is damaged in any way (an unknown or repeated key, a scale that is not a zoom
// step, a flag other than 0 or 1, a missing line) is ignored as a whole: the board opens at
// 100 % with three digits, as without a file.
#include <QByteArray>
#include <QString>

class SafeWriter;

#include <optional>

struct BoardView {
    int scalePercent = 100;
    bool fullScreen = false;
    QString monitor;  // the monitor's name as the window system gives it; may be empty
    bool fourDigits = false;
    bool operator==(const BoardView&) const = default;
};

namespace boardview {

std::optional<BoardView> parse(const QByteArray& content);
QByteArray encode(const BoardView& view);

// The view file that goes with a settings file: same folder, same base name, ".view"; none
// without a settings file.
//   viewPathFor("/home/u/.config/FB24/FB24.in4") == "/home/u/.config/FB24/FB24.view"
QString viewPathFor(const QString& settingsPath);

// Reads the file; a missing, unreadable or damaged file gives the defaults.
BoardView load(const QString& path);
// Replaces the file whole through the safe write; AppError as SafeWriter::replace.
void save(const QString& path, const BoardView& view, SafeWriter& writer);

}  // namespace boardview
