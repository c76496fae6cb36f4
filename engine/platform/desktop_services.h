#pragma once

#include "install_run.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

namespace qevx {

// The services the install run is given on a desktop, on Qt Core only: a steady clock, the
// process's current directory, waiting on the running event dispatcher, and the pak's install
// (pak_install.h).
class DesktopServices final : public InstallServices {
public:
    DesktopServices();

    std::string currentDirectory() override;
    double elapsedSeconds() override;
    void waitForEvents(double maxSeconds) override;
    InstallResult installPak(const std::string& source, const std::string& destination) override;
    // A pak2.pak with the bytes of one of the eighteen paks in folder is the add-on's own too, and
    // is replaced without being kept, as one from the source's folder is.
    void recognisePaksIn(std::string folder);

private:
    QElapsedTimer clock;
    std::vector<std::string> otherPakFolders;
};

} // namespace qevx
