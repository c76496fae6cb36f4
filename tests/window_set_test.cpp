// The six windows as a set: created on first touch, shown, hidden, closed, and both exits.
#include "session.h"

#include "dir_list.h"
#include "help.h"
#include "install1.h"
#include "install2.h"
#include "qevx.h"
#include "event_pump.h"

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

// Both strings are object names, not captions: click() gets them as they stand, so a row such as
// {"Install1", "Command1"} fits only while the form keeps those names.
struct Click {
    const char* window;
    const char* control;
};

class WindowSetSession : public Session {
protected:
    // Plays the clicks strictly in the order given, because a later click usually needs the window
    // that an earlier one brought up.
    void clickAll(const std::vector<Click>& clicks)
    {
        for (const Click& c : clicks)
            click(c.window, c.control);
    }

    // Counts hidden windows too, since topLevelWidgets() includes them. A second copy left hidden
    // would be missed by visibleWindows() but shows up here as 2. A closed window that still
    // awaits its deferred deletion is also in that list.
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
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX"));
    // The visible list alone can't tell an absent window from a hidden one, so creation is checked
    // separately.
    for (const char* other : {"Install1", "Install2", "Install3", "Help", "Trouble"})
        EXPECT_FALSE(isCreated(other)) << other;
}

// One row per button of the navigation table: the clicks that lead to the button, then the
// shows and hides its click makes, in their order, and the windows visible afterwards.
struct Move {
    // Becomes the last part of the generated test's name, so it must be unique among the rows and
    // hold only letters, digits or underscores.
    const char* name;
    // Replayed after start() with its shows and hides thrown away. It only has to bring the
    // windows into the state the row is about.
    std::vector<Click> before;
    Click click;
    // The complete record expected from the one click: an extra step fails the row just as a
    // missing or swapped one does.
    Steps steps;
    Steps visibleAfter;
};

// The Next rows hide first and then show, while the Back rows show first and then hide. The last
// two rows make the same click in different states: with Help already hidden it gives "show Help",
// "hide Trouble"; with Help still visible it gives "hide Trouble" alone.
const Move moves[] = {
    {"MainNextHidesItThenShowsTheSummaryPage", {}, {"QEVX", "Command2"}, {"hide QEVX", "show Install1"}, {"Install1"}},
    {"MainHelpShowsTheHelpWindowBesideIt", {}, {"QEVX", "Command3"}, {"show Help"}, {"QEVX", "Help"}},
    {"SummaryBackShowsTheMainWindowThenHidesItself",
     {{"QEVX", "Command2"}},
     {"Install1", "Command1"},
     {"show QEVX", "hide Install1"},
     {"QEVX"}},
    {"SummaryNextHidesItThenShowsThePathPage",
     {{"QEVX", "Command2"}},
     {"Install1", "Command2"},
     {"hide Install1", "show Install2"},
     {"Install2"}},
    {"PathBackShowsTheSummaryPageThenHidesItself",
     {{"QEVX", "Command2"}, {"Install1", "Command2"}},
     {"Install2", "Command1"},
     {"show Install1", "hide Install2"},
     {"Install1"}},
    {"PathNextHidesItThenShowsTheFinishPage",
     {{"QEVX", "Command2"}, {"Install1", "Command2"}},
     {"Install2", "Command2"},
     {"hide Install2", "show Install3"},
     {"Install3"}},
    {"ExitHelpHidesTheHelpWindowAndShowsNothing",
     {{"QEVX", "Command3"}},
     {"Help", "Command1"},
     {"hide Help"},
     {"QEVX"}},
    {"TroubleshootingShowsItBesideTheHelpWindow",
     {{"QEVX", "Command3"}},
     {"Help", "Command2"},
     {"show Trouble"},
     {"QEVX", "Help", "Trouble"}},
    {"ReturnToHelpShowsTheHelpWindowThenHidesItself",
     {{"QEVX", "Command3"}, {"Help", "Command2"}, {"Help", "Command1"}},
     {"Trouble", "Command1"},
     {"show Help", "hide Trouble"},
     {"QEVX", "Help"}},
    {"ReturnToHelpWithTheHelpWindowOpenOnlyHidesItself",
     {{"QEVX", "Command3"}, {"Help", "Command2"}},
     {"Trouble", "Command1"},
     {"hide Trouble"},
     {"QEVX", "Help"}},
};

