#pragma once

#include "pak_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qevx {

enum class StatusLine : std::uint8_t { Prompt, Working, Completion };

// The install run's view of the page it works on: the three status lines, the progress bar,
// and the pending window events, which it lets through during the pause; its only contact with
// the finish page.
class RunPage {
public:
    virtual void showLine(StatusLine line) = 0;
    virtual void hideLine(StatusLine line) = 0;
    virtual float progressMax() = 0;
    virtual float progressValue() = 0;
    virtual void setProgressValue(float value) = 0;
    virtual void pumpEvents() = 0;

protected:
    ~RunPage() = default;
};

// failure: which file and what went wrong, in words a Quake player can act on, ending with the
// system's own error text where there is one. Empty when installed. kept: where the pak2.pak that was
// replaced now lies, when it was another add-on's; empty when nothing was kept. linkTarget: where
// the link that stood at pak2.pak and was replaced pointed, as the link held it; that file is left
// as it was. Empty when no link was replaced.
struct InstallResult {
    bool installed = false;
    std::string failure;
    std::string kept;
    std::string linkTarget;
};

// What the install run needs of the system it runs on. Paths are as the file system holds them: on
// Linux any bytes, on Windows UTF-8.
class InstallServices {
public:
    // Without a trailing separator except at a root.
    virtual std::string currentDirectory() = 0;
    // Monotonic: unaffected by the time of day or changes to the system clock.
    virtual double elapsedSeconds() = 0;
    // Yields the processor for at most maxSeconds: handles the window events that arrive meanwhile
    // and returns once some have been handled, or when maxSeconds have passed with none.
    virtual void waitForEvents(double maxSeconds) = 0;
    // Replaces destination with a copy of source, or leaves it exactly as it was. A destination that
    // is none of the paks in source's folder is kept beside it first, under a name the game does
    // not load. An empty source (no pak matched the choices) fails without touching anything.
    virtual InstallResult installPak(const std::string& source, const std::string& destination) = 0;

protected:
    ~InstallServices() = default;
};

// What an install copies and where to: the pak file (pakTableLookup) in the paks' folder, and
// pak2.pak in the install directory. The source is empty when no pak matched the choices.
struct InstallPaths {
    std::string source;
    std::string destination;
};
InstallPaths installPaths(std::string_view pakFolder, std::optional<std::string_view> pakFile,
                          std::string_view installDirectory);

// Lookup, paths, status lines, two-second pause, progress, copy, status lines. At a failed copy
// the run stops before its last step: the working line stays and no completion line shows.
InstallResult installRun(const SummaryLines& lines, const std::string& installDirectory, RunPage& page,
                      InstallServices& services);

} // namespace qevx
