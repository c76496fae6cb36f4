// The six windows as a set: created on first touch, shown, hidden, closed, and both exits.
#include "session.h"

#include "dir_list.h"
#include "event_pump.h"
#include "help_window.h"
#include "main_window.h"
#include "path_page.h"
#include "summary_page.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <string_view>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using Steps = std::vector<std::string>;

// A button to press, given by the object names of its window and of the button; both strings go
// unchanged to click().
struct Click {
    const char* window;
    const char* control;
};

class WindowSetSession : public Session {
protected:
    // Runs the clicks strictly in list order, since a later click may need a window that an
    // earlier one brought up.
    void clickAll(const std::vector<Click>& clicks)
    {
        for (const Click& c : clicks)
            click(c.window, c.control);
    }

    // Counts the top-level widgets with this object name, hidden ones included. A duplicate is
    // therefore found even when the window set has no pointer to it, and so is a closed window
    // that still waits for its deferred deletion.
    int windowsNamed(const char* name) const
    {
        int count = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(name))
                ++count;
        return count;
    }
};

TEST_F(WindowSetSession, StartCreatesAndShowsOnlyTheMainWindow)
{
    start();
    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow"));
    // visibleWindows() would not tell of a window that was built but left hidden, so creation is
    // checked separately.
    for (const char* other : {"SummaryPage", "PathPage", "FinishPage", "HelpWindow", "TroubleshootingWindow"})
        EXPECT_FALSE(isCreated(other)) << other;
}

// One row per button of the navigation table: the clicks that lead to the button, then the
// shows and hides its click makes, in their order, and the windows visible afterwards.
struct Move {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Click> before;
    Click click;
    // Entries read "show X" or "hide X" and are compared position by position, so a swapped pair
    // fails just as a missing step does.
    Steps steps;
    // Must follow the order visibleWindows() returns, as the comparison is positional; rows with
    // several windows list them alphabetically.
    Steps visibleAfter;
};

// Moves forward hide the old window first, while moves back show the target first. The two
// ReturnToHelp rows differ in one setup click: after exitButton the help window is hidden, so
// returning records a show and a hide; without that click it is still visible and the hide stands
// alone.
const Move moves[] = {
    {"MainNextHidesItThenShowsTheSummaryPage", {}, {"MainWindow", "nextButton"}, {"hide MainWindow", "show SummaryPage"}, {"SummaryPage"}},
    {"MainHelpShowsTheHelpWindowBesideIt", {}, {"MainWindow", "helpButton"}, {"show HelpWindow"}, {"HelpWindow", "MainWindow"}},
    {"SummaryBackShowsTheMainWindowThenHidesItself",
     {{"MainWindow", "nextButton"}},
     {"SummaryPage", "backButton"},
     {"show MainWindow", "hide SummaryPage"},
     {"MainWindow"}},
    {"SummaryNextHidesItThenShowsThePathPage",
     {{"MainWindow", "nextButton"}},
     {"SummaryPage", "nextButton"},
     {"hide SummaryPage", "show PathPage"},
     {"PathPage"}},
    {"PathBackShowsTheSummaryPageThenHidesItself",
     {{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}},
     {"PathPage", "backButton"},
     {"show SummaryPage", "hide PathPage"},
     {"SummaryPage"}},
    {"PathNextHidesItThenShowsTheFinishPage",
     {{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}},
     {"PathPage", "nextButton"},
     {"hide PathPage", "show FinishPage"},
     {"FinishPage"}},
    {"ExitHelpHidesTheHelpWindowAndShowsNothing",
     {{"MainWindow", "helpButton"}},
     {"HelpWindow", "exitButton"},
     {"hide HelpWindow"},
     {"MainWindow"}},
    {"TroubleshootingShowsItBesideTheHelpWindow",
     {{"MainWindow", "helpButton"}},
     {"HelpWindow", "troubleshootingButton"},
     {"show TroubleshootingWindow"},
     {"HelpWindow", "MainWindow", "TroubleshootingWindow"}},
    {"ReturnToHelpShowsTheHelpWindowThenHidesItself",
     {{"MainWindow", "helpButton"}, {"HelpWindow", "troubleshootingButton"}, {"HelpWindow", "exitButton"}},
     {"TroubleshootingWindow", "returnButton"},
     {"show HelpWindow", "hide TroubleshootingWindow"},
     {"HelpWindow", "MainWindow"}},
    {"ReturnToHelpWithTheHelpWindowOpenOnlyHidesItself",
     {{"MainWindow", "helpButton"}, {"HelpWindow", "troubleshootingButton"}},
     {"TroubleshootingWindow", "returnButton"},
     {"hide TroubleshootingWindow"},
     {"HelpWindow", "MainWindow"}},
};

