#pragma once
// The one seam through which every modal box and chooser of the program opens: message boxes
// and the companion library's dialogs. The program installs the Qt implementation at start;
// tests install a scripted one, so no test ever waits on a real modal dialog. Until something
// is installed, a silent one answers as a user who cancels would (OK for a plain box).
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

enum class MsgButtons {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
// The values a Windows message box returns for each button; callers compare with them.
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString text;
    QString caption;  // the application title when empty
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1-based position of the default button
};

// The date chooser's record: the eight 16-bit fields of a system time.
struct DateRecord {
    int16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    int16_t hour = 0, minute = 0, second = 0, millisecond = 0;
};

using CustomColorTable = std::array<int32_t, 17>;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer message(QWidget* owner, const MessageRequest& request) = 0;
    // Digit format of a cell; returns 1 when the user confirmed. Cancel leaves the values.
    virtual int32_t digitFormat(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                int16_t& fillZero) = 0;
    virtual void textBox(QWidget* owner, int32_t kind, const QString& text) = 0;
    // Non-zero when a date was chosen; year, month, day (and the rest) are then filled.
    virtual int32_t chooseDate(QWidget* owner, DateRecord& date) = 0;
    // Non-zero when a colour was chosen. Colours are 0x00BBGGRR.
    virtual int32_t chooseColor(QWidget* owner, int32_t& color, CustomColorTable& custom) = 0;
    // qtFilter is a Qt name filter ("Pictures (*.bmp *.gif)";;…). startIn: the file to show
    // chosen, or the folder to open in; empty for the chooser's own. Empty when cancelled.
    virtual QString openFile(QWidget* owner, const QString& qtFilter, const QString& title,
                             const QString& startIn) = 0;
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
    static Dialogs& current();
    // Not owned; nullptr restores the silent default.
    static void install(Dialogs* dialogs);
};

// The title every message box without a caption of its own carries.
inline const QString kApplicationTitle = QStringLiteral("トゥルミナVer4");

// A message box through the seam; an empty caption becomes the application title.
MsgAnswer MsgBox(QWidget* owner, const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& caption = {}, int defaultButton = 1);
