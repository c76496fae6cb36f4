/*
 * Gives an install run its time, current directory, bounded waiting and pak install. The clock
 * starts at construction, so elapsed seconds count from there. Folders passed to recognisePaksIn
 * gather in a list that installPak hands on, so add them before the install they are meant for.
 */
#include "desktop_services.h"

#include "pak_install.h"
#include "system_paths.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace qevx {

DesktopServices::DesktopServices() { clock.start(); }

std::string DesktopServices::currentDirectory()
{
    std::error_code error;
    return bytesOf(std::filesystem::current_path(error));
}

double DesktopServices::elapsedSeconds() { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }

void DesktopServices::waitForEvents(double maxSeconds)
{
    // Rounded up, so 0.0004 seconds waits 1 ms instead of returning at once; zero or less does not
    // wait.
    const auto limit = std::chrono::milliseconds(static_cast<long long>(std::ceil(maxSeconds * 1000)));
    if (limit.count() <= 0)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        std::this_thread::sleep_for(limit);
        return;
    }
    // The timer bounds the wait; any window event that comes first ends it sooner.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(limit);
    dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
}

void DesktopServices::recognisePaksIn(std::string folder) { otherPakFolders.push_back(std::move(folder)); }

InstallResult DesktopServices::installPak(const std::string& source, const std::string& destination)
{
    // Qualified, because the plain name would find this two-argument member first.
    return qevx::installPak(source, destination, otherPakFolders);
}

} // namespace qevx
