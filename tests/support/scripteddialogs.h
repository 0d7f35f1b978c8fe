#pragma once
// A Dialogs and VoiceDialogs double that answers from a script and records every request, so tests
// never wait on a modal dialog. Install it for the test's lifetime with ScopedDialogs.
#include "platform/dialogs.h"
#include "speech/voicedialogs.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class ScriptedDialogs final : public Dialogs, public VoiceDialogs {
public:
    struct DigitFormatAnswer {
        int32_t result = 0;
        int16_t zeroMode = 0, shift = 0, fillZero = 0;
    };

    // Answers given in order; when a queue is empty the dialog answers as a cancel would.
    std::deque<MsgAnswer> messageAnswers;
    std::deque<DigitFormatAnswer> digitFormatAnswers;
    std::deque<DateRecord> dateAnswers;        // chosen dates
    std::deque<int32_t> colorAnswers;          // chosen colours
    std::deque<QString> fileAnswers;           // chosen paths
    std::deque<QString> folderAnswers;         // chosen folders
    std::deque<VoiceAdjustment> voiceAnswers;  // confirmed voices
    // Runs while a dialog would be open, e.g. to look at which windows are enabled.
    std::function<void()> whileOpen;

    std::vector<MessageRequest> messages;
    struct DigitFormatCall {
        int16_t keta, zeroMode, shift, fillZero;
    };
    std::vector<DigitFormatCall> digitFormatCalls;
    std::vector<QString> textBoxes;
    std::vector<QString> fileFilters, fileTitles, fileStarts, folderTitles;
    int dateCalls = 0, colorCalls = 0;
    std::vector<QString> voiceCaptions;
    std::vector<VoiceAdjustment> voicesOffered;
    // While the voice dialog is open (in whileOpen), its sample button.
    std::function<void(const VoiceAdjustment&)> speakSample;
    VoiceTrial trial;  // while the dialog is open

    MsgAnswer message(QWidget* owner, const MessageRequest& request) override;
    int32_t digitFormat(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                        int16_t& fillZero) override;
    void textBox(QWidget* owner, int32_t kind, const QString& text) override;
    int32_t chooseDate(QWidget* owner, DateRecord& date) override;
    int32_t chooseColor(QWidget* owner, int32_t& color, CustomColorTable& custom) override;
    QString openFile(QWidget* owner, const QString& qtFilter, const QString& title,
                     const QString& startIn) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
    bool adjustVoice(QWidget* owner, const QString& caption, VoiceAdjustment& voice,
                     const std::function<void(const VoiceAdjustment&)>& sample,
                     const VoiceTrial& trial) override;
};

class ScopedDialogs {
public:
    ScopedDialogs() {
        Dialogs::install(&dialogs);
        VoiceDialogs::install(&dialogs);
    }
    ~ScopedDialogs() {
        Dialogs::install(nullptr);
        VoiceDialogs::install(nullptr);
    }
    ScriptedDialogs dialogs;
};
