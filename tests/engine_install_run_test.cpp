#include "install_run.h"
#include "paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qevx;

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

// Everything the run does, in order; progress reads and sets are counted, not logged, since there are thousands.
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

// The clock only moves when the run waits, as a real clock moves while the processor idles.
class FakePlatform final : public Platform {
public:
    FakePlatform(Log& log, double start) : log(log), now(start) {}

    std::string currentDirectory() override
    {
        log.add("currentDirectory");
        return directory;
    }
    double elapsedSeconds() override
    {
        log.add("clock");
        return now;
    }
    void waitForEvents(double maxSeconds) override
    {
        log.add("wait");
        waits.push_back(maxSeconds);
        now += maxSeconds;
    }
    CopyResult copyFile(const std::string& source, const std::string& destination) override
    {
        log.add("copy " + source + " -> " + destination);
        copiedAt.push_back(now);
        return copyResult;
    }

    Log& log;
    double now;
    std::string directory = sep("paks");
    CopyResult copyResult{true, {}};
    std::vector<double> waits;
    std::vector<double> copiedAt;
};

class FakePage final : public FinishPage {
public:
    explicit FakePage(Log& log) : log(log) {}

    void ShowLine(StatusLine line) override
    {
        log.add(std::string("ShowLine ") + name(line));
        shown[static_cast<int>(line)] = true;
    }
    void HideLine(StatusLine line) override
    {
        log.add(std::string("HideLine ") + name(line));
        shown[static_cast<int>(line)] = false;
    }
    float ProgressMax() override
    {
        // Each pass starts here, so this is the value after the pass before.
        valueBeforePass.push_back(value);
        if (log.calls.empty() || log.calls.back() != "progress")
            log.add("progress");
        return maximum;
    }
    float ProgressValue() override
    {
        ++valueReads;
        return value;
    }
    void SetProgressValue(float newValue) override
    {
        ++valueSets;
        value = newValue;
    }
    void PumpEvents() override
    {
        log.add("PumpEvents");
        if (onPump)
            onPump();
    }

    bool isShown(StatusLine line) const { return shown[static_cast<int>(line)]; }
    float valueAfterPass(std::size_t pass) const { return pass < valueBeforePass.size() ? valueBeforePass[pass] : value; }

    Log& log;
    bool shown[3] = {true, false, false};
    float maximum = 100;
    float value = 0;
    int valueReads = 0;
    int valueSets = 0;
    std::vector<float> valueBeforePass;
    std::function<void()> onPump;
};

// A large start: a monotonic clock reads whatever it reads, and the pause counts from there.
constexpr double lateClock = 86399.0;

class InstallRun : public testing::Test {
protected:
    Log log;
    FakePlatform platform{log, lateClock};
    FakePage page{log};
    const std::string installDirectory = sep("quake") + sep("id1");
};

TEST_F(InstallRun, StepsComeInOrder)
{
    const CopyResult result = installRun(blueUpperQev, installDirectory, page, platform);
    EXPECT_TRUE(result.copied);
    EXPECT_TRUE(result.failure.empty());

    // Lookup and paths before the screen changes; the pause checks the clock before its first pump.
    const std::vector<std::string> start(log.calls.begin(), log.calls.begin() + 6);
    EXPECT_EQ(start, (std::vector<std::string>{"currentDirectory", "HideLine Prompt", "ShowLine Working", "clock",
                                               "clock", "PumpEvents"}));
    const std::vector<std::string> end(log.calls.end() - 5, log.calls.end());
    EXPECT_EQ(end, (std::vector<std::string>{"clock", "progress",
                                             "copy " + sep("paks") + sep("buqev.pak") + " -> " + installDirectory +
                                                 sep("pak2.pak"),
                                             "HideLine Working", "ShowLine Completion"}));
    EXPECT_EQ(log.count("progress"), 1) << "the progress loop pumps no events and waits for nothing";
    EXPECT_EQ(log.count("currentDirectory"), 1);
}

