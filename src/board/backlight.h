#pragma once
// The board's three lighting states, OFF, ON1 and ON2: each shows a face picture (the
// built-in one, or a user's picture file when the panel options say so) and gives the
// ticket-number labels a colour of its own. A user's file that does not exist is skipped
// and the board keeps the picture it had; one that exists but cannot be loaded raises the
// error its failure stands for (481 for what is not a picture).
#include "fare/fareboard.h"

#include <QImage>
#include <QString>

struct BacklightChoice {
    enum class Picture { BuiltIn, UserFile, Unchanged } picture = Picture::BuiltIn;
    QString path;  // for UserFile
};

// Which picture the mode (0 OFF, 1 ON1, 2 ON2) shows. An empty or missing user file leaves
// the picture unchanged.
BacklightChoice backlightChoice(int mode, const BacklightSettings& settings);

// The most pixels a panel picture may have (4096 × 4096): the board shows 518 × 240 of it.
inline constexpr qint64 kMaxPanelPicturePixels = qint64(4096) * 4096;

// Loads a user's panel picture (BMP, GIF or JPEG), raising an AppError when it cannot: 480
// for one larger than kMaxPanelPicturePixels, 481 for what is not a picture.
QImage loadPanelPicture(const QString& path);

// The error box's text for a failed picture.
QString backlightErrorText(int errorNumber);
