#pragma once
// A WindowSystem double that records regions and move requests instead of asking the window
// manager, installed for its lifetime.
#include "platform/windowsystem.h"

#include <QRegion>

#include <vector>

class RecordingWindowSystem final : public WindowSystem {
public:
    RecordingWindowSystem() { WindowSystem::install(this); }
    ~RecordingWindowSystem() override { WindowSystem::install(nullptr); }

    void setWindowRegion(QWidget* window, const QRegion& region) override {
        regions.push_back({window, region});
    }
    bool startSystemMove(QWidget* window) override {
        moves.push_back(window);
        return systemMoves;
    }
    bool systemMoves = true;  // what startSystemMove answers

    struct RegionCall {
        QWidget* window;
        QRegion region;
    };
    std::vector<RegionCall> regions;
    std::vector<QWidget*> moves;
};
