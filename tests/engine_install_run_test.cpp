#include "install_run.h"
#include "paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

using namespace qevx;

const SummaryLines redUpperQev{"Red Crosshair", "Upper Quadrant", "QEV, crosshair only"};
const SummaryLines blueUpperQev{"Blue Crosshair", "Upper Quadrant", "QEV, crosshair only"};
const SummaryLines redLowerQevx{"Red Crosshair", "Lower Quadrant", "QEV, crosshair and player marking"};

std::string sep(std::string_view text) { return std::string(pathSeparator) + std::string(text); }

const char* name(StatusLine line)
{
    switch (line) {
    case StatusLine::Prompt:
        return "Prompt";
    case StatusLine::Working:
        return "Working";
    case StatusLine::Completion:
        return "Completion";
    }
    return "?";
}

// Everything the run does, in order; progress calls are logged apart, since there are thousands.
struct Log {
    std::vector<std::string> calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    std::ptrdiff_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    std::ptrdiff_t indexOf(const std::string& call, std::size_t from = 0) const
    {
        const auto found = std::find(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), call);
        return found == calls.end() ? -1 : found - calls.begin();
    }
};

// A loop that never ends makes the fakes throw, so a broken pause fails instead of hanging.
constexpr int callLimit = 10000;

// The time both fakes see. It moves while the run waits (as a real clock moves while the
// processor idles) and, when pumpSeconds is set, while events are handled. A coarse clock reads
// in whole ticks, as some system clocks do, so a reading can be exactly two seconds on.
struct FakeClock {
    double now = 0;
    double tick = 0;
    double pumpSeconds = 0;
    double read() const { return tick > 0 ? std::floor(now / tick) * tick : now; }
};

class FakeServices final : public InstallServices {
public:
    FakeServices(Log& log, FakeClock& clock) : log(log), clock(clock) {}

    std::string currentDirectory() override
    {
        log.add("currentDirectory");
        return directory;
    }
    double elapsedSeconds() override
    {
        if (readings.size() >= 10 * callLimit)
            throw std::runtime_error("the clock was read 100000 times: the pause never ends");
        log.add("clock");
        readings.push_back(clock.read());
        return readings.back();
    }
    // Ends when the next event arrives, having handled it, or at its limit when none comes first.
    void waitForEvents(double maxSeconds) override
    {
        log.add("wait");
        waits.push_back(maxSeconds);
        const double limit = clock.now + maxSeconds;
        if (handledAt.size() < arrivals.size() && arrivals[handledAt.size()] <= limit) {
            clock.now = std::max(clock.now, arrivals[handledAt.size()]);
            handledAt.push_back(clock.now);
        } else {
            clock.now = limit;
            timedOutAt.push_back(clock.now);
        }
    }
    InstallResult installPak(const std::string& source, const std::string& destination) override
    {
        log.add("copy " + source + " -> " + destination);
        copiedAt.push_back(clock.now);
        return copyResult;
    }

    Log& log;
    FakeClock& clock;
    std::string directory = sep("paks");
    InstallResult copyResult{true, {}, {}, {}};
    std::vector<double> readings;
    std::vector<double> waits;
    std::vector<double> copiedAt;
    // Window events, by the time each arrives, in order, and when the wait handled each.
    std::vector<double> arrivals;
    std::vector<double> handledAt;
    // When each wait that no event ended was over.
    std::vector<double> timedOutAt;
};

class FakePage final : public RunPage {
public:
    FakePage(Log& log, FakeClock& clock) : log(log), clock(clock) {}

    void showLine(StatusLine line) override
    {
        log.add(std::string("showLine ") + name(line));
        shown[static_cast<int>(line)] = true;
    }
    void hideLine(StatusLine line) override
    {
        log.add(std::string("hideLine ") + name(line));
        shown[static_cast<int>(line)] = false;
    }
    float progressMax() override
    {
        // Each pass starts here, so this is the value after the pass before.
        valueBeforePass.push_back(value);
        progressCalls += 'M';
        if (log.calls.empty() || log.calls.back() != "progress")
            log.add("progress");
        return maximum;
    }
    float progressValue() override
    {
        progressCalls += 'V';
        return value;
    }
    void setProgressValue(float newValue) override
    {
        progressCalls += 'S';
        value = newValue;
    }
    void pumpEvents() override
    {
        if (++pumps > callLimit)
            throw std::runtime_error("10000 pumps: the pause never ends");
        log.add("pumpEvents");
        clock.now += clock.pumpSeconds;
        if (onPump)
            onPump();
    }

