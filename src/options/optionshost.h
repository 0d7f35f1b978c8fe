#pragma once
// What the options dialog and the start-up's load ask of the windows around them, which they
// may not know themselves: apply the appearance settings to the board, show the panel
// picture of the backlight mode again, describe a ticket plug-in, and open a folder in the
// file manager. The application supplies the real one; until then (and in tests that need
// nothing else) these do nothing and a plug-in is never valid.
#include <QString>

#include <cstdint>

class OptionsHost {
public:
    virtual ~OptionsHost() = default;
    virtual void SetProp() {}
    virtual void ApplyBacklight() {}
    // Non-zero when the plug-in was described.
    virtual int32_t SetPlgin(const QString& /*strFileName*/) { return 0; }
    virtual void openFolder(const QString& /*path*/) {}
    // The plug-in page's "..." button: choose a plug-in file and take it on.
    virtual void choosePlugin() {}
};
