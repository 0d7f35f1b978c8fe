/*
 * Keeps the one pointer through which dialog calls are routed. MsgBox packs its arguments into a
 * request and hands it to whatever current() yields: the installed object, or the silent fallback
 * while the pointer is null. The fallback opens no window and returns at once.
 */
#include "platform/dialogs.h"

namespace {

class SilentDialogs final : public Dialogs {
public:
    MsgAnswer message(QWidget*, const MessageRequest& request) override {
        // Each answer is one the button set really offers: YesNo has no Cancel button, so it gives
        // No, while OKCancel, YesNoCancel and RetryCancel fall to the default.
        switch (request.buttons) {
        case MsgButtons::OK: return MsgAnswer::OK;
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Cancel;
        }
    }
    int32_t digitFormat(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override { return 0; }
    void textBox(QWidget*, int32_t, const QString&) override {}
    int32_t chooseDate(QWidget*, DateRecord&) override { return 0; }
    int32_t chooseColor(QWidget*, int32_t&, CustomColorTable&) override { return 0; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
};

SilentDialogs g_silent;
// Borrowed, so the installed object must outlive its installation; install(nullptr) goes before
// its destruction.
Dialogs* g_installed = nullptr;

}  // namespace

Dialogs& Dialogs::current() { return g_installed ? *g_installed : g_silent; }

void Dialogs::install(Dialogs* dialogs) { g_installed = dialogs; }

MsgAnswer MsgBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& caption, int defaultButton) {
    MessageRequest request{text, caption.isEmpty() ? kApplicationTitle : caption, buttons, icon,
                           defaultButton};
    return Dialogs::current().message(owner, request);
}
