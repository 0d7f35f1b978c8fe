#pragma once
// A settings file whose save writes the whole new content and then finds that the disk did not
// take it: the sync through the file's handle fails with EIO, as on a disk that is going.
// Tests may run as root on a healthy disk, where a real fdatasync never fails.
#include "settings/settingsfile.h"

#include <QFileDevice>

#include <cerrno>

class FailingSyncFile final : public SettingsFile {
public:
    using SettingsFile::SettingsFile;
    int syncs = 0;

protected:
    bool syncContent(QFileDevice&) override {
        ++syncs;
        errno = EIO;
        return false;
    }
};