// Each row of the table runs as a test with a fresh session, so no row depends on the windows
// another one left behind.
class Navigation : public WindowSetSession, public ::testing::WithParamInterface<Move> {};

TEST_P(Navigation, MakesItsStepsInOrder)
{
    const Move& move = GetParam();
    start();
    clickAll(move.before);
    // Drops what the setup recorded. For PathNext, the two clicks before it have already logged
    // four steps: hide MainWindow, show SummaryPage, hide SummaryPage, show PathPage.
    showsAndHides.steps.clear();
    click(move.click.window, move.click.control);
    EXPECT_THAT(showsAndHides.steps, ElementsAreArray(move.steps));
    EXPECT_THAT(visibleWindows(), ElementsAreArray(move.visibleAfter));
    EXPECT_FALSE(programEnded());
}

INSTANTIATE_TEST_SUITE_P(EveryButton, Navigation, ::testing::ValuesIn(moves),
                         [](const auto& info) { return std::string(info.param.name); });

// The window set connects the buttons from its own table: each row must name a button of its
// window (one that the window lacks stops the program, naming both, as the window is created)
// that moves or ends when clicked, and each other button of a window must be one the window
// answers itself, or clicking it would do nothing.
TEST_F(WindowSetSession, EveryRowOfTheTableIsAButtonOfItsWindowThatActs)
{
    int ends = 0;
    // This hook counts and returns, so a row whose button ends the program does not stop the loop
    // and the next row still gets its turn.
    windows.setEndProgram([&ends] { ++ends; });
    start();
    for (const NavigationButton& row : WindowSet::navigationButtons()) {
        SCOPED_TRACE(std::string(nameOf(row.window)) + " " + row.button);
        // Puts every created window out of sight, so that a button whose target was already open
        // has something to do. Without this, helpButton clicked while the help window is visible
        // would record no step and look dead.
        for (const auto& [id, name] : windowNames)
            if (Window* other = windows.ifCreated(id))
                other->hide();
        // touch() builds the window if it does not exist yet, which also covers windows that an
        // earlier row's exit has closed; show() then makes it visible for the click.
        windows.show(touch(nameOf(row.window)));
        ASSERT_NE(created(nameOf(row.window)).findChild<QPushButton*>(row.button), nullptr);
        // The hides and the show just made as preparation would otherwise count as the click's own
        // effect.
        showsAndHides.steps.clear();
        // The counter runs on across rows, so an end counts for this row only if it rises above
        // this value.
        const int endsBefore = ends;
        click(nameOf(row.window), row.button);
        EXPECT_TRUE(!showsAndHides.steps.empty() || ends > endsBefore) << "the click did nothing";
    }
}

TEST_F(WindowSetSession, TheOnlyButtonOutsideTheTableIsTheFinishPagesFinish)
{
    // The string_view and QLatin1String wrappers make both comparisons go by characters and not by
    // pointer.
    const auto inTable = [](const char* window, const QString& button) {
        for (const NavigationButton& row : WindowSet::navigationButtons())
            if (nameOf(row.window) == std::string_view(window) && button == QLatin1String(row.button))
                return true;
        return false;
    };
    std::vector<std::string> ownButtons;
    // Goes through all the named windows without start(); touch() creates each one, so its buttons
    // can be searched while it stays unshown.
    for (const auto& [id, window] : windowNames)
        for (const QPushButton* button : touch(window).findChildren<QPushButton*>())
            if (!inTable(window, button->objectName()))
                ownButtons.push_back(std::string(window) + " " + button->text().toStdString());
    // The entries use the button's text, so the ampersand that marks the access key is part of it.
    // A new button without a table row would appear here as a second entry.
    EXPECT_THAT(ownButtons, ElementsAre("FinishPage &Finish"));
}

