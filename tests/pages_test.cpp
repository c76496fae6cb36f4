// The summary page and the path page: what they show when the user reaches them, whatever was
// chosen before, and the error texts their first creation writes.
#include "session.h"

#include "path_page.h"
#include "summary_page.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;

// The texts are written out here in full, so a change of a single word or capital in what a page
// shows fails the tests.
const QString colourError = QStringLiteral("ERROR - Please Go back and select color!");
const QString quadrantError = QStringLiteral("ERROR - Please Go back and select quadrant!");
const QString editionError = QStringLiteral("ERROR - Please Go back and select version!");
const QString pathError = QStringLiteral("ERROR - Please go back and select your drive and path!");

class PagesSession : public Session {
protected:
    PagesSession()
        : startedIn(QDir::currentPath())
    {
        // The id1 directory must exist and its parent must be current before start() creates the
        // main window, because openId1() later looks for id1 in that window's directory list.
        QDir(here.path()).mkdir(QStringLiteral("id1"));
        QDir::setCurrent(here.path());
        start();
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // directory by the time QTemporaryDir removes it; some systems refuse to remove a current
    // directory.
    ~PagesSession() override { QDir::setCurrent(startedIn); }

    std::vector<QString> summaryLines() const
    {
        return {text("SummaryPage", "colourLine"), text("SummaryPage", "quadrantLine"), text("SummaryPage", "editionLine")};
    }

    // The user opens the id1 directory in the main window's directory list.
    void openId1()
    {
        auto& folders = control<QTreeWidget>("MainWindow", "folderList");
        const QList<QTreeWidgetItem*> found = folders.findItems("id1", Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one match is needed, so a second folder called id1 anywhere in the list fails
        // here. The assertion leaves only this function, and the test that called it goes on.
        ASSERT_EQ(found.size(), 1);
        // Return acts on the list's current item, so the item is made current before the key is
        // sent.
        folders.setCurrentItem(found.front());
        folders.setFocus();
        QTest::keyClick(&folders, Qt::Key_Return);
    }

    QString id1PathLine() const
    {
        // The temporary path may run through a symbolic link, so it is resolved first to match the
        // real path of the current directory. With a real path of /tmp/x the result is
        // /TMP/X/ID1/, closing separator included.
        const QString id1 = QDir::toNativeSeparators(QDir(here.path()).canonicalPath() + QStringLiteral("/id1"));
        return (id1 + QDir::separator()).toUpper();
    }

    const QString startedIn;
    QTemporaryDir here;
};

TEST_F(PagesSession, ReachedWithNothingChosenTheyShowEveryErrorTextInOrder)
{
    click("MainWindow", "nextButton");
    EXPECT_THAT(visibleWindows(), ElementsAre("SummaryPage"));
    EXPECT_EQ(summaryLines(), (std::vector<QString>{colourError, quadrantError, editionError}));
    // Reaching the summary must not create the path page as a side effect.
    EXPECT_FALSE(isCreated("PathPage"));
    click("SummaryPage", "nextButton");
    EXPECT_THAT(visibleWindows(), ElementsAre("PathPage"));
    EXPECT_EQ(text("PathPage", "pathLine"), pathError);
}

TEST_F(PagesSession, TheSummaryShowsTheChosenQuadrantBetweenTheOtherErrors)
{
    click("MainWindow", "lowerButton");
    click("MainWindow", "nextButton");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{colourError, "Lower Quadrant", editionError}));
    // The page's own summaryLines() must agree with its labels; its fields are compared as
    // standard strings, hence the conversions.
    const SummaryLines lines = static_cast<SummaryPage&>(created("SummaryPage")).summaryLines();
    EXPECT_EQ(lines.colour, colourError.toStdString());
    EXPECT_EQ(lines.quadrant, "Lower Quadrant");
    EXPECT_EQ(lines.edition, editionError.toStdString());
}

TEST_F(PagesSession, AChoiceMadeAfterGoingBackReplacesTheErrorForGood)
{
    // Colour and quadrant are chosen and the edition is left out, so that one line alone starts as
    // an error.
    click("MainWindow", "redButton");
    click("MainWindow", "middleButton");
    click("MainWindow", "nextButton");
    EXPECT_EQ(text("SummaryPage", "editionLine"), editionError);
    click("SummaryPage", "backButton");
    // Two editions are clicked in turn, and the line expected below belongs to the second, so the
    // last click must win.
    click("MainWindow", "qevxButton");
    click("MainWindow", "qevButton");
    click("MainWindow", "nextButton");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{"Red Crosshair", "Middle Quadrant", "QEV, crosshair only"}));
    // Back and forth again: the page keeps its lines, and its first check does not run again.
    click("SummaryPage", "nextButton");
    // Session::click() throws for a control that is not visible, so each click on this way back
    // also proves that the page before it has returned.
    click("PathPage", "backButton");
    click("SummaryPage", "backButton");
    click("MainWindow", "nextButton");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{"Red Crosshair", "Middle Quadrant", "QEV, crosshair only"}));
}

TEST_F(PagesSession, ADirectoryChosenBeforeThePathPageIsShownIsWhatItShows)
{
    openId1();
    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    EXPECT_EQ(text("PathPage", "pathLine"), id1PathLine());
}

TEST_F(PagesSession, ThePathPageShowsTheDirectoryChosenAfterItsErrorWasSeen)
{
    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    EXPECT_EQ(text("PathPage", "pathLine"), pathError);
    click("PathPage", "backButton");
    click("SummaryPage", "backButton");
    openId1();
    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    // The error was written before any directory was chosen, so this visit has to put the new
    // directory in its place.
    EXPECT_EQ(text("PathPage", "pathLine"), id1PathLine());
    EXPECT_EQ(static_cast<PathPage&>(created("PathPage")).pathLine(), id1PathLine());
}

} // namespace
} // namespace qevx::test