    bool isShown(StatusLine line) const { return shown[static_cast<int>(line)]; }
    float valueAfterPass(std::size_t pass) const { return pass < valueBeforePass.size() ? valueBeforePass[pass] : value; }

    Log& log;
    FakeClock& clock;
    bool shown[3] = {true, false, false};
    float maximum = 100;
    float value = 0;
    // One letter per call, in order: M progressMax, V progressValue, S setProgressValue.
    std::string progressCalls;
    int pumps = 0;
    std::vector<float> valueBeforePass;
    std::function<void()> onPump;
};

// A large start: a monotonic clock reads whatever it reads, and the pause counts from there.
constexpr double lateClock = 86399.0;

class InstallRun : public testing::Test {
protected:
    Log log;
    FakeClock clock{lateClock};
    FakeServices services{log, clock};
    FakePage page{log, clock};
    const std::string installDirectory = sep("quake") + sep("id1");
};

TEST_F(InstallRun, StepsComeInOrder)
{
    const InstallResult result = installRun(blueUpperQev, installDirectory, page, services);
    EXPECT_TRUE(result.installed);
    EXPECT_TRUE(result.failure.empty());

    // Lookup and paths before the screen changes; the pause checks the clock before its first pump.
    const std::vector<std::string> start(log.calls.begin(), log.calls.begin() + 6);
    EXPECT_EQ(start, (std::vector<std::string>{"currentDirectory", "hideLine Prompt", "showLine Working", "clock",
                                               "clock", "pumpEvents"}));
    const std::vector<std::string> end(log.calls.end() - 5, log.calls.end());
    EXPECT_EQ(end, (std::vector<std::string>{"clock", "progress",
                                             "copy " + sep("paks") + sep("buqev.pak") + " -> " + installDirectory +
                                                 sep("pak2.pak"),
                                             "hideLine Working", "showLine Completion"}));
    EXPECT_EQ(log.count("progress"), 1) << "the progress loop pumps no events and waits for nothing";
    EXPECT_EQ(log.count("currentDirectory"), 1);
}