TEST_F(WindowSetSession, AccessKeysMoveLikeClicks)
{
    start();
    // The keys trace a loop: n to the summary, n to the path page, then b twice back to the main
    // window.
    pressAlt("MainWindow", 'n');
    EXPECT_THAT(visibleWindows(), ElementsAre("SummaryPage"));
    pressAlt("SummaryPage", 'n');
    pressAlt("PathPage", 'b');
    pressAlt("SummaryPage", 'b');
    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow"));
    pressAlt("MainWindow", 'e');
    EXPECT_THAT(visibleWindows(), ElementsAre("HelpWindow", "MainWindow"));
    // t opens the troubleshooting window, e hides the help window, and r shows help again while
    // hiding its own window, so the visible set ends as it was before t.
    pressAlt("HelpWindow", 't');
    pressAlt("HelpWindow", 'e');
    pressAlt("TroubleshootingWindow", 'r');
    EXPECT_THAT(visibleWindows(), ElementsAre("HelpWindow", "MainWindow"));
}

TEST_F(WindowSetSession, TouchingAWindowBuildsItHiddenAndRunsItsLoadBeforeTheAccess)
{
    start();
    ASSERT_FALSE(isCreated("SummaryPage"));
    // The accessor alone creates the page; no click or show comes first.
    SummaryPage& summary = windows.summaryPage();
    EXPECT_TRUE(isCreated("SummaryPage"));
    EXPECT_FALSE(summary.isVisible());
    // This text comes from the page's load, so finding it here shows the load had finished before
    // the accessor returned.
    EXPECT_EQ(text("SummaryPage", "colourLine"), "ERROR - Please Go back and select color!");
    // A second access must hand back the same object, not build another.
    EXPECT_EQ(&windows.summaryPage(), &summary);
}

TEST_F(WindowSetSession, TheWriteThatCreatesAPageLandsAfterItsLoad)
{
    start();
    // Choosing a colour writes to the summary page, which does not exist yet, so the write itself
    // creates it. Were the load to run after the write, colourLine would be back at its ERROR
    // text; the two untouched lines keep theirs and show that the load did run.
    click("MainWindow", "blueButton");
    EXPECT_FALSE(isVisible("SummaryPage"));
    EXPECT_EQ(text("SummaryPage", "colourLine"), "Blue Crosshair");
    EXPECT_EQ(text("SummaryPage", "quadrantLine"), "ERROR - Please Go back and select quadrant!");
    EXPECT_EQ(text("SummaryPage", "editionLine"), "ERROR - Please Go back and select version!");
}

TEST_F(WindowSetSession, LoadNeverRunsAgainWhenAWindowIsShownAgain)
{
    QTemporaryDir quake;
    ASSERT_TRUE(quake.isValid());
    start();
    // Moves directoryLine away from the prompt that the load puts there. The ASSERT_NE below
    // confirms the change, without which a repeated load would leave no trace to detect.
    control<DirList>("MainWindow", "folderList").setPath(quake.path());
    const QString directoryLine = text("MainWindow", "directoryLine");
    ASSERT_NE(directoryLine, "Show me where your QUAKE\\ID1\\ directory is...");
    for (int round = 0; round < 2; ++round) {
        click("MainWindow", "nextButton");
        click("SummaryPage", "backButton");
    }
    EXPECT_EQ(text("MainWindow", "directoryLine"), directoryLine);
}

TEST_F(WindowSetSession, APageIsFirstCreatedByItsShowAndNeverAgain)
{
    start();
    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    // A QPointer turns null when its object is destroyed, so a rebuilt page cannot pass the
    // comparison below by landing at the old address.
    const QPointer<Window> summary = &created("SummaryPage");
    const QPointer<Window> path = &created("PathPage");
    EXPECT_FALSE(isCreated("FinishPage"));
    // Each round starts and ends on the path page, going back to the main window and forward
    // again, so both pages are hidden and shown three times.
    for (int round = 0; round < 3; ++round) {
        click("PathPage", "backButton");
        click("SummaryPage", "backButton");
        click("MainWindow", "nextButton");
        click("SummaryPage", "nextButton");
    }
    EXPECT_EQ(&created("SummaryPage"), summary.data());
    EXPECT_EQ(&created("PathPage"), path.data());
    EXPECT_EQ(windowsNamed("SummaryPage"), 1);
    EXPECT_EQ(windowsNamed("PathPage"), 1);
}

