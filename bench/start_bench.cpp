// Time from process start until the X server maps the program's main window, and the program's
// peak memory, against the same for a minimal text window, started in turns. X11 and POSIX only:
// run it under a virtual display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/start_bench [rounds] [program] [yardstick]
// The program defaults to the QEVX of this build (another, such as an older build, may be
// given), the yardstick to bench/text_window. Each may be a command of words parted by spaces,
// such as "wine QEVX.exe" for the Windows build under Wine, whose loader stays the process that
// is measured. Both start in the current directory.

#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// After the map the window still paints; both programs get the same time for it before they are
// stopped, so that their peak memory covers a shown window.
constexpr auto settle = std::chrono::milliseconds(300);
constexpr int mapTimeoutMs = 10000;

struct Start {
    double seconds;
    long peakKiB;
};

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The process that owns a window, as it says itself (Qt sets _NET_WM_PID on its windows).
std::optional<pid_t> ownerOf(xcb_connection_t* x, xcb_window_t window, xcb_atom_t netWmPid)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<pid_t> pid;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
    std::free(reply);
    return pid;
}

// Waits for the first top-level window of pid to be mapped; false on a timeout or a lost server.
bool waitForMap(xcb_connection_t* x, pid_t pid, xcb_atom_t netWmPid)
{
    const auto giveUp = Clock::now() + std::chrono::milliseconds(mapTimeoutMs);
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const bool ours = mapped && !map->override_redirect && ownerOf(x, map->window, netWmPid) == pid;
            std::free(event);
            if (ours)
                return true;
        }
        if (xcb_connection_has_error(x))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&fd, 1, int(left));
    }
}

// The words of a command, parted by spaces.
std::vector<std::string> wordsOf(const std::string& command)
{
    std::vector<std::string> words;
    std::istringstream stream(command);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::optional<Start> startOnce(xcb_connection_t* x, xcb_atom_t netWmPid, const char* program)
{
    std::vector<std::string> words = wordsOf(program);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const auto begin = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // What the programs print is not measured.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    const bool mapped = waitForMap(x, pid, netWmPid);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::this_thread::sleep_for(settle);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !mapped)
        return std::nullopt;
    return Start{seconds, usage.ru_maxrss};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "start_bench: no X display (run it under xvfb-run)\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t netWmPid = atom(x, "_NET_WM_PID");

    const char* const programs[] = {argc > 2 ? argv[2] : QEVX_PROGRAM, argc > 3 ? argv[3] : TEXT_WINDOW_PROGRAM};
    std::vector<double> seconds[2], peak[2];
    // One start of each before counting, so that both find the libraries in the page cache.
    for (int round = -1; round < rounds; ++round) {
        // In turns, each first in every other round.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2 == 0 ? 0 : 1;
            const std::optional<Start> start = startOnce(x, netWmPid, programs[which]);
            if (!start) {
                std::fprintf(stderr, "start_bench: %s showed no window\n", programs[which]);
                return 1;
            }
            if (round >= 0) {
                seconds[which].push_back(start->seconds);
                peak[which].push_back(double(start->peakKiB));
            }
        }
    }
    const char* const names[] = {"QEVX", "text window"};
    for (int which = 0; which < 2; ++which)
        std::printf("%-12s window mapped after %6.1f ms, peak memory %6.2f MiB (medians of %d)\n", names[which],
                    1000 * median(seconds[which]), median(peak[which]) / 1024, rounds);
    // The two starts of a round come close together, so their ratio shrugs off a load that drifts.
    std::vector<double> timeRatios, peakRatios;
    for (int round = 0; round < rounds; ++round) {
        timeRatios.push_back(seconds[0][round] / seconds[1][round]);
        peakRatios.push_back(peak[0][round] / peak[1][round]);
    }
    std::printf("QEVX / text window: time %.3f, peak memory %.3f (ratios of the medians)\n",
                median(seconds[0]) / median(seconds[1]), median(peak[0]) / median(peak[1]));
    std::printf("QEVX / text window: time %.3f, peak memory %.3f (medians of the rounds' ratios)\n",
                median(timeRatios), median(peakRatios));
    xcb_disconnect(x);
    return 0;
}
