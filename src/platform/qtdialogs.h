#pragma once
// The real dialogs behind the Dialogs seam, built from Qt's boxes and choosers.
#include "platform/dialogs.h"

class QFileDialog;

class QtDialogs final : public Dialogs {
public:
    // Fits one of Qt's file or folder choosers to Japanese before it is shown: its columns and
    // side bar take what their texts need, and its dates read as the program's locale writes
    // them (2026/12/20 18:22) whatever the system's locale, which Qt's file list otherwise
    // follows ("20 Dec 2026" beside Japanese texts under a C locale).
    static void fitChooser(QFileDialog& dialog);

    MsgAnswer message(QWidget* owner, const MessageRequest& request) override;
    int32_t digitFormat(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                        int16_t& fillZero) override;
    void textBox(QWidget* owner, int32_t kind, const QString& text) override;
    int32_t chooseDate(QWidget* owner, DateRecord& date) override;
    int32_t chooseColor(QWidget* owner, int32_t& color, CustomColorTable& custom) override;
    QString openFile(QWidget* owner, const QString& qtFilter, const QString& title,
                     const QString& startIn) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
};
