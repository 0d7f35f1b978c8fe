#pragma once
// SDL's ALSA driver, with ALSA configured so that its default device cannot be opened, as on
// a machine with neither a sound card nor a sound server; whatever the machine has, no
// sound comes out. ALSA's library then writes the failure to standard error unless kept
// quiet. Set for the object's lifetime; ALSA reads its configuration once per process.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

class AlsaWithoutDevice {
public:
    AlsaWithoutDevice()
        : m_driver(qgetenv("SDL_AUDIODRIVER")), m_config(qgetenv("ALSA_CONFIG_PATH")) {
        const QString path = m_dir.filePath(QStringLiteral("asound.conf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("pcm.!default { type plug slave.pcm \"nosuchdevice\" }\n");
        qputenv("SDL_AUDIODRIVER", "alsa");
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
    }
    ~AlsaWithoutDevice() {
        qputenv("SDL_AUDIODRIVER", m_driver);
        if (m_config.isNull())
            qunsetenv("ALSA_CONFIG_PATH");
        else
            qputenv("ALSA_CONFIG_PATH", m_config);
    }
    AlsaWithoutDevice(const AlsaWithoutDevice&) = delete;
    AlsaWithoutDevice& operator=(const AlsaWithoutDevice&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_driver;
    QByteArray m_config;
};
