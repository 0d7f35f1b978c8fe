#pragma once
// One command string of the MCI-style sound interpreter, taken apart. Only the forms the
// sound player sends are understood:
//   open "/snd/chime 1.wav" type waveaudio alias FB24S1 wait
//   play FB24S1 from 0 wait        play FB24S1 from 0
//   stop FB24S1                    close FB24S1
// Verbs, keywords and device types are matched without regard to case; a file name with
// blanks comes in double quotes. Playing from any position but the start, notification,
// replies and "close all" are left out. What is not understood is refused with an error
// number.
#include <QString>

namespace mci {
// Error numbers of the MCI command set. Callers only tell zero from the rest.
inline constexpr int kOk = 0;
inline constexpr int kUnrecognizedKeyword = 259;
inline constexpr int kUnrecognizedCommand = 261;
inline constexpr int kHardware = 262;
inline constexpr int kInvalidDeviceName = 263;  // no such alias is open
inline constexpr int kCannotLoadDriver = 266;  // unknown device type, no audio device, no soundfont
inline constexpr int kMissingCommandString = 267;
inline constexpr int kMissingParameter = 273;
inline constexpr int kFileNotFound = 275;
inline constexpr int kOutOfRange = 282;
inline constexpr int kDuplicateAlias = 289;
inline constexpr int kNoClosingQuote = 294;
inline constexpr int kInvalidFile = 296;  // exists, but is no sound of the device's kind
}  // namespace mci

enum class MciVerb { Open, Play, Stop, Close };
enum class MciDeviceType { WaveAudio, MpegVideo, Sequencer };

struct MciCommand {
    MciVerb verb = MciVerb::Close;
    QString alias;
    QString element;                                // open: the file, without its quotes
    MciDeviceType type = MciDeviceType::WaveAudio;  // open only
    bool wait = false;

    // Fills command and returns mci::kOk, or returns an error number.
    static int parse(const QString& text, MciCommand& command);
};