class Navigation : public WindowSetSession, public ::testing::WithParamInterface<Move> {};

TEST_P(Navigation, MakesItsStepsInOrder)
{
    const Move& move = GetParam();
    start();
    clickAll(move.before);
    // Drops what start() and the lead-up clicks recorded, so that the comparison sees the steps of
    // the tested click only.
    showsAndHides.steps.clear();
    click(move.click.window, move.click.control);
    EXPECT_THAT(showsAndHides.steps, ElementsAreArray(move.steps));
    EXPECT_THAT(visibleWindows(), ElementsAreArray(move.visibleAfter));
    EXPECT_FALSE(programEnded());
}

// The generator puts the row's name in place of its index, so a failure reads like
// EveryButton/Navigation.MakesItsStepsInOrder/MainHelpShowsTheHelpWindowBesideIt.
INSTANTIATE_TEST_SUITE_P(EveryButton, Navigation, ::testing::ValuesIn(moves),
                         [](const auto& info) { return std::string(info.param.name); });

// The window set connects the buttons from its own table: each row must name a button of its
// window (one that the window lacks stops the program, naming both, as the window is created)
// that moves or ends when clicked, and each other button of a window must be one the window
// answers itself, or clicking it would do nothing.
TEST_F(WindowSetSession, EveryRowOfTheTableIsAButtonOfItsWindowThatActs)
{
    int ends = 0;
    // Set before start() so that a row that ends the program only raises the counter and the loop
    // can go on to the next row.
    windows.setEndProgram([&ends] { ++ends; });
    start();
    for (const NavigationButton& row : WindowSet::navigationButtons()) {
        SCOPED_TRACE(std::string(nameOf(row.window)) + " " + row.button);
        // Hides each window created so far, giving each row the same starting point. Without this,
        // the main window's help button would record no step once Help was visible from an earlier
        // row, and would look dead. ifCreated() gives null for a window that isn't there, so the
        // loop creates none.
        for (const char* name : {"QEVX", "Install1", "Install2", "Install3", "Help", "Trouble"})
            if (Window* other = windows.ifCreated(windowNamed(name)))
                other->hide();
        windows.show(touch(nameOf(row.window)));
        // findChild also checks the type: a control of that name that isn't a push button gives
        // null too. The assertion stops the test before the click is tried.
        ASSERT_NE(created(nameOf(row.window)).findChild<QPushButton*>(row.button), nullptr);
        // The hides and the show that prepared the row are recorded as well. Left in, they would
        // make the check below pass for a button that does nothing.
        showsAndHides.steps.clear();
        // The counter runs on over all rows, so only a rise during this click says that this row
        // ended the program.
        const int endsBefore = ends;
        click(nameOf(row.window), row.button);
        EXPECT_TRUE(!showsAndHides.steps.empty() || ends > endsBefore) << "the click did nothing";
    }
}

TEST_F(WindowSetSession, TheOnlyButtonOutsideTheTableIsTheFinishPagesFinish)
{
    // Window and button must both match, since names such as "Command1" recur in several windows.
    // The string_view makes the window comparison go by content rather than by pointer.
    const auto inTable = [](const char* window, const QString& button) {
        for (const NavigationButton& row : WindowSet::navigationButtons())
            if (nameOf(row.window) == std::string_view(window) && button == QLatin1String(row.button))
                return true;
        return false;
    };
    // Holds the window name and the caption, in the order of the window list. text() keeps the
    // access-key marker, hence the "&" in the expected "Install3 &Finish".
    std::vector<std::string> ownButtons;
    for (const char* window : {"QEVX", "Install1", "Install2", "Install3", "Help", "Trouble"})
        for (const QPushButton* button : touch(window).findChildren<QPushButton*>())
            if (!inTable(window, button->objectName()))
                ownButtons.push_back(std::string(window) + " " + button->text().toStdString());
    EXPECT_THAT(ownButtons, ElementsAre("Install3 &Finish"));
}

