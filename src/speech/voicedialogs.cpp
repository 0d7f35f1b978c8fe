/*
 * Keeps one program-wide pointer to the installed dialogs; while it is null, callers get an object
 * that answers "cancelled" and leaves voice unchanged.
 */
#include "speech/voicedialogs.h"

namespace {

class CancelledVoiceDialogs final : public VoiceDialogs {
public:
    bool adjustVoice(QWidget*, const QString&, VoiceAdjustment&,
                     const std::function<void(const VoiceAdjustment&)>&,
                     const VoiceTrial&) override {
        return false;
    }
};

CancelledVoiceDialogs g_cancelled;
// Must stay valid until replaced.
VoiceDialogs* g_installed = nullptr;

}  // namespace

VoiceDialogs& VoiceDialogs::current() { return g_installed ? *g_installed : g_cancelled; }

void VoiceDialogs::install(VoiceDialogs* dialogs) { g_installed = dialogs; }
