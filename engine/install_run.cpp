#include "install_run.h"

#include <algorithm>

namespace qevx {

namespace {

constexpr double pauseSeconds = 2.0;
// Long enough to leave the processor idle, short enough that the pause ends on time.
constexpr double longestWait = 0.05;
constexpr int progressPasses = 1000;
constexpr double progressStep = 0.5;

// Keeps pumping events for the whole pause, yielding the processor between pumps.
void pauseTwoSeconds(FinishPage& page, Platform& platform)
{
    const double start = platform.elapsedSeconds();
    for (;;) {
        const double passed = platform.elapsedSeconds() - start;
        if (passed >= pauseSeconds)
            return;
        page.PumpEvents();
        platform.waitForEvents(std::min(pauseSeconds - passed, longestWait));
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