TEST_F(WindowSetSession, AccessKeysMoveLikeClicks)
{
    start();
    pressAlt("QEVX", 'n');
    EXPECT_THAT(visibleWindows(), ElementsAre("Install1"));
    pressAlt("Install1", 'n');
    pressAlt("Install2", 'b');
    pressAlt("Install1", 'b');
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX"));
    pressAlt("QEVX", 'e');
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX", "Help"));
    // The same key acts by window: "e" opened Help from the main window, but in Help it hides
    // Help. With Trouble opened before that, "r" there then shows Help again and hides Trouble,
    // which leaves the main window and Help.
    pressAlt("Help", 't');
    pressAlt("Help", 'e');
    pressAlt("Trouble", 'r');
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX", "Help"));
}

TEST_F(WindowSetSession, TouchingAWindowBuildsItHiddenAndRunsItsLoadBeforeTheAccess)
{
    start();
    ASSERT_FALSE(isCreated("Install1"));
    Install1& summary = windows.install1();
    EXPECT_TRUE(isCreated("Install1"));
    EXPECT_FALSE(summary.isVisible());
    // No option was clicked, so this text can only come from the load, which must therefore have
    // run before the accessor returned.
    EXPECT_EQ(text("Install1", "Option1"), "ERROR - Please Go back and select color!");
    // A second access must hand back the same object rather than build another.
    EXPECT_EQ(&windows.install1(), &summary);
}

TEST_F(WindowSetSession, TheWriteThatCreatesAPageLandsAfterItsLoad)
{
    start();
    // Choosing an option on the main window writes to the summary page, which doesn't exist yet.
    // The load fills all three lines with error texts and then the write replaces the first. In
    // the opposite order the load would wipe out "Blue Crosshair".
    click("QEVX", "Option2");
    EXPECT_FALSE(isVisible("Install1"));
    EXPECT_EQ(text("Install1", "Option1"), "Blue Crosshair");
    EXPECT_EQ(text("Install1", "Option2"), "ERROR - Please Go back and select quadrant!");
    EXPECT_EQ(text("Install1", "Option3"), "ERROR - Please Go back and select version!");
}

TEST_F(WindowSetSession, LoadNeverRunsAgainWhenAWindowIsShownAgain)
{
    QTemporaryDir quake;
    ASSERT_TRUE(quake.isValid());
    start();
    control<DirList>("QEVX", "Dir1").setPath(quake.path());
    const QString directoryLine = text("QEVX", "Label1");
    // Makes sure the label has left its prompt. If it hadn't, a load that put the prompt back
    // would go unnoticed in the last check.
    ASSERT_NE(directoryLine, "Show me where your QUAKE\\ID1\\ directory is...");
    // Each round hides the main window and shows it again by way of the summary page.
    for (int round = 0; round < 2; ++round) {
        click("QEVX", "Command2");
        click("Install1", "Command1");
    }
    EXPECT_EQ(text("QEVX", "Label1"), directoryLine);
}