TEST_F(WindowSetSession, HelpTwiceGivesOneHelpWindowInFront)
{
    start();
    click("MainWindow", "helpButton");
    const QPointer<Window> help = &created("HelpWindow");
    ASSERT_TRUE(becomesActive("HelpWindow"));
    // The main window has to be in front before the second click; if help were still active, the
    // last check would pass even if the click did nothing.
    created("MainWindow").activateWindow();
    ASSERT_TRUE(becomesActive("MainWindow"));
    showsAndHides.steps.clear();
    click("MainWindow", "helpButton");
    EXPECT_EQ(&created("HelpWindow"), help.data());
    EXPECT_EQ(windowsNamed("HelpWindow"), 1);
    // The window was visible already, so bringing it forward must add neither a show nor a hide.
    EXPECT_THAT(showsAndHides.steps, IsEmpty());
    EXPECT_TRUE(becomesActive("HelpWindow"));

    // Minimised by the desktop, the help window comes back on the screen.
    created("HelpWindow").setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(created("HelpWindow").isMinimized());
    click("MainWindow", "helpButton");
    EXPECT_FALSE(created("HelpWindow").isMinimized());
    EXPECT_TRUE(isVisible("HelpWindow"));
    EXPECT_EQ(&created("HelpWindow"), help.data());
    EXPECT_TRUE(becomesActive("HelpWindow"));
}

TEST_F(WindowSetSession, TroubleshootingThenExitHelpLeavesOnlyTheTroubleshootingWindowBesideTheWizard)
{
    start();
    click("MainWindow", "helpButton");
    click("HelpWindow", "troubleshootingButton");
    click("HelpWindow", "exitButton");
    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow", "TroubleshootingWindow"));
    // exitButton hides the help window but does not close it, so it stays created though it is
    // missing from the visible list.
    EXPECT_TRUE(isCreated("HelpWindow"));
}

TEST_F(WindowSetSession, HidingKeepsTheWindowsPlace)
{
    start();
    click("MainWindow", "helpButton");
    created("HelpWindow").move(200, 150);
    // Reads the position back instead of expecting 200, 150, because the desktop may adjust the
    // move.
    const QPoint moved = created("HelpWindow").pos();
    click("HelpWindow", "exitButton");
    click("MainWindow", "helpButton");
    EXPECT_EQ(created("HelpWindow").pos(), moved);
}

TEST_F(WindowSetSession, AHelpWindowClosedFromItsTitleBarComesBackFresh)
{
    start();
    click("MainWindow", "helpButton");
    const QPointer<Window> first = &created("HelpWindow");
    // Moves the focus off exitButton, where a new help window starts. A window that was merely
    // shown again would keep the moved focus, so the focus check further down can tell the two
    // apart.
    pressKey("HelpWindow", Qt::Key_Tab);
    ASSERT_NE(focusIn("HelpWindow"), "exitButton");
    closeFromTitleBar("HelpWindow");
    // The set forgets the window as soon as it is closed, even if the object itself is still
    // waiting to be deleted.
    EXPECT_FALSE(isCreated("HelpWindow"));
    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow"));
    EXPECT_FALSE(programEnded());

    click("MainWindow", "helpButton");
    EXPECT_NE(&created("HelpWindow"), first.data());
    ASSERT_TRUE(becomesActive("HelpWindow"));
    EXPECT_EQ(focusIn("HelpWindow"), "exitButton");
    // Delivers pending deferred deletions at once, without returning to an event loop. The old
    // window must be gone before windowsNamed() is checked, or it would be counted beside the new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(windowsNamed("HelpWindow"), 1);
}

TEST_F(WindowSetSession, ClosingATroubleshootingWindowFromItsTitleBarLeavesTheHelpWindow)
{
    start();
    click("MainWindow", "helpButton");
    click("HelpWindow", "troubleshootingButton");
    closeFromTitleBar("TroubleshootingWindow");
    EXPECT_FALSE(isCreated("TroubleshootingWindow"));
    EXPECT_THAT(visibleWindows(), ElementsAre("HelpWindow", "MainWindow"));
    // The set no longer holds the closed window, so this click has to create another one.
    click("HelpWindow", "troubleshootingButton");
    EXPECT_THAT(visibleWindows(), ElementsAre("HelpWindow", "MainWindow", "TroubleshootingWindow"));
}

// Closing the main window or a page from its title bar would leave the program running with
// the other wizard windows hidden; it ends the program as "E&xit" does.
struct TitleBarClose {
    const char* window;
    // The route from a fresh start; each page is reachable only through those before it, so the
    // lists grow by one click per page.
    std::vector<Click> toReachIt;
};