TEST_F(InstallRun, PausesTwoSecondsPumpingAndYieldingBetweenPumps)
{
    installRun(blueUpperQev, installDirectory, page, platform);

    ASSERT_EQ(platform.copiedAt.size(), 1u);
    EXPECT_GE(platform.copiedAt[0] - lateClock, 2.0);
    EXPECT_LT(platform.copiedAt[0] - lateClock, 2.0 + 0.1) << "the pause ends once two seconds have passed";
    // Every pump is followed by a short wait, so the pause does not spin and events are seen within one wait.
    EXPECT_EQ(log.count("PumpEvents"), log.count("wait"));
    EXPECT_GE(log.count("PumpEvents"), 20);
    for (double wait : platform.waits) {
        EXPECT_GT(wait, 0.0);
        EXPECT_LE(wait, 0.1);
    }
    for (std::size_t i = 0; i + 1 < log.calls.size(); ++i) {
        if (log.calls[i] == "PumpEvents") {
            EXPECT_EQ(log.calls[i + 1], "wait");
        }
    }
}

TEST(InstallRunClock, PausesTwoSecondsFromWhateverTheClockReads)
{
    for (double start : {0.0, 0.999, lateClock, 86400.0 * 365 * 30, 1e9 + 0.25}) {
        Log log;
        FakePlatform platform(log, start);
        FakePage page(log);
        installRun(blueUpperQev, sep("id1"), page, platform);
        ASSERT_EQ(platform.copiedAt.size(), 1u);
        EXPECT_GE(platform.copiedAt[0] - start, 2.0) << "start " << start;
        EXPECT_LT(platform.copiedAt[0] - start, 2.1) << "start " << start;
    }
}

struct ProgressCase {
    const char* name;
    float start;
    float maximum;
    int sets;
    int valueReads;
    float after1;
    float after200;
    float after1000;
};

class Progress : public testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, MakesExactly1000PassesOfHalfSteps)
{
    const ProgressCase& c = GetParam();
    Log log;
    FakePlatform platform(log, lateClock);
    FakePage page(log);
    page.value = c.start;
    page.maximum = c.maximum;
    installRun(blueUpperQev, sep("id1"), page, platform);

    EXPECT_EQ(page.valueBeforePass.size(), 1000u) << "one maximum read per pass";
    EXPECT_EQ(page.valueSets, c.sets);
    EXPECT_EQ(page.valueReads, c.valueReads) << "two value reads on a pass that moves the bar, one otherwise";
    EXPECT_EQ(page.valueAfterPass(1), c.after1);
    EXPECT_EQ(page.valueAfterPass(200), c.after200);
    EXPECT_EQ(page.valueAfterPass(1000), c.after1000);
}

