#pragma once
// A settings file of the test's own, in a folder of its own: the program's default file lies
// beside the test executable, where tests running at the same time would share it (and its
// lock, which makes all but one a second copy).
//   ScratchSettings scratch;  Program program(scratch.file());
#include "settings/settingsfile.h"

#include <QTemporaryDir>

#include <memory>

struct ScratchSettings {
    QTemporaryDir dir;
    std::unique_ptr<SettingsFile> file() const {
        return std::make_unique<SettingsFile>(dir.filePath(QStringLiteral("FB24.in4")));
    }
};