struct ClockCase {
    const char* name;
    FakeClock clock;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// Starts at any hour (monotonic clocks read whatever they read), exact and coarse clocks, pumps
// that take no time and pumps that take some: two seconds must pass exactly the same way in each.
const ClockCase clockCases[] = {
    {"AtZero", {0.0}},
    {"OneSecondBeforeMidnight", {lateClock}},
    {"AfterThirtyYears", {86400.0 * 365 * 30}},
    {"AtAFractionOfASecond", {1e9 + 0.25}},
    {"PumpsTakeTime", {0.999, 0, 0.013}},
    {"CoarseClock", {lateClock, 1.0 / 16}},
    {"CoarseClockAndPumpsTakeTime", {0.0, 1.0 / 64, 0.007}},
};

class Pause : public testing::TestWithParam<ClockCase> {};

TEST_P(Pause, PumpsUntilTwoSecondsHavePassedAndNotOnceMore)
{
    Log log;
    FakeClock clock = GetParam().clock;
    FakeServices services(log, clock);
    FakePage page(log, clock);
    installRun(blueUpperQev, sep("id1"), page, services);

    const auto pauseBegins = static_cast<std::size_t>(log.indexOf("clock"));
    const auto pauseEnds = static_cast<std::size_t>(log.indexOf("progress"));
    ASSERT_LT(pauseBegins, pauseEnds);
    ASSERT_FALSE(services.readings.empty());
    const double start = services.readings.front();
    const double end = start + 2.0;
    // The remaining time is worked out in floating point: allow its last bits.
    const double rounding = 1e-6;

    std::size_t reading = 0;
    std::size_t wait = 0;
    for (std::size_t i = pauseBegins; i < pauseEnds; ++i) {
        const std::string& call = log.calls[i];
        if (call == "clock") {
            ++reading;
        } else if (call == "pumpEvents") {
            ASSERT_GE(reading, 2u) << "the pause start, then a reading, before the first pump";
            EXPECT_EQ(log.calls[i - 1], "clock") << "the clock is read right before pump " << i;
            EXPECT_LT(services.readings[reading - 1], end) << "a pump after two seconds had passed";
        } else if (call == "wait") {
            ASSERT_GE(reading, 1u);
            ASSERT_LT(wait, services.waits.size());
            EXPECT_GT(services.waits[wait], 0.0);
            EXPECT_LE(services.readings[reading - 1] + services.waits[wait], end + rounding)
                << "a wait that reaches past the end of the pause, from " << services.readings[reading - 1] - start;
            ++wait;
        } else {
            ADD_FAILURE() << "the pause called " << call;
        }
    }
    // Left at the first reading two seconds on, not one reading later.
    ASSERT_GE(reading, 2u);
    EXPECT_EQ(log.calls[pauseEnds - 1], "clock");
    EXPECT_GE(services.readings[reading - 1], end) << "the pause ended early";
    EXPECT_LT(services.readings[reading - 2], end) << "the pause read the clock past its end and went on";
}

TEST_P(Pause, SleepsUntilAnEventArrivesOrThePauseIsOver)
{
    Log log;
    FakeClock clock = GetParam().clock;
    FakeServices services(log, clock);
    FakePage page(log, clock);
    // Two events in quick succession, then one late in the pause.
    services.arrivals = {clock.now + 0.3, clock.now + 0.31, clock.now + 1.5};
    installRun(blueUpperQev, sep("id1"), page, services);

    ASSERT_FALSE(services.readings.empty());
    const double end = services.readings.front() + 2.0;
    const double rounding = 1e-6;
    // Handled as it comes, or right after the pump that was running when it came.
    ASSERT_EQ(services.handledAt.size(), services.arrivals.size());
    for (std::size_t i = 0; i < services.arrivals.size(); ++i)
        EXPECT_LE(services.handledAt[i] - services.arrivals[i], clock.pumpSeconds + rounding) << "event " << i;
    // With nothing to handle the pause sleeps to its end, and not past it.
    ASSERT_FALSE(services.timedOutAt.empty());
    const auto [first, last] = std::minmax_element(services.timedOutAt.begin(), services.timedOutAt.end());
    EXPECT_GE(*first, end - rounding) << "woke for nothing " << end - *first << " s before the end";
    EXPECT_LE(*last, end + clock.tick + rounding) << "slept " << *last - end << " s past the end";
    // No spinning: a wait between any two pumps.
    bool waitedSincePump = true;
    for (const std::string& call : log.calls) {
        if (call == "pumpEvents") {
            EXPECT_TRUE(waitedSincePump) << "two pumps without a wait between them";
            waitedSincePump = false;
        } else if (call == "wait") {
            waitedSincePump = true;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InstallRun, Pause, testing::ValuesIn(clockCases),
                         [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

struct ProgressCase {
    const char* name;
    float start;
    float maximum;
    int movingPasses;
    float after1;
    float after200;
    float after1000;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(std::string_view calls, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += calls;
    return all;
}

class Progress : public testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, MakesExactly1000PassesOfHalfSteps)
{
    const ProgressCase& c = GetParam();
    Log log;
    FakeClock clock{lateClock};
    FakeServices services(log, clock);
    FakePage page(log, clock);
    page.value = c.start;
    page.maximum = c.maximum;
    installRun(blueUpperQev, sep("id1"), page, services);

    // Each pass reads the maximum, then the value; a pass below the maximum reads the value again
    // and sets it. Passes that move the bar come first, since a full bar stays full.
    const std::string expected = repeated("MVVS", c.movingPasses) + repeated("MV", 1000 - c.movingPasses);
    EXPECT_EQ(page.progressCalls, expected);
    EXPECT_EQ(page.valueBeforePass.size(), 1000u);
    EXPECT_EQ(page.valueAfterPass(1), c.after1);
    EXPECT_EQ(page.valueAfterPass(200), c.after200);
    EXPECT_EQ(page.valueAfterPass(1000), c.after1000);
}

INSTANTIATE_TEST_SUITE_P(InstallRun, Progress,
                         testing::Values(
                             // First run on an empty bar: full at pass 200, the rest only read.
                             ProgressCase{"EmptyBar", 0, 100, 200, 0.5f, 100, 100},
                             // A later run on a full bar changes nothing.
                             ProgressCase{"FullBar", 100, 100, 0, 100, 100, 100},
                             ProgressCase{"OneStepShort", 99.5f, 100, 1, 100, 100, 100},
                             // A bar whose range the steps outlast stops moving after pass 1000.
                             ProgressCase{"LongerRange", 0, 1000, 1000, 0.5f, 100, 500}),
                         [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST_F(InstallRun, SecondRunOnAFullBarShowsWorkingBesideCompletionThenOnlyCompletion)
{
    installRun(blueUpperQev, installDirectory, page, services);
    bool workingAndCompletionDuringPause = false;
    page.onPump = [&] { workingAndCompletionDuringPause = page.isShown(StatusLine::Working) && page.isShown(StatusLine::Completion); };
    const std::size_t callsBefore = page.progressCalls.size();

    EXPECT_TRUE(installRun(blueUpperQev, installDirectory, page, services).installed);

    EXPECT_TRUE(workingAndCompletionDuringPause);
    EXPECT_EQ(page.progressCalls.substr(callsBefore), repeated("MV", 1000)) << "all 1000 passes only read";
    EXPECT_EQ(page.value, 100.0f);
    EXPECT_EQ(services.copiedAt.size(), 2u);
    EXPECT_FALSE(page.isShown(StatusLine::Prompt));
    EXPECT_FALSE(page.isShown(StatusLine::Working));
    EXPECT_TRUE(page.isShown(StatusLine::Completion));
}

TEST_F(InstallRun, RunStartedInsideThePauseLeavesTheOuterRunsValuesAlone)
{
    // Finish pressed once during the pause, after the user picked other choices and another folder.
    const std::string innerDirectory = sep("games") + sep("quake") + sep("id1");
    bool pressed = false;
    page.onPump = [&] {
        if (pressed)
            return;
        pressed = true;
        services.directory = sep("other");
        EXPECT_TRUE(installRun(redLowerQevx, innerDirectory, page, services).installed);
        log.add("inner run done");
    };

    EXPECT_TRUE(installRun(blueUpperQev, installDirectory, page, services).installed);

    const std::string innerCopy = "copy " + sep("other") + sep("rlqevx.pak") + " -> " + innerDirectory + sep("pak2.pak");
    const std::string outerCopy = "copy " + sep("paks") + sep("buqev.pak") + " -> " + installDirectory + sep("pak2.pak");
    const std::ptrdiff_t innerAt = log.indexOf(innerCopy);
    const std::ptrdiff_t innerDone = log.indexOf("inner run done");
    const std::ptrdiff_t outerAt = log.indexOf(outerCopy);
    ASSERT_GE(innerAt, 0);
    ASSERT_GE(outerAt, 0);
    EXPECT_LT(innerAt, outerAt);
    // The inner run does all its steps before control returns to the outer run's pause.
    EXPECT_EQ(log.calls[static_cast<std::size_t>(innerAt) + 1], "hideLine Working");
    EXPECT_EQ(log.calls[static_cast<std::size_t>(innerAt) + 2], "showLine Completion");
    // The inner run's two seconds count for the outer run's pause too: it pumps no more.
    EXPECT_EQ(log.indexOf("pumpEvents", static_cast<std::size_t>(innerDone)), -1);
    EXPECT_EQ(log.indexOf("wait", static_cast<std::size_t>(innerDone)), -1) << "the outer pause slept on past its end";
    EXPECT_EQ(services.copiedAt.size(), 2u);
    EXPECT_TRUE(page.isShown(StatusLine::Completion));
    EXPECT_FALSE(page.isShown(StatusLine::Working));
    EXPECT_EQ(page.value, 100.0f);
}

TEST_F(InstallRun, NoRowMatchedCopiesFromAnEmptySourceAndStopsThere)
{
    const SummaryLines quadrantNotChosen{"Blue Crosshair", "ERROR - Please Go back and select quadrant!",
                                         "QEV, crosshair only"};
    services.copyResult = {false, "Could not install a pak into /quake/id1: no pak matches the choices.", {}, {}};
    const InstallResult result = installRun(quadrantNotChosen, installDirectory, page, services);

    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, services.copyResult.failure);
    EXPECT_EQ(log.count("currentDirectory"), 0);
    // The destination is formed all the same; the copy has no source and fails.
    EXPECT_EQ(log.calls.back(), "copy  -> " + installDirectory + sep("pak2.pak"));
    // Everything up to the copy happens all the same; the working line stays, no completion line.
    EXPECT_EQ(page.value, 100.0f);
    EXPECT_GE(log.count("pumpEvents"), 1);
    EXPECT_FALSE(page.isShown(StatusLine::Prompt));
    EXPECT_TRUE(page.isShown(StatusLine::Working));
    EXPECT_FALSE(page.isShown(StatusLine::Completion));
}

TEST_F(InstallRun, FailedCopyStopsBeforeTheLastStepAndHandsBackTheReason)
{
    services.copyResult = {false, "Could not install /paks/buqev.pak into /quake/id1: the folder does not exist.", {}, {}};
    const InstallResult result = installRun(blueUpperQev, installDirectory, page, services);

    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.failure, services.copyResult.failure);
    EXPECT_TRUE(log.calls.back().starts_with("copy "));
    EXPECT_TRUE(page.isShown(StatusLine::Working));
    EXPECT_FALSE(page.isShown(StatusLine::Completion));
}

#ifdef _WIN32
// The file a path names, by Windows' own rules: those the file functions apply before opening it.
std::string fullPathName(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : "(GetFullPathName failed)";
}
#endif

// Where the run starts and where it installs, the paths it hands the copy, and (on Windows) the
// files that Windows' own path rules make of them.
struct PathCase {
    const char* name;
    const char* currentDirectory;
    const char* installDirectory;
    const char* source;
    const char* destination;
    const char* sourceFile;
    const char* destinationFile;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// At a root the directory already ends in the separator, so two stand in a row.
const PathCase windowsPaths[] = {
    {"Folders", "C:\\PAKS", "C:\\QUAKE\\ID1", "C:\\PAKS\\ruqev.pak", "C:\\QUAKE\\ID1\\pak2.pak",
     "C:\\PAKS\\ruqev.pak", "C:\\QUAKE\\ID1\\pak2.pak"},
    {"DriveRoots", "C:\\", "C:\\", "C:\\\\ruqev.pak", "C:\\\\pak2.pak", "C:\\ruqev.pak", "C:\\pak2.pak"},
};

// No files: nothing short of opening them shows what POSIX makes of the doubled separator.
const PathCase posixPaths[] = {
    {"Folders", "/paks", "/quake/id1", "/paks/ruqev.pak", "/quake/id1/pak2.pak", nullptr, nullptr},
    {"Roots", "/", "/", "//ruqev.pak", "//pak2.pak", nullptr, nullptr},
};

class RunPaths : public testing::TestWithParam<PathCase> {};

TEST_P(RunPaths, JoinsAsPlainTextAndNamesTheFilesMeant)
{
    const PathCase& c = GetParam();
    Log log;
    FakeClock clock;
    FakeServices services(log, clock);
    FakePage page(log, clock);
    services.directory = c.currentDirectory;
    installRun(redUpperQev, c.installDirectory, page, services);
    EXPECT_EQ(log.count(std::string("copy ") + c.source + " -> " + c.destination), 1) << log.calls.back();

#ifdef _WIN32
    ASSERT_NE(c.sourceFile, nullptr) << "a Windows build joins with the backslash";
    // Windows reads a doubled separator as one.
    EXPECT_EQ(fullPathName(c.source), c.sourceFile);
    EXPECT_EQ(fullPathName(c.destination), c.destinationFile);
#endif
}

// The cases of the platform's own separator.
const std::span<const PathCase> platformPaths =
    pathSeparator == "\\" ? std::span<const PathCase>(windowsPaths) : std::span<const PathCase>(posixPaths);

INSTANTIATE_TEST_SUITE_P(InstallRun, RunPaths, testing::ValuesIn(platformPaths),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

} // namespace
