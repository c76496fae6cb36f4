#pragma once

#include "install_run.h"

#include <QElapsedTimer>

#include <string>
#include <string_view>
#include <vector>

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
    // A pak2.pak with the bytes of one of the eighteen paks in folder is the add-on's own too, and
    // is replaced without being kept, as one from the source's folder is.
    void recognisePaksIn(std::string folder);

private:
    QElapsedTimer clock;
    std::vector<std::string> otherPakFolders;
};

// The file named name in folder, in any letter case, as paks unpacked from old archives are named
// ("RUQEV.PAK"): the exact name first, else the first of the others in the order of their bytes.
// Empty where the folder holds none.
std::string fileInAnyCase(const std::string& folder, std::string_view name);

} // namespace qevx
