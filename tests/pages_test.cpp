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

const QString colourError = QStringLiteral("ERROR - Please Go back and select color!");
const QString quadrantError = QStringLiteral("ERROR - Please Go back and select quadrant!");
const QString versionError = QStringLiteral("ERROR - Please Go back and select version!");
const QString pathError = QStringLiteral("ERROR - Please go back and select your drive and path!");

class PagesSession : public Session {
protected:
    PagesSession()
        : startedIn(QDir::currentPath())
    {
        QDir(here.path()).mkdir(QStringLiteral("id1"));
        QDir::setCurrent(here.path());
        start();
    }
    ~PagesSession() override { QDir::setCurrent(startedIn); }

    std::vector<QString> summaryLines() const
    {
        return {text("SummaryPage", "Option1"), text("SummaryPage", "Option2"), text("SummaryPage", "Option3")};
    }

    // The user opens the id1 directory in the main window's directory list.
    void openId1()
    {
        auto& dir1 = control<QTreeWidget>("MainWindow", "Dir1");
        const QList<QTreeWidgetItem*> found = dir1.findItems("id1", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        dir1.setCurrentItem(found.front());
        dir1.setFocus();
        QTest::keyClick(&dir1, Qt::Key_Return);
    }

    QString id1PathLine() const
    {
        const QString id1 = QDir::toNativeSeparators(QDir(here.path()).canonicalPath() + QStringLiteral("/id1"));
        return (id1 + QDir::separator()).toUpper();
    }

    const QString startedIn;
    QTemporaryDir here;
};

TEST_F(PagesSession, ReachedWithNothingChosenTheyShowEveryErrorTextInOrder)
{
    click("MainWindow", "Command2");
    EXPECT_THAT(visibleWindows(), ElementsAre("SummaryPage"));
    EXPECT_EQ(summaryLines(), (std::vector<QString>{colourError, quadrantError, versionError}));
    EXPECT_FALSE(isCreated("PathPage"));
    click("SummaryPage", "Command2");
    EXPECT_THAT(visibleWindows(), ElementsAre("PathPage"));
    EXPECT_EQ(text("PathPage", "Path"), pathError);
}

TEST_F(PagesSession, TheSummaryShowsTheChosenQuadrantBetweenTheOtherErrors)
{
    click("MainWindow", "Option6");
    click("MainWindow", "Command2");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{colourError, "Lower Quadrant", versionError}));
    const SummaryLines lines = static_cast<SummaryPage&>(created("SummaryPage")).summaryLines();
    EXPECT_EQ(lines.colour, colourError.toStdString());
    EXPECT_EQ(lines.quadrant, "Lower Quadrant");
    EXPECT_EQ(lines.version, versionError.toStdString());
}

TEST_F(PagesSession, AChoiceMadeAfterGoingBackReplacesTheErrorForGood)
{
    click("MainWindow", "Option1");
    click("MainWindow", "Option5");
    click("MainWindow", "Command2");
    EXPECT_EQ(text("SummaryPage", "Option3"), versionError);
    click("SummaryPage", "Command1");
    click("MainWindow", "Option8");
    click("MainWindow", "Option7");
    click("MainWindow", "Command2");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{"Red Crosshair", "Middle Quadrant", "QEV, crosshair only"}));
    // Back and forth again: the page keeps its lines, and its first check does not run again.
    click("SummaryPage", "Command2");
    click("PathPage", "Command1");
    click("SummaryPage", "Command1");
    click("MainWindow", "Command2");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{"Red Crosshair", "Middle Quadrant", "QEV, crosshair only"}));
}

TEST_F(PagesSession, ADirectoryChosenBeforeThePathPageIsShownIsWhatItShows)
{
    openId1();
    click("MainWindow", "Command2");
    click("SummaryPage", "Command2");
    EXPECT_EQ(text("PathPage", "Path"), id1PathLine());
}

TEST_F(PagesSession, ThePathPageShowsTheDirectoryChosenAfterItsErrorWasSeen)
{
    click("MainWindow", "Command2");
    click("SummaryPage", "Command2");
    EXPECT_EQ(text("PathPage", "Path"), pathError);
    click("PathPage", "Command1");
    click("SummaryPage", "Command1");
    openId1();
    click("MainWindow", "Command2");
    click("SummaryPage", "Command2");
    EXPECT_EQ(text("PathPage", "Path"), id1PathLine());
    EXPECT_EQ(static_cast<PathPage&>(created("PathPage")).pathLine(), id1PathLine());
}

} // namespace
} // namespace qevx::test
