#include "install_run.h"

namespace qevx {

namespace {

constexpr double pauseSeconds = 2.0;
constexpr int progressPasses = 1000;
constexpr double progressStep = 0.5;

// Keeps pumping events for the whole pause. Between pumps it sleeps until an event comes or the
// pause is over; the time left is read after the pump, which may have run a whole nested install.
void pauseTwoSeconds(FinishPage& page, Platform& platform)
{
    const double start = platform.elapsedSeconds();
    const auto timeLeft = [&] { return pauseSeconds - (platform.elapsedSeconds() - start); };
    while (timeLeft() > 0) {
        page.PumpEvents();
        const double left = timeLeft();
        if (left <= 0)
            return;
        platform.waitForEvents(left);
    }
}

void fillProgress(FinishPage& page)
{
    for (int pass = 1; pass <= progressPasses; ++pass) {
        const float maximum = page.ProgressMax();
        if (page.ProgressValue() < maximum)
            page.SetProgressValue(static_cast<float>(static_cast<double>(page.ProgressValue()) + progressStep));
    }
}

} // namespace

CopyResult installRun(const SummaryLines& lines, const std::string& installDirectory, FinishPage& page,
                      Platform& platform)
{
    const std::optional<std::string_view> file = pakTableLookup(lines);
    const std::string source = file ? joinPath(platform.currentDirectory(), *file) : std::string();
    const std::string destination = joinPath(installDirectory, destinationName);

    page.HideLine(StatusLine::Prompt);
    page.ShowLine(StatusLine::Working);
    pauseTwoSeconds(page, platform);
    fillProgress(page);

    CopyResult result = platform.copyFile(source, destination);
    if (!result.copied)
        return result;

    page.HideLine(StatusLine::Working);
    page.ShowLine(StatusLine::Completion);
    return result;
}

} // namespace qevx