const TitleBarClose titleBarCloses[] = {
    {"MainWindow", {}},
    {"SummaryPage", {{"MainWindow", "nextButton"}}},
    {"PathPage", {{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}}},
    {"FinishPage", {{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}, {"PathPage", "nextButton"}}},
};

class TitleBarCloseOfAWizardWindow : public WindowSetSession, public ::testing::WithParamInterface<TitleBarClose> {};

TEST_P(TitleBarCloseOfAWizardWindow, EndsTheProgram)
{
    start();
    clickAll(GetParam().toReachIt);
    closeFromTitleBar(GetParam().window);
    EXPECT_TRUE(programEnded());
}

INSTANTIATE_TEST_SUITE_P(EachWizardWindow, TitleBarCloseOfAWizardWindow, ::testing::ValuesIn(titleBarCloses),
                         [](const auto& info) { return std::string(info.param.window); });

// The end hook records which windows are still created when the program ends, and destroyed()
// gives the order in which the closed windows went.
class Exits : public WindowSetSession {
protected:
    Exits()
    {
        // Unlike a real end, this hook returns, so the handler that called it runs on and the test
        // can look at what is left.
        windows.setEndProgram([this] {
            // The list describes the latest end, while ends keeps the total, so a second call
            // would show in the counter.
            endedWith.clear();
            // endedWith follows the order of windowNames, not the order in which windows were
            // created or shown.
            for (const auto& [id, name] : windowNames)
                if (isCreated(name))
                    endedWith.emplace_back(name);
            ++ends;
        });
    }

    // Connects only the windows that exist at the time of the call, so it must run after the
    // clicks that create them and once per test, as a second call would record each name twice.
    // The name is captured in advance because destroyed() is emitted from the QObject destructor,
    // when the window's own class part is already gone.
    void watchDestruction()
    {
        for (const auto& [id, name] : windowNames)
            if (Window* window = windows.ifCreated(id))
                QObject::connect(window, &QObject::destroyed, [this, name] { destroyed.emplace_back(name); });
    }

    int ends = 0;
    Steps endedWith;
    Steps destroyed;
};

