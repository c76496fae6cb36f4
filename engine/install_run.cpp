#include "install_run.h"

namespace qevx {

namespace {

constexpr double pauseSeconds = 2.0;
// The run makes a fixed 1000 passes of half a point each, however wide the bar: on the finish
// page's bar of 100 the first 200 fill it and the other 800 only find it full, as the run has
// always done. A bar with room for more stays where the 1000 passes leave it.
constexpr int progressPasses = 1000;
constexpr double progressStep = 0.5;

// Keeps pumping events for the whole pause. Between pumps it sleeps until an event comes or the
// pause is over; the time left is read after the pump, which may have run a whole nested install.
void pauseTwoSeconds(RunPage& page, InstallServices& services)
{
    const double start = services.elapsedSeconds();
    const auto timeLeft = [&] { return pauseSeconds - (services.elapsedSeconds() - start); };
    while (timeLeft() > 0) {
        page.pumpEvents();
        const double left = timeLeft();
        if (left <= 0)
            return;
        services.waitForEvents(left);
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

InstallResult installRun(const SummaryLines& lines, const std::string& installDirectory, RunPage& page,
                      InstallServices& services)
{
    const std::optional<std::string_view> file = pakTableLookup(lines);
    // Without a pak there is no folder to take it from.
    const std::string folder = file ? services.currentDirectory() : std::string();
    const InstallPaths paths = installPaths(folder, file, installDirectory);

    page.hideLine(StatusLine::Prompt);
    page.showLine(StatusLine::Working);
    pauseTwoSeconds(page, services);
    fillProgress(page);

    InstallResult result = services.installPak(paths.source, paths.destination);
    if (!result.installed)
        return result;

    page.hideLine(StatusLine::Working);
    page.showLine(StatusLine::Completion);
    return result;
}

} // namespace qevx
