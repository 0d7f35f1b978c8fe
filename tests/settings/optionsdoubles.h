#pragma once
// Doubles for the options dialog's tests: a host that records what the dialog asks of the
// other windows, and a colour chooser that records what it was handed.
#include "options/optionshost.h"
#include "platform/dialogs.h"
#include "settings/setting.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class RecordingHost final : public OptionsHost {
public:
    std::vector<std::string> calls;
    std::vector<QString> openedFolders;
    std::function<void()> onApplyBacklight;
    std::function<void()> onSetProp;

    void SetProp() override {
        calls.push_back("SetProp");
        if (onSetProp) onSetProp();
    }
    void ApplyBacklight() override {
        calls.push_back("ApplyBacklight");
        if (onApplyBacklight) onApplyBacklight();
    }
    int32_t SetPlgin(const QString& strFileName) override {
        calls.push_back("SetPlgin " + strFileName.toStdString());
        return 0;
    }
    void openFolder(const QString& path) override { openedFolders.push_back(path); }
};

// Answers colour choices from a queue (cancel when empty) and marks the custom table it was
// handed, as the chooser keeps its custom colours there. Every other dialog is cancelled.
class ColorChooser final : public Dialogs {
public:
    std::deque<int32_t> answers;
    std::vector<int32_t> offered;
    std::vector<const CustomColorTable*> tables;

    int32_t chooseColor(QWidget*, int32_t& color, CustomColorTable& custom) override {
        offered.push_back(color);
        tables.push_back(&custom);
        custom[16] = color;
        if (answers.empty()) return 0;
        color = answers.front();
        answers.pop_front();
        return 1;
    }
    MsgAnswer message(QWidget*, const MessageRequest&) override { return MsgAnswer::Cancel; }
    int32_t digitFormat(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override { return 0; }
    void textBox(QWidget*, int32_t, const QString&) override {}
    int32_t chooseDate(QWidget*, DateRecord&) override { return 0; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
};

// Readable values in failure messages.
inline void PrintTo(const SettingValue& value, std::ostream* os) {
    if (const auto* text = std::get_if<QString>(&value))
        *os << '"' << text->toStdString() << '"';
    else if (const auto* colour = std::get_if<int32_t>(&value))
        *os << "colour 0x" << std::hex << *colour << std::dec;
    else
        *os << std::get<int16_t>(value);
}