TEST_F(Exits, ExitEndsTheProgramAtOnceClosingNothing)
{
    start();
    // Opens help, goes forward to the path page and returns to the main window, so three further
    // windows exist and two of them are hidden.
    clickAll({{"MainWindow", "helpButton"}, {"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}, {"PathPage", "backButton"},
              {"SummaryPage", "backButton"}});
    click("MainWindow", "exitButton");
    EXPECT_EQ(ends, 1);
    // The hidden summary and path pages are still listed, which shows that nothing was closed
    // first. FinishPage and TroubleshootingWindow are absent because the route did not create
    // them.
    EXPECT_THAT(endedWith, ElementsAre("SummaryPage", "PathPage", "HelpWindow", "MainWindow"));
}

struct ExitRoute {
    const char* name;
    std::vector<Click> clicks;
    bool helpClosedFromItsTitleBar;
    // The expected destruction order, covering just the windows still created when the exit is
    // clicked.
    Steps destroyedInOrder;
};

// All rows follow one order: SummaryPage, PathPage, FinishPage, HelpWindow, MainWindow,
// TroubleshootingWindow, leaving out those not created. It does not depend on creation order: in
// HelpShown the help window is created before the pages but destroyed after them.
const ExitRoute exitRoutes[] = {
    {"NoHelpEverShown",
     {{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}, {"PathPage", "nextButton"}},
     false,
     {"SummaryPage", "PathPage", "FinishPage", "MainWindow"}},
    {"HelpShown",
     {{"MainWindow", "helpButton"}, {"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}, {"PathPage", "nextButton"}},
     false,
     {"SummaryPage", "PathPage", "FinishPage", "HelpWindow", "MainWindow"}},
    {"HelpAndTroubleshootingShown",
     {{"MainWindow", "helpButton"}, {"HelpWindow", "troubleshootingButton"}, {"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"},
      {"PathPage", "nextButton"}},
     false,
     {"SummaryPage", "PathPage", "FinishPage", "HelpWindow", "MainWindow", "TroubleshootingWindow"}},
    {"HelpClosedFromItsTitleBarBefore",
     {{"MainWindow", "helpButton"}, {"HelpWindow", "troubleshootingButton"}, {"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"},
      {"PathPage", "nextButton"}},
     true,
     {"SummaryPage", "PathPage", "FinishPage", "MainWindow", "TroubleshootingWindow"}},
};

class ExitQevx : public Exits, public ::testing::WithParamInterface<ExitRoute> {};

TEST_P(ExitQevx, ClosesTheCreatedWindowsInItsOrderThenEnds)
{
    const ExitRoute& route = GetParam();
    start();
    clickAll(route.clicks);
    if (route.helpClosedFromItsTitleBar) {
        closeFromTitleBar("HelpWindow");
        // Finishes the deletion of the closed help window, so the exit starts with that window
        // really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Has to come after the route, when the windows exist, and before the exit that closes them.
    watchDestruction();
    showsAndHides.steps.clear();
    click("FinishPage", "exitButton");

    // Its own window closed in the middle, the handler still ran on to the end.
    EXPECT_EQ(ends, 1);
    // An empty list means every window had left the set by the time the end hook ran; closing
    // comes first, ending second.
    EXPECT_THAT(endedWith, IsEmpty());
    EXPECT_THAT(visibleWindows(), IsEmpty());
    // Hides are allowed here, as closing a visible window also hides it.
    for (const std::string& step : showsAndHides.steps)
        EXPECT_THAT(step, Not(HasSubstr("show"))) << "nothing is shown on the way out";
    // Closed windows still waiting for deletion go now, in the order their deletions were posted,
    // which completes the destroyed list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_THAT(destroyed, ElementsAreArray(route.destroyedInOrder));
}

INSTANTIATE_TEST_SUITE_P(Routes, ExitQevx, ::testing::ValuesIn(exitRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The real end: the process stops with status 0 and nothing after the click runs.
class EndOfProgramDeathTest : public WindowSetSession {};

TEST_F(EndOfProgramDeathTest, ExitStopsTheProcessAtOnceWithStatusZero)
{
    // The block runs in a child process, so endForReal() and the real exit do not touch the test
    // runner. The first message proves the child got as far as the click; if the block ran to its
    // end without exiting, the test would fail.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            click("MainWindow", "nextButton");
            click("SummaryPage", "backButton");
            std::fputs("before the exit\n", stderr);
            click("MainWindow", "exitButton");
            std::fputs("after the exit\n", stderr);
        },
        ExitedWithCode(0), testing::AllOf(HasSubstr("before the exit"), Not(HasSubstr("after the exit"))));
}

TEST_F(EndOfProgramDeathTest, ExitQevxStopsTheProcessWithStatusZero)
{
    // Here the real end comes from the finish page, after its handler has closed the created
    // windows, so the status must still be 0 at the end of that longer path.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            clickAll({{"MainWindow", "nextButton"}, {"SummaryPage", "nextButton"}, {"PathPage", "nextButton"}});
            click("FinishPage", "exitButton");
            std::fputs("after the exit\n", stderr);
        },
        ExitedWithCode(0), Not(HasSubstr("after the exit")));
}

TEST_F(EndOfProgramDeathTest, AnExitClickedDuringAnEventPumpStopsTheHandlerThatPumps)
{
    // The queued call does not run when it is posted but when events are next processed, which is
    // inside pumpEvents(). Seeing "pumping" without "after the pump" shows that the process
    // stopped within the pump and control did not return to the code that called it.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            // The user's click waits in the queue while a handler processes events.
            QMetaObject::invokeMethod(
                qApp, [this] { click("MainWindow", "exitButton"); }, Qt::QueuedConnection);
            std::fputs("pumping\n", stderr);
            pumpEvents();
            std::fputs("after the pump\n", stderr);
        },
        ExitedWithCode(0), testing::AllOf(HasSubstr("pumping"), Not(HasSubstr("after the pump"))));
}

TEST_F(EndOfProgramDeathTest, ClosingTheMainWindowFromItsTitleBarStopsTheProcessWithStatusZero)
{
    // Checks with a real process end what the parameterised title bar test checks through
    // programEnded(): the close itself stops the process, so the message after it is not written.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            closeFromTitleBar("MainWindow");
            std::fputs("after the close\n", stderr);
        },
        ExitedWithCode(0), Not(HasSubstr("after the close")));
}

} // namespace
} // namespace qevx::test
