#pragma once
// The real dialogs behind the Dialogs seam, built from Qt's boxes and choosers.
#include "platform/dialogs.h"

class QtDialogs final : public Dialogs {
public:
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