TEST_F(WindowSetSession, APageIsFirstCreatedByItsShowAndNeverAgain)
{
    start();
    click("QEVX", "Command2");
    click("Install1", "Command2");
    // A QPointer turns null when its window is destroyed, so a page rebuilt at the same address
    // can't pass for the old one.
    const QPointer<Window> summary = &created("Install1");
    const QPointer<Window> path = &created("Install2");
    EXPECT_FALSE(isCreated("Install3"));
    // Each round goes back twice and forward twice, so it starts and ends on the path page.
    for (int round = 0; round < 3; ++round) {
        click("Install2", "Command1");
        click("Install1", "Command1");
        click("QEVX", "Command2");
        click("Install1", "Command2");
    }
    EXPECT_EQ(&created("Install1"), summary.data());
    EXPECT_EQ(&created("Install2"), path.data());
    EXPECT_EQ(windowsNamed("Install1"), 1);
    EXPECT_EQ(windowsNamed("Install2"), 1);
}

TEST_F(WindowSetSession, HelpTwiceGivesOneHelpWindowInFront)
{
    start();
    click("QEVX", "Command3");
    const QPointer<Window> help = &created("Help");
    ASSERT_TRUE(becomesActive("Help"));
    // Brings the main window to the front first; otherwise Help would be active already and the
    // final check would prove nothing about the click.
    created("QEVX").activateWindow();
    ASSERT_TRUE(becomesActive("QEVX"));
    showsAndHides.steps.clear();
    click("QEVX", "Command3");
    EXPECT_EQ(&created("Help"), help.data());
    EXPECT_EQ(windowsNamed("Help"), 1);
    // Help was visible all along, so the click may raise and activate it but must record no
    // further show.
    EXPECT_THAT(showsAndHides.steps, IsEmpty());
    EXPECT_TRUE(becomesActive("Help"));

    // Minimised by the desktop, the help window comes back on the screen.
    created("Help").setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(created("Help").isMinimized());
    click("QEVX", "Command3");
    EXPECT_FALSE(created("Help").isMinimized());
    EXPECT_TRUE(isVisible("Help"));
    EXPECT_EQ(&created("Help"), help.data());
    EXPECT_TRUE(becomesActive("Help"));
}

TEST_F(WindowSetSession, TroubleshootingThenExitHelpLeavesOnlyTheTroubleshootingWindowBesideTheWizard)
{
    start();
    click("QEVX", "Command3");
    click("Help", "Command2");
    click("Help", "Command1");
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX", "Trouble"));
    // Leaving Help by its button hides it and keeps the object, unlike closing it from the title
    // bar.
    EXPECT_TRUE(isCreated("Help"));
}

TEST_F(WindowSetSession, HidingKeepsTheWindowsPlace)
{
    start();
    click("QEVX", "Command3");
    created("Help").move(200, 150);
    // Read back instead of compared with 200, 150, because the window system may place the window
    // elsewhere than asked.
    const QPoint moved = created("Help").pos();
    click("Help", "Command1");
    click("QEVX", "Command3");
    EXPECT_EQ(created("Help").pos(), moved);
}

TEST_F(WindowSetSession, AHelpWindowClosedFromItsTitleBarComesBackFresh)
{
    start();
    click("QEVX", "Command3");
    const QPointer<Window> first = &created("Help");
    // Moves the focus off the first button, so that finding it on "Command1" later shows a newly
    // built window and not the old one shown again.
    pressKey("Help", Qt::Key_Tab);
    ASSERT_NE(focusIn("Help"), "Command1");
    closeFromTitleBar("Help");
    // The set must forget the window as soon as it is closed, even though the object itself may
    // live until its deferred deletion is carried out.
    EXPECT_FALSE(isCreated("Help"));
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX"));
    EXPECT_FALSE(programEnded());

    click("QEVX", "Command3");
    EXPECT_NE(&created("Help"), first.data());
    ASSERT_TRUE(becomesActive("Help"));
    EXPECT_EQ(focusIn("Help"), "Command1");
    // Carries out the posted deletion, which no running event loop does here. Only then can the
    // pointer be null and the count be 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(windowsNamed("Help"), 1);
}

