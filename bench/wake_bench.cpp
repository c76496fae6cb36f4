// How often the program wakes while nobody touches it, counted from outside as the voluntary
// context switches of all its threads, against a minimal text window: idle on the main window,
// idle on the finish page with the main window hidden, and the processor time of the middle of the
// install run's two-second pause. The windows are driven by key presses through xdotool. X11 and
// Linux only: run it under a virtual display with no accessibility bridge, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/wake_bench [seconds] [program]
// The program defaults to the QEVX of this build; the yardstick is bench/text_window.

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Time for the program to start, map and paint its window before counting.
constexpr auto settle = 3s;
// Time for a key press to take effect: a page is created, shown and painted.
constexpr auto keyEffect = 1500ms;

std::optional<pid_t> start(const char* program)
{
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        // The accessibility bridge would wake the program on its own behalf.
        setenv("QT_ACCESSIBILITY", "0", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Summed over the process's threads: each file's field that follows key, or the first field.
long long sumOverThreads(pid_t pid, const char* file, const std::string& key)
{
    long long sum = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / file);
        std::string word;
        if (key.empty()) {
            long long value = 0;
            if (in >> value)
                sum += value;
            continue;
        }
        while (in >> word)
            if (word == key) {
                long long value = 0;
                in >> value;
                sum += value;
                break;
            }
    }
    return sum;
}

long long voluntarySwitches(pid_t pid) { return sumOverThreads(pid, "status", "voluntary_ctxt_switches:"); }

// Nanoseconds on a processor, from the scheduler's own accounting.
long long processorNs(pid_t pid) { return sumOverThreads(pid, "schedstat", ""); }

double wakesPerSecond(pid_t pid, std::chrono::seconds span)
{
    const long long before = voluntarySwitches(pid);
    std::this_thread::sleep_for(span);
    return double(voluntarySwitches(pid) - before) / double(span.count());
}

// Gives the program's visible window the keyboard focus and presses keys there.
bool press(pid_t pid, const char* keys)
{
    const std::string command = "xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                " windowfocus key --clearmodifiers " + keys + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::chrono::seconds span(argc > 1 ? std::atoi(argv[1]) : 10);
    const char* program = argc > 2 ? argv[2] : QEVX_PROGRAM;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "wake_bench: no X display (run it under xvfb-run)\n");
        return 1;
    }

    const std::optional<pid_t> yardstick = start(TEXT_WINDOW_PROGRAM);
    if (!yardstick)
        return 1;
    std::this_thread::sleep_for(settle);
    std::printf("text window, idle:                    %5.1f wake-ups a second\n", wakesPerSecond(*yardstick, span));
    stop(*yardstick);

    const std::optional<pid_t> qevx = start(program);
    if (!qevx)
        return 1;
    std::this_thread::sleep_for(settle);
    std::printf("QEVX, idle on the main window:        %5.1f wake-ups a second\n", wakesPerSecond(*qevx, span));
    // Summary page, path page, finish page; each "&Next >" hides the page before.
    for (int page = 0; page < 3; ++page) {
        if (!press(*qevx, "alt+n")) {
            std::fprintf(stderr, "wake_bench: xdotool could not drive the program to the finish page\n");
            stop(*qevx);
            return 1;
        }
        std::this_thread::sleep_for(keyEffect);
    }
    std::printf("QEVX, idle on the finish page:        %5.1f wake-ups a second\n", wakesPerSecond(*qevx, span));
    // "&Finish" starts the install run; its middle 1.5 s lie inside the pause, clear of the press
    // and of what follows the pause.
    if (!press(*qevx, "alt+f")) {
        std::fprintf(stderr, "wake_bench: xdotool could not press Finish\n");
        stop(*qevx);
        return 1;
    }
    std::this_thread::sleep_for(250ms);
    const long long before = processorNs(*qevx);
    const auto middle = 1500ms;
    std::this_thread::sleep_for(middle);
    const double share = double(processorNs(*qevx) - before) / double(std::chrono::nanoseconds(middle).count());
    std::printf("QEVX, the pause:                      %5.3f %% of one core\n", 100 * share);
    stop(*qevx);
    return 0;
}
