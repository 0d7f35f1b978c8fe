#include "platform/mcidevice.h"

#include "platform/sdlmci.h"

namespace {

MciDevice* g_installed = nullptr;

}  // namespace

MciDevice& MciDevice::current() {
    if (g_installed) return *g_installed;
    // Made on first use, so that a run that never plays a sound never touches the audio
    // system; the device itself opens the sound card only at the first "open".
    static SdlMci real;
    return real;
}

void MciDevice::install(MciDevice* device) { g_installed = device; }