TEST_F(WindowSetSession, ClosingATroubleshootingWindowFromItsTitleBarLeavesTheHelpWindow)
{
    start();
    click("QEVX", "Command3");
    click("Help", "Command2");
    closeFromTitleBar("Trouble");
    EXPECT_FALSE(isCreated("Trouble"));
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX", "Help"));
    // The same button must work after the close, with the set building a new window in place of
    // the one it gave up.
    click("Help", "Command2");
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX", "Help", "Trouble"));
}

// Closing the main window or a page from its title bar would leave the program running with
// the other wizard windows hidden; it ends the program as "E&xit" does.
struct TitleBarClose {
    const char* window;
    std::vector<Click> toReachIt;
};

// Each page needs the Next clicks of the pages before it. Help and Trouble have no row because
// closing them leaves the program running, as the two tests above check.
const TitleBarClose titleBarCloses[] = {
    {"QEVX", {}},
    {"Install1", {{"QEVX", "Command2"}}},
    {"Install2", {{"QEVX", "Command2"}, {"Install1", "Command2"}}},
    {"Install3", {{"QEVX", "Command2"}, {"Install1", "Command2"}, {"Install2", "Command2"}}},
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
        // Installed in the constructor, so it is in place before a test calls start(). The list is
        // cleared on each call and filled in the fixed order of the names, not in order of
        // creation.
        windows.setEndProgram([this] {
            endedWith.clear();
            for (const char* name : {"QEVX", "Install1", "Install2", "Install3", "Help", "Trouble"})
                if (isCreated(name))
                    endedWith.emplace_back(name);
            ++ends;
        });
    }

    // Watches only windows that exist at the time of the call, so it must come after the clicks
    // that create them. destroyed() is emitted on actual deletion, not on closing.
    void watchDestruction()
    {
        for (const char* name : {"QEVX", "Install1", "Install2", "Install3", "Help", "Trouble"})
            if (Window* window = windows.ifCreated(windowNamed(name)))
                QObject::connect(window, &QObject::destroyed, [this, name] { destroyed.emplace_back(name); });
    }

    int ends = 0;
    Steps endedWith;
    Steps destroyed;
};

TEST_F(Exits, ExitEndsTheProgramAtOnceClosingNothing)
{
    start();
    // Opens Help, goes forward to the path page and back to the main window. That leaves both
    // pages hidden but created and Install3 untouched, which is why the end hook must find exactly
    // four windows.
    clickAll({{"QEVX", "Command3"}, {"QEVX", "Command2"}, {"Install1", "Command2"}, {"Install2", "Command1"},
              {"Install1", "Command1"}});
    click("QEVX", "Command1");
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(endedWith, ElementsAre("QEVX", "Install1", "Install2", "Help"));
}

struct ExitRoute {
    const char* name;
    std::vector<Click> clicks;
    bool helpClosedFromItsTitleBar;
    // Order of deletion, with windows that weren't created simply left out. Help goes before the
    // main window, and Trouble after it.
    Steps destroyedInOrder;
};

const ExitRoute exitRoutes[] = {
    {"NoHelpEverShown",
     {{"QEVX", "Command2"}, {"Install1", "Command2"}, {"Install2", "Command2"}},
     false,
     {"Install1", "Install2", "Install3", "QEVX"}},
    {"HelpShown",
     {{"QEVX", "Command3"}, {"QEVX", "Command2"}, {"Install1", "Command2"}, {"Install2", "Command2"}},
     false,
     {"Install1", "Install2", "Install3", "Help", "QEVX"}},
    {"HelpAndTroubleshootingShown",
     {{"QEVX", "Command3"}, {"Help", "Command2"}, {"QEVX", "Command2"}, {"Install1", "Command2"},
      {"Install2", "Command2"}},
     false,
     {"Install1", "Install2", "Install3", "Help", "QEVX", "Trouble"}},
    {"HelpClosedFromItsTitleBarBefore",
     {{"QEVX", "Command3"}, {"Help", "Command2"}, {"QEVX", "Command2"}, {"Install1", "Command2"},
      {"Install2", "Command2"}},
     true,
     {"Install1", "Install2", "Install3", "QEVX", "Trouble"}},
};

