// Processor time of the install run's two-second pause against the time it lasts, on the real
// event loop. The spinning variant pumps without waiting between pumps, for comparison.
// POSIX only: processor time is std::clock, which counts wall time on Windows.
//   pause_bench [runs]

#include "desktop_services.h"
#include "pumping_page.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using namespace qevx;

// The real services, except that the copy is not made, so only the pause and the bar are timed.
class NoCopyServices final : public InstallServices {
public:
    explicit NoCopyServices(bool spin) : spin(spin) {}
    std::string currentDirectory() override { return desktop.currentDirectory(); }
    double elapsedSeconds() override { return desktop.elapsedSeconds(); }
    void waitForEvents(double maxSeconds) override
    {
        if (!spin)
            desktop.waitForEvents(maxSeconds);
    }
    InstallResult installPak(const std::string&, const std::string&) override { return {true, {}, {}, {}}; }

private:
    DesktopServices desktop;
    bool spin;
};

void measure(const char* name, bool spin)
{
    PumpingPage page;
    NoCopyServices services(spin);
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    installRun({"Red Crosshair", "Middle Quadrant", "QEV, crosshair only"}, "id1", page, services);
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%-9s wall %.3f s  processor %.4f s  = %6.2f %% of one core  (%ld pumps)\n", name, wall, cpu,
                100.0 * cpu / wall, page.pumps);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run)
        measure("waiting", false);
    measure("spinning", true);
    return 0;
}
