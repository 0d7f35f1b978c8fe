#pragma once
// The sounds SndPlay starts, read off the commands a RecordingMci gets: one entry a sound,
// "name alias sync" (the file's name, the channel "S1".."S4", −1 for a sound waited for and 0
// for one played on), in the order they start, each handed to `onSound` as it starts. SndPlay
// sends nothing for a file that does not exist, so the sounds are made here: file("step.wav").
#include "platform/appidentity.h"
#include "support/recordingmci.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class SoundLog {
public:
    SoundLog() {
        mci.answer = [this](const QString& command) {
            note(command);
            return 0;
        };
    }

    // A sound file of this name in a folder of the log's own; its path.
    QString file(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("RIFF");
        return path;
    }

    RecordingMci mci;
    QStringList sounds;
    std::function<void(const QString&)> onSound;

private:
    void note(const QString& command) {
        static const QRegularExpression open(
            QStringLiteral("^open \"(.*)\" type \\S+ alias (\\S+) wait$"));
        static const QRegularExpression play(QStringLiteral("^play (\\S+) from 0( wait)?$"));
        const QString base = executableBaseName();
        if (const auto m = open.match(command); m.hasMatch()) {
            m_opened[m.captured(2)] = QFileInfo(m.captured(1)).fileName();
        } else if (const auto m = play.match(command); m.hasMatch()) {
            const QString device = m.captured(1);
            const QString entry =
                m_opened.value(device) + u' ' + device.mid(base.size()) + u' ' +
                (m.captured(2).isEmpty() ? QStringLiteral("0") : QStringLiteral("-1"));
            sounds << entry;
            if (onSound) onSound(entry);
        }
    }

    QTemporaryDir m_dir;
    QHash<QString, QString> m_opened;  // device alias → the file's name
};
