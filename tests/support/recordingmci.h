#pragma once
// An MciDevice double that records every command instead of playing it, installed for its
// lifetime. Each command succeeds unless `answer` says otherwise; `answer` may also stand in
// for what the command takes, e.g. pause as long as a waited-for play would last.
#include "platform/mcidevice.h"

#include <QStringList>

#include <functional>

class RecordingMci final : public MciDevice {
public:
    RecordingMci() { MciDevice::install(this); }
    ~RecordingMci() override { MciDevice::install(nullptr); }

    int sendString(const QString& command) override {
        commands.push_back(command);
        return answer ? answer(command) : 0;
    }
    bool playBuffer(const QString& channel, const QByteArray&) override {
        bufferCalls.push_back(QStringLiteral("play ") + channel);
        return true;
    }
    void stopBuffer(const QString& channel) override {
        bufferCalls.push_back(QStringLiteral("stop ") + channel);
    }
    bool isPlaying(const QString&) override { return false; }

    std::function<int(const QString&)> answer;
    QStringList commands;
    QStringList bufferCalls;
};
