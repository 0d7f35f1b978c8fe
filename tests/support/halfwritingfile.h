#pragma once
// A settings file whose save writes the first half of the new content and then fails, as a
// full disk would: tests may run as root, where no file permission stops a write.
#include "settings/settingsfile.h"

#include <QIODevice>

class HalfWritingFile final : public SettingsFile {
public:
    using SettingsFile::SettingsFile;

protected:
    bool writeContent(QIODevice& file, const QByteArray& content) override {
        file.write(content.left(content.size() / 2));
        return false;
    }
};
