#include "install_run.h"

namespace qevx {

namespace {

constexpr double pauseSeconds = 2.0;
constexpr int progressPasses = 1000;
constexpr double progressStep = 0.5;

// Keeps pumping events for the whole pause. Between pumps it sleeps until an event comes or the
// pause is over; the time left is read after the pump, which may have run a whole nested install.
void pauseTwoSeconds(RunPage& page, Platform& platform)
{
    const double start = platform.elapsedSeconds();
    const auto timeLeft = [&] { return pauseSeconds - (platform.elapsedSeconds() - start); };
    while (timeLeft() > 0) {
        page.pumpEvents();
        const double left = timeLeft();
        if (left <= 0)
            return;
        platform.waitForEvents(left);
    }
}

void fillProgress(RunPage& page)
{
    for (int pass = 1; pass <= progressPasses; ++pass) {
        const float maximum = page.progressMax();
        if (page.progressValue() < maximum)
            page.setProgressValue(static_cast<float>(static_cast<double>(page.progressValue()) + progressStep));
    }
}

} // namespace

InstallPaths installPaths(std::string_view pakFolder, std::optional<std::string_view> pakFile,
                          std::string_view installDirectory)
{
    return {pakFile ? joinPath(pakFolder, *pakFile) : std::string(), joinPath(installDirectory, destinationName)};
}

CopyResult installRun(const SummaryLines& lines, const std::string& installDirectory, RunPage& page,
                      Platform& platform)
{
    const std::optional<std::string_view> file = pakTableLookup(lines);
    // Without a pak there is no folder to take it from.
    const std::string folder = file ? platform.currentDirectory() : std::string();
    const InstallPaths paths = installPaths(folder, file, installDirectory);

    page.hideLine(StatusLine::Prompt);
    page.showLine(StatusLine::Working);
    pauseTwoSeconds(page, platform);
    fillProgress(page);

    CopyResult result = platform.copyFile(paths.source, paths.destination);
    if (!result.copied)
        return result;

    page.hideLine(StatusLine::Working);
    page.showLine(StatusLine::Completion);
    return result;
}

} // namespace qevx