class ExitQevx : public Exits, public ::testing::WithParamInterface<ExitRoute> {};

TEST_P(ExitQevx, ClosesTheCreatedWindowsInItsOrderThenEnds)
{
    const ExitRoute& route = GetParam();
    start();
    clickAll(route.clicks);
    if (route.helpClosedFromItsTitleBar) {
        closeFromTitleBar("Help");
        // Gets rid of the closed Help before watching starts, so that no deletion from before the
        // exit is still pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    watchDestruction();
    showsAndHides.steps.clear();
    click("Install3", "Command2");

    // Its own window closed in the middle, the handler still ran on to the end.
    EXPECT_EQ(ends, 1);
    // The hook takes its list at the moment of the end, so an empty list means that the windows
    // were closed before the program was ended.
    EXPECT_THAT(endedWith, IsEmpty());
    EXPECT_THAT(visibleWindows(), IsEmpty());
    for (const std::string& step : showsAndHides.steps)
        EXPECT_THAT(step, Not(HasSubstr("show"))) << "nothing is shown on the way out";
    // Closing only posts the deletions. They are delivered in the order they were posted, so the
    // recorded names give the order of closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_THAT(destroyed, ElementsAreArray(route.destroyedInOrder));
}

INSTANTIATE_TEST_SUITE_P(Routes, ExitQevx, ::testing::ValuesIn(exitRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The real end: the process stops with status 0 and nothing after the click runs.
class EndOfProgramDeathTest : public WindowSetSession {};

TEST_F(EndOfProgramDeathTest, ExitStopsTheProcessAtOnceWithStatusZero)
{
    // The block runs in a child process, so the real exit ends only that child. The first marker
    // shows that the child got as far as the exit click; the missing second one shows that the
    // click did not return.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            click("QEVX", "Command2");
            click("Install1", "Command1");
            std::fputs("before the exit\n", stderr);
            click("QEVX", "Command1");
            std::fputs("after the exit\n", stderr);
        },
        ExitedWithCode(0), testing::AllOf(HasSubstr("before the exit"), Not(HasSubstr("after the exit"))));
}

TEST_F(EndOfProgramDeathTest, ExitQevxStopsTheProcessWithStatusZero)
{
    EXPECT_EXIT(
        {
            endForReal();
            start();
            clickAll({{"QEVX", "Command2"}, {"Install1", "Command2"}, {"Install2", "Command2"}});
            click("Install3", "Command2");
            std::fputs("after the exit\n", stderr);
        },
        ExitedWithCode(0), Not(HasSubstr("after the exit")));
}

TEST_F(EndOfProgramDeathTest, AnExitClickedDuringAnEventPumpStopsTheHandlerThatPumps)
{
    // The queued call isn't run when it is posted but inside pumpEvents(). The exit therefore
    // happens below the pump on the stack, and the line after the pump must not be reached.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            // The user's click waits in the queue while a handler processes events.
            QMetaObject::invokeMethod(
                qApp, [this] { click("QEVX", "Command1"); }, Qt::QueuedConnection);
            std::fputs("pumping\n", stderr);
            pumpEvents();
            std::fputs("after the pump\n", stderr);
        },
        ExitedWithCode(0), testing::AllOf(HasSubstr("pumping"), Not(HasSubstr("after the pump"))));
}

TEST_F(EndOfProgramDeathTest, ClosingTheMainWindowFromItsTitleBarStopsTheProcessWithStatusZero)
{
    // Here no button is clicked: the close itself has to lead to the real end, and
    // closeFromTitleBar() must not return.
    EXPECT_EXIT(
        {
            endForReal();
            start();
            closeFromTitleBar("QEVX");
            std::fputs("after the close\n", stderr);
        },
        ExitedWithCode(0), Not(HasSubstr("after the close")));
}

} // namespace
} // namespace qevx::test