INSTANTIATE_TEST_SUITE_P(InstallRun, Progress,
                         testing::Values(
                             // First run on an empty bar: full at pass 200, the rest only read.
                             ProgressCase{"EmptyBar", 0, 100, 200, 1200, 0.5f, 100, 100},
                             // A later run on a full bar changes nothing.
                             ProgressCase{"FullBar", 100, 100, 0, 1000, 100, 100, 100},
                             ProgressCase{"OneStepShort", 99.5f, 100, 1, 1001, 100, 100, 100},
                             // A bar whose range the steps outlast stops moving after pass 1000.
                             ProgressCase{"LongerRange", 0, 1000, 1000, 2000, 0.5f, 100, 500}),
                         [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST_F(InstallRun, SecondRunOnAFullBarShowsWorkingBesideCompletionThenOnlyCompletion)
{
    installRun(blueUpperQev, installDirectory, page, platform);
    bool workingAndCompletionDuringPause = false;
    page.onPump = [&] { workingAndCompletionDuringPause = page.isShown(StatusLine::Working) && page.isShown(StatusLine::Completion); };
    const int setsBefore = page.valueSets;

    EXPECT_TRUE(installRun(blueUpperQev, installDirectory, page, platform).copied);

    EXPECT_TRUE(workingAndCompletionDuringPause);
    EXPECT_EQ(page.valueSets, setsBefore);
    EXPECT_EQ(page.value, 100.0f);
    EXPECT_EQ(platform.copiedAt.size(), 2u);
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
        platform.directory = sep("other");
        EXPECT_TRUE(installRun(redLowerQevx, innerDirectory, page, platform).copied);
        log.add("inner run done");
    };

    EXPECT_TRUE(installRun(blueUpperQev, installDirectory, page, platform).copied);

    const std::string innerCopy = "copy " + sep("other") + sep("rlqevx.pak") + " -> " + innerDirectory + sep("pak2.pak");
    const std::string outerCopy = "copy " + sep("paks") + sep("buqev.pak") + " -> " + installDirectory + sep("pak2.pak");
    const std::ptrdiff_t innerAt = log.indexOf(innerCopy);
    const std::ptrdiff_t innerDone = log.indexOf("inner run done");
    const std::ptrdiff_t outerAt = log.indexOf(outerCopy);
    ASSERT_GE(innerAt, 0);
    ASSERT_GE(outerAt, 0);
    EXPECT_LT(innerAt, outerAt);
    // The inner run does all its steps before control returns to the outer run's pause.
    EXPECT_EQ(log.calls[static_cast<std::size_t>(innerAt) + 1], "HideLine Working");
    EXPECT_EQ(log.calls[static_cast<std::size_t>(innerAt) + 2], "ShowLine Completion");
    // The inner run's two seconds count for the outer run too: its own pause start, read before.
    EXPECT_EQ(log.indexOf("PumpEvents", static_cast<std::size_t>(innerDone)), -1);
    EXPECT_EQ(platform.copiedAt.size(), 2u);
    EXPECT_TRUE(page.isShown(StatusLine::Completion));
    EXPECT_FALSE(page.isShown(StatusLine::Working));
    EXPECT_EQ(page.value, 100.0f);
}

TEST_F(InstallRun, NoRowMatchedFailsAtTheCopyWithoutTouchingTheDisk)
{
    const SummaryLines quadrantNotChosen{"Blue Crosshair", "ERROR - Please Go back and select quadrant!",
                                         "QEV, crosshair only"};
    const CopyResult result = installRun(quadrantNotChosen, installDirectory, page, platform);

    EXPECT_FALSE(result.copied);
    EXPECT_NE(result.failure.find(installDirectory), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("no pak matches the choices"), std::string::npos) << result.failure;
    EXPECT_EQ(log.count("currentDirectory"), 0);
    EXPECT_TRUE(platform.copiedAt.empty());
    // Everything up to the copy happens all the same; the working line stays, no completion line.
    EXPECT_EQ(page.value, 100.0f);
    EXPECT_GE(log.count("PumpEvents"), 1);
    EXPECT_FALSE(page.isShown(StatusLine::Prompt));
    EXPECT_TRUE(page.isShown(StatusLine::Working));
    EXPECT_FALSE(page.isShown(StatusLine::Completion));
}

TEST_F(InstallRun, FailedCopyStopsBeforeTheLastStepAndHandsBackTheReason)
{
    platform.copyResult = {false, "Could not install buqev.pak into /quake/id1: the folder does not exist."};
    const CopyResult result = installRun(blueUpperQev, installDirectory, page, platform);

    EXPECT_FALSE(result.copied);
    EXPECT_EQ(result.failure, platform.copyResult.failure);
    EXPECT_TRUE(log.calls.back().starts_with("copy "));
    EXPECT_TRUE(page.isShown(StatusLine::Working));
    EXPECT_FALSE(page.isShown(StatusLine::Completion));
}

TEST_F(InstallRun, FormsPathsAsPlainTextAtARoot)
{
    platform.directory = std::string(pathSeparator);
    installRun(redLowerQevx, std::string(pathSeparator), page, platform);
    const std::string root(pathSeparator);
    EXPECT_EQ(log.count("copy " + root + sep("rlqevx.pak") + " -> " + root + sep("pak2.pak")), 1);
}

} // namespace
