#pragma once

#include "install_run.h"

#include <QElapsedTimer>

namespace qevx {

// The real services, on Qt Core only: a steady clock, the process's current directory, waiting on
// the running event dispatcher, and an all-or-nothing copy of a checked Quake pak.
class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();

    std::string currentDirectory() override;
    double elapsedSeconds() override;
    void waitForEvents(double maxSeconds) override;
    CopyResult copyFile(const std::string& source, const std::string& destination) override;

private:
    QElapsedTimer clock;
};

} // namespace qevx
