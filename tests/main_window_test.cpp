// The main window as a user meets it: the three questions, the drive, directory and file lists,
// and what they write into the summary page and the path page.
#include "session.h"

#include "choices.h"
#include "dir_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "file_names.h"
#include "label.h"
#include "main_window.h"
#include "path_page.h"
#include "summary_page.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The exact texts the window and the summary page must show. A summary line carries its group's
// error until an option of that group is chosen, so these three also stand for "not answered yet".
// The doubled backslashes in the prompt are single ones in the text, whatever the platform.
const QString prompt = QStringLiteral("Show me where your QUAKE\\ID1\\ directory is...");
const QString colourError = QStringLiteral("ERROR - Please Go back and select color!");
const QString quadrantError = QStringLiteral("ERROR - Please Go back and select quadrant!");
const QString editionError = QStringLiteral("ERROR - Please Go back and select version!");

// Qt joins paths with '/', while the window shows the system's own separator. Expected paths go
// through here so that one comparison holds on Windows too; elsewhere the text stays as it is.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Makes an empty file, or empties one that exists. The directory must be there already, since
// opening a file creates no folders. A failed ASSERT returns from this helper alone: the test is
// marked as failed, but its caller runs on.
void makeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A program started in a directory of its own, where Quake lies in mixed case:
//   <home>/b.txt, <home>/A.pak, <home>/Quake/Id1/pak0.pak, <home>/Quake/Id1/PAK1.PAK
class MainWindowSession : public Session {
protected:
    // Builds the whole tree before any program starts, so the lists find it when they first read
    // the disk. The canonical path has links resolved, as the current directory reported by the
    // system has; otherwise the comparisons with the lists' paths could differ in spelling.
    MainWindowSession()
        : startedIn(QDir::currentPath())
        , home(native(QDir(homeDir.path()).canonicalPath()))
    {
        // Creates both levels at once, and has to come before the files that go inside them.
        QDir(home).mkpath(QStringLiteral("Quake/Id1"));
        makeFile(home + QStringLiteral("/b.txt"));
        makeFile(home + QStringLiteral("/A.pak"));
        makeFile(home + QStringLiteral("/Quake/Id1/pak0.pak"));
        makeFile(home + QStringLiteral("/Quake/Id1/PAK1.PAK"));
        // The lists open on the process's current directory, so it has to be set before a test
        // calls start().
        QDir::setCurrent(home);
    }
    ~MainWindowSession() override
    {
        // Step out first: Windows does not remove a directory that is some process's current one.
        QDir::setCurrent(startedIn);
        // Byte for byte: Qt cannot remove a name that is not UTF-8.
        std::error_code error;
        // The overload with an error code reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program. The QTemporaryDir member is
        // destroyed after this body, when the tree has already been dealt with.
        std::filesystem::remove_all(pathOfText(home), error);
    }

    DirList& folderList() const { return control<DirList>("MainWindow", "folderList"); }
    DriveList& driveList() const { return control<DriveList>("MainWindow", "driveList"); }
    FileList& fileList() const { return control<FileList>("MainWindow", "fileList"); }
    // The cast is not checked at run time; it relies on the window of this name being a
    // MainWindow.
    MainWindow& mainWindow() const { return static_cast<MainWindow&>(created("MainWindow")); }

    // A double click on the directory of that name in the directory list.
    void open(const QString& name)
    {
        // The search covers all levels of the tree, so a test can open a directory inside the
        // current one or go back up through one on the way down. The name must occur once in the
        // tree, or the click could land on the wrong row.
        const QList<QTreeWidgetItem*> found = folderList().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << "no single directory " << name.toStdString() << " in the list";
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        folderList().scrollToItem(found.front());
        // The rectangle is in the viewport's coordinates, which is why the mouse events go to the
        // viewport and not to the list.
        const QPoint at = folderList().visualItemRect(found.front()).center();
        // A double click is a click, then a second press that the system reports as a double click.
        QTest::mouseClick(folderList().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(folderList().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Keeps the list's own order, so comparing with ElementsAre checks the sorting as well as the
    // names: "A.pak" before "b.txt", and "pak0.pak" before "PAK1.PAK", without regard to case.
    QStringList files() const
    {
        QStringList names;
        for (int row = 0; row < fileList().count(); ++row)
            names.append(fileList().item(row)->text());
        return names;
    }

    // The order is colour, quadrant, edition. FirstChoice uses a choice's line number as an index
    // into a list in this order, so the two must stay in step. The summary page has to exist,
    // which takes a first choice.
    std::vector<QString> summaryLines() const
    {
        return {text("SummaryPage", "colourLine"), text("SummaryPage", "quadrantLine"), text("SummaryPage", "editionLine")};
    }

    bool selected(const char* option) const { return control<QRadioButton>("MainWindow", option).isChecked(); }

    // Members are initialised in the order they are declared. The path in home is taken from
    // homeDir, so homeDir has to stay above it.
    const QString startedIn;
    QTemporaryDir homeDir;
    const QString home;
};

TEST_F(MainWindowSession, StartsWithThePromptNoChoiceAndTheListsOnTheCurrentDirectory)
{
    start();
    EXPECT_EQ(text("MainWindow", "directoryLine"), prompt);
    for (const ChoiceButton& button : choiceButtons)
        EXPECT_FALSE(selected(button.button)) << button.button;
    // Neither page exists yet: the first choice creates the summary page, and the first change of
    // directory creates the path page.
    EXPECT_FALSE(isCreated("SummaryPage"));
    EXPECT_FALSE(isCreated("PathPage"));
    EXPECT_EQ(folderList().path(), home);
    EXPECT_EQ(mainWindow().installDirectory(), home.toStdString());
    // The Quake folder is missing here on purpose: the file list shows files, and directories
    // belong to the other list.
    EXPECT_THAT(files(), ElementsAre("A.pak", "b.txt"));
    EXPECT_TRUE(home.startsWith(driveList().drive())) << driveList().drive().toStdString();
    // Starting the program must leave the process's current directory where it was.
    EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()), home);
}

// Each option on its own, as the first choice of a fresh program.
class FirstChoice : public MainWindowSession, public ::testing::WithParamInterface<ChoiceButton> {};

// Runs once for each entry of choiceButtons, with a new program each time, so no earlier click can
// have filled a line.
TEST_P(FirstChoice, CreatesTheSummaryPageHiddenWithTheOtherGroupsErrors)
{
    const auto& [button, choice] = GetParam();
    start();
    click("MainWindow", button);
    ASSERT_TRUE(isCreated("SummaryPage"));
    EXPECT_FALSE(isVisible("SummaryPage"));
    // Start from three unanswered groups, then replace the one line the option belongs to. For
    // "blueButton" that gives "Blue Crosshair", the quadrant error and the edition error.
    std::vector<QString> expected = {colourError, quadrantError, editionError};
    expected[std::size_t(choice.line)] = fromView(choice.text);
    EXPECT_EQ(summaryLines(), expected);
    EXPECT_FALSE(isCreated("PathPage"));
}

// The button's name becomes the end of the test's name, so it has to be unique among the options
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryOption, FirstChoice, ::testing::ValuesIn(choiceButtons),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainWindowSession, TheLastClickInAGroupWinsAndLeavesTheOtherGroupsAlone)
{
    start();
    click("MainWindow", "redButton");
    click("MainWindow", "upperButton");
    click("MainWindow", "blueButton");
    // The second click on the same option must leave it selected; a button that toggled would
    // clear the group here.
    click("MainWindow", "blueButton");
    EXPECT_EQ(summaryLines(), (std::vector<QString>{"Blue Crosshair", "Upper Quadrant", editionError}));
    EXPECT_TRUE(selected("blueButton"));
    EXPECT_FALSE(selected("redButton"));
    EXPECT_TRUE(selected("upperButton"));

    // Two more groups change while the colour is left alone: "Upper Quadrant" becomes "Lower
    // Quadrant", the edition's error gives way to the last of its two clicks, and "Blue Crosshair"
    // stays.
    click("MainWindow", "qevxButton");
    click("MainWindow", "lowerButton");
    click("MainWindow", "qevButton");
    EXPECT_EQ(summaryLines(),
              (std::vector<QString>{"Blue Crosshair", "Lower Quadrant", "QEV, crosshair only"}));
}

TEST_F(MainWindowSession, AnOptionSelectedWithTheArrowKeysWritesItsLine)
{
    start();
    // The click selects an option and puts the keyboard focus in the quadrant group, so the arrow
    // keys move within it: upper, down to middle, down to lower, up to middle again.
    click("MainWindow", "upperButton");
    pressKey("MainWindow", Qt::Key_Down);
    EXPECT_TRUE(selected("middleButton"));
    EXPECT_EQ(text("SummaryPage", "quadrantLine"), "Middle Quadrant");
    pressKey("MainWindow", Qt::Key_Down);
    EXPECT_EQ(text("SummaryPage", "quadrantLine"), "Lower Quadrant");
    pressKey("MainWindow", Qt::Key_Up);
    EXPECT_EQ(text("SummaryPage", "quadrantLine"), "Middle Quadrant");
    // The keys must not wander into another group; the colour is still unanswered.
    EXPECT_EQ(text("SummaryPage", "colourLine"), colourError);
}

// Selects the option through its accessible toggle action, with no mouse or key event at all. The
// summary line must follow the option's state, not the kind of input that changed it. The ASSERTs
// stop the test before a null interface is used.
TEST_F(MainWindowSession, AnOptionSelectedByAnAccessibilityToolWritesItsLine)
{
    start();
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(&control<QRadioButton>("MainWindow", "qevButton"));
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->actionInterface(), nullptr);
    ASSERT_TRUE(option->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(selected("qevButton"));
    EXPECT_EQ(text("SummaryPage", "editionLine"), "QEV, crosshair only");
}

// The same three choices and the same directory, in both orders.
class ChoiceAndDirectoryOrder : public MainWindowSession, public ::testing::WithParamInterface<bool> {};

// Choices fill the summary page and the directory fills the path page. Each page is created by the
// first action that needs it, so the two orders create them in opposite order and must still end
// with the same texts.
TEST_P(ChoiceAndDirectoryOrder, GiveTheSameLines)
{
    const bool directoryFirst = GetParam();
    start();
    if (directoryFirst)
        open("Quake");
    for (const char* option : {"greenButton", "lowerButton", "qevxButton"})
        click("MainWindow", option);
    if (!directoryFirst)
        open("Quake");
    EXPECT_EQ(summaryLines(),
              (std::vector<QString>{"Green Crosshair", "Lower Quadrant", "QEV, crosshair and player marking"}));
    const QString quake = home + QDir::separator() + QStringLiteral("Quake");
    // The path line ends in a separator and the directory line does not: with a home of /tmp/x
    // they read "/TMP/X/QUAKE/" and "/TMP/X/QUAKE".
    EXPECT_EQ(text("PathPage", "pathLine"), (quake + QDir::separator()).toUpper());
    EXPECT_EQ(text("MainWindow", "directoryLine"), quake.toUpper());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ChoiceAndDirectoryOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DirectoryFirst" : "ChoicesFirst"; });

TEST_F(MainWindowSession, ADirectoryChangeCreatesThePathPageWithThePathAndLaterOnesReplaceIt)
{
    start();
    int changes = 0;
    // Connected after start(), so that opening the first directory is not counted, only what the
    // user does from here on.
    QObject::connect(&folderList(), &DirList::changed, [&] { ++changes; });
    open("Quake");
    // One opening is two mouse gestures, a click and a double click, yet it must count as one
    // change.
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(isCreated("PathPage"));
    EXPECT_FALSE(isVisible("PathPage"));
    const QString quake = home + QDir::separator() + QStringLiteral("Quake");
    EXPECT_EQ(text("PathPage", "pathLine"), (quake + QDir::separator()).toUpper());

    // Shown and left again; the next change still lands, and no error text comes back.
    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    EXPECT_EQ(text("PathPage", "pathLine"), (quake + QDir::separator()).toUpper());
    click("PathPage", "backButton");
    click("SummaryPage", "backButton");
    open("Id1");
    const QString id1 = quake + QDir::separator() + QStringLiteral("Id1");
    EXPECT_EQ(text("PathPage", "pathLine"), (id1 + QDir::separator()).toUpper());
    EXPECT_EQ(text("MainWindow", "directoryLine"), id1.toUpper());
    EXPECT_EQ(changes, 2);
}

TEST_F(MainWindowSession, MixedCaseIsShownInCapitalsWhileTheListsAndTheInstallDirectoryKeepIt)
{
    start();
    open("Quake");
    open("Id1");
    const QString id1 = native(home + QStringLiteral("/Quake/Id1"));
    EXPECT_EQ(folderList().path(), id1);
    // The capitals are for display alone. Where file names heed letter case, a path in capitals
    // would name another directory or none, so the install directory has to keep the names as they
    // are on disk.
    EXPECT_EQ(mainWindow().installDirectory(), id1.toStdString());
    EXPECT_EQ(text("MainWindow", "directoryLine"), id1.toUpper());
    EXPECT_EQ(text("PathPage", "pathLine"), (id1 + QDir::separator()).toUpper());
    EXPECT_EQ(fileList().path(), id1);
    EXPECT_THAT(files(), ElementsAre("pak0.pak", "PAK1.PAK"));
}

// Capitals beyond ASCII too: a player's folder names are their own language's.
TEST_F(MainWindowSession, ANameBeyondASCIIIsShownInItsOwnCapitals)
{
    // Made before start(), so that the list finds it on its first reading.
    QDir(home).mkpath(QStringLiteral("Jeux/Éclair-ñ"));
    start();
    open("Jeux");
    open(QStringLiteral("Éclair-ñ"));
    // The capitals are written out by hand here, so the expected text does not come from the same
    // kind of conversion that the test is checking.
    const QString shown = native(home).toUpper() + native(QStringLiteral("/JEUX/ÉCLAIR-Ñ"));
    EXPECT_EQ(text("MainWindow", "directoryLine"), shown);
    EXPECT_EQ(text("PathPage", "pathLine"), shown + QDir::separator());
}

// A letter whose capital is two letters keeps its one: "STRASSE" would name no folder, and the file
// list, handed capitals where file names ignore letter case, would find nothing in "Straße".
TEST_F(MainWindowSession, ALetterWithATwoLetterCapitalStaysOneLetter)
{
    QDir(home).mkpath(QStringLiteral("Straße"));
    makeFile(home + QStringLiteral("/Straße/pak0.pak"));
    start();
    open(QStringLiteral("Straße"));
    // Only the home part goes through toUpper(), which would turn "ß" into "SS"; the folder's own
    // name is spelled out with the letter kept.
    const QString shown = native(home).toUpper() + native(QStringLiteral("/STRAßE"));
    EXPECT_EQ(text("MainWindow", "directoryLine"), shown);
    EXPECT_EQ(text("PathPage", "pathLine"), shown + QDir::separator());
    EXPECT_THAT(files(), ElementsAre("pak0.pak"));
}

// A letter whose capital is another letter's too keeps its own case, in what is shown and in what
// the lists are handed: where file names ignore letter case "SQ" is a folder of its own beside
// "ſQ", and "KAYITLI" names no folder at all.
TEST_F(MainWindowSession, ALetterThatSharesItsCapitalIsShownAndListedAsItIs)
{
    struct Case {
        const char* folder;
        const char* shown;
        const char* beside; // a folder named by the capitals that a list must not open instead
    };
    // The long s has the capital "S", which is also that of "s", and the dotless ı has "I", which
    // is also that of "i". These letters stay as they are while their neighbours are raised, so
    // "Kayıtlı Oyunlar" becomes "KAYıTLı OYUNLAR".
    const Case cases[] = {
        {"ſQ", "ſQ", "SQ"},
        {"Kayıtlı Oyunlar", "KAYıTLı OYUNLAR", nullptr},
    };
    for (const Case& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        QDir(home).mkpath(folder);
        makeFile(home + QDir::separator() + folder + QStringLiteral("/own.pak"));
        // The two folders hold files of different names, so the file list tells which one was
        // opened: "own.pak" for the folder that was asked for, "other.pak" for the one beside it.
        if (c.beside) {
            QDir(home).mkpath(QString::fromUtf8(c.beside));
            makeFile(home + QDir::separator() + QString::fromUtf8(c.beside) + QStringLiteral("/other.pak"));
        }
    }
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Back to the home directory first. Once a folder is open, the tree shows the way down to
        // it and its contents but not its siblings, so the second case's folder could not be found
        // from inside the first.
        open(QFileInfo(home).fileName());
        open(QString::fromUtf8(c.folder));
        const QString folder = home + QDir::separator() + QString::fromUtf8(c.folder);
        const QString shown = home.toUpper() + QDir::separator() + QString::fromUtf8(c.shown);
        EXPECT_THAT(files(), ElementsAre("own.pak"));
        EXPECT_EQ(text("MainWindow", "directoryLine"), shown);
        EXPECT_EQ(text("PathPage", "pathLine"), shown + QDir::separator());
        EXPECT_EQ(mainWindow().installDirectory(), pathOfText(folder));
    }
}

// The top directory's path already ends in a separator, and the path line adds its own all the
// same: "/" becomes "//". The root's row in the tree carries the whole root path as its text,
// which is why open() is given that.
TEST_F(MainWindowSession, GoingUpToTheTopDirectoryGivesThePathLineTwoSeparators)
{
    start();
    const QString root = native(QDir::rootPath());
    open(root);
    EXPECT_EQ(folderList().path(), root);
    EXPECT_EQ(mainWindow().installDirectory(), root.toStdString());
    EXPECT_EQ(text("MainWindow", "directoryLine"), root.toUpper());
    EXPECT_EQ(text("PathPage", "pathLine"), (root + QDir::separator()).toUpper());
#ifndef _WIN32
    EXPECT_EQ(text("PathPage", "pathLine"), "//");
#endif
}

TEST_F(MainWindowSession, TheDirectoryListShowsTheWayDownAndWhatLiesInsideOneLevelDeeper)
{
    QDir(home).mkpath(QStringLiteral("Quake/docs"));
    start();
    open("Quake");
    QStringList shown;
    QList<int> depths;
    // The iterator visits a parent before its children, from top to bottom, so the names are
    // gathered in the order the user reads them.
    for (QTreeWidgetItemIterator it(&folderList()); *it; ++it) {
        shown.append((*it)->text(0));
        // A row's depth is the number of parents above it, so a top item has depth 0.
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        depths.append(depth);
    }
    // From the root ("/" or "C:/") down: the root is the top item of its own.
    QStringList way =
        QDir::fromNativeSeparators(home).mid(QDir::rootPath().size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // With a home of /tmp/x the split gives "tmp" and "x"; with the root in front and "Quake" at
    // the end, the way is "/", "tmp", "x", "Quake" at depths 0 to 3.
    way.prepend(native(QDir::rootPath()));
    way.append(QStringLiteral("Quake"));
    // The order ignores case, for by plain character codes the capital "I" would come before "d".
    const QStringList inside = {QStringLiteral("docs"), QStringLiteral("Id1")};
    EXPECT_EQ(shown, way + inside);
    QList<int> expectedDepths;
    for (int depth = 0; depth < way.size(); ++depth)
        expectedDepths.append(depth);
    // What lies inside the open directory shares one depth, one below the last step of the way: 4
    // in the example above.
    for (int sibling = 0; sibling < inside.size(); ++sibling)
        expectedDepths.append(int(way.size()));
    EXPECT_EQ(depths, expectedDepths);
    EXPECT_EQ(folderList().currentItem()->text(0), "Quake");
}

TEST_F(MainWindowSession, EnterOnADirectoryOpensIt)
{
    start();
    const QList<QTreeWidgetItem*> quake = folderList().findItems("Quake", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(quake.size(), 1);
    folderList().setCurrentItem(quake.front());
    folderList().setFocus();
    QTest::keyClick(&folderList(), Qt::Key_Return);
    EXPECT_EQ(folderList().path(), native(home + QStringLiteral("/Quake")));
    // Quake holds nothing but the Id1 directory, so the file list is empty.
    EXPECT_THAT(files(), ElementsAre());
}

// Inside the list's viewport, whole: the user sees the row without scrolling.
bool inView(const DirList& list, const QTreeWidgetItem* item)
{
    // A row that is cut off at an edge does not count, since its whole rectangle must lie inside.
    return list.viewport()->rect().contains(list.visualItemRect(item));
}

TEST_F(MainWindowSession, AnOpenedDirectoryShowsItselfAndWhatLiesInsideIt)
{
    // Four levels down; Beta then holds more directories than the list has rows.
    QDir(home).mkpath(QStringLiteral("One/Two/Three/Four/Alpha"));
    for (int sub = 1; sub <= 9; ++sub)
        QDir(home).mkpath(QStringLiteral("One/Two/Three/Four/Beta/Sub%1").arg(sub));
    start();
    // The list opens on the current directory before its window is first shown.
    const QTreeWidgetItem* started = folderList().currentItem();
    EXPECT_TRUE(inView(folderList(), started));
    // The home directory holds two directories here, One and Quake, so both children exist.
    EXPECT_TRUE(inView(folderList(), started->child(0)));
    EXPECT_TRUE(inView(folderList(), started->child(1)));
    for (const char* name : {"One", "Two", "Three", "Four"})
        open(QString::fromLatin1(name));
    const QTreeWidgetItem* four = folderList().currentItem();
    ASSERT_EQ(four->text(0), "Four");
    ASSERT_EQ(four->childCount(), 2);
    EXPECT_TRUE(inView(folderList(), four));
    EXPECT_TRUE(inView(folderList(), four->child(0)));
    EXPECT_TRUE(inView(folderList(), four->child(1)));

    open(QStringLiteral("Beta"));
    const QTreeWidgetItem* beta = folderList().currentItem();
    ASSERT_EQ(beta->text(0), "Beta");
    // This guards the test itself: were the list tall enough for all nine, the checks after it
    // would pass without any scrolling.
    ASSERT_FALSE(inView(folderList(), beta->child(beta->childCount() - 1))) << "all nine fit, so nothing is shown";
    EXPECT_TRUE(inView(folderList(), beta));
    EXPECT_TRUE(inView(folderList(), beta->child(0)));
    EXPECT_TRUE(inView(folderList(), beta->child(1)));
    // The parent row has to scroll off the top, which leaves the most room for the directories
    // inside Beta.
    EXPECT_FALSE(inView(folderList(), beta->parent())) << "Beta is not at the top, so fewer of its directories show";
}

// Windows hides a directory by an attribute, not by a leading dot.
#ifndef _WIN32
TEST_F(MainWindowSession, QuakeUnderAHiddenDirectoryIsReachedThroughTheListAlone)
{
    // Where Steam keeps its games, beside ordinary and hidden directories and a hidden file.
    const QString steamQuake = QStringLiteral("/.local/share/Steam/steamapps/common/Quake/id1");
    QDir(home).mkpath(home + steamQuake);
    QDir(home).mkpath(QStringLiteral(".cache"));
    QDir(home).mkpath(QStringLiteral("zdoom"));
    makeFile(home + QStringLiteral("/.profile"));
    makeFile(home + steamQuake + QStringLiteral("/pak0.pak"));
    makeFile(home + steamQuake + QStringLiteral("/.lock"));
    start();
    QStringList inside;
    for (int row = 0; row < folderList().currentItem()->childCount(); ++row)
        inside.append(folderList().currentItem()->child(row)->text(0));
    // Ordinary directories come first and hidden ones after them, each group in its own order. The
    // file .profile does not appear, since it is no directory.
    EXPECT_EQ(inside, QStringList({"Quake", "zdoom", ".cache", ".local"}));
    EXPECT_THAT(files(), ElementsAre("A.pak", "b.txt"));

    // Each name has to be found once. "Quake" is, although the home directory has one as well:
    // that one left the tree as soon as .local was opened beside it.
    for (const char* name : {".local", "share", "Steam", "steamapps", "common", "Quake", "id1"})
        open(QString::fromLatin1(name));
    EXPECT_EQ(folderList().path(), native(home + steamQuake));
    EXPECT_EQ(mainWindow().installDirectory(), native(home + steamQuake).toStdString());
    EXPECT_EQ(text("PathPage", "pathLine"), (native(home + steamQuake) + QDir::separator()).toUpper());
    // The hidden .lock is left out, as .profile was above: hidden directories are listed, hidden
    // files are not.
    EXPECT_THAT(files(), ElementsAre("pak0.pak"));
}
#endif

// Folders copied from old archives and FAT cards carry names in Latin-1, which Qt's own folder
// listing leaves out: "latén" with "é" as the one byte 0xE9, beside names that sort around it.
// Windows names are UTF-16, which Qt reads whole.
#ifndef _WIN32
class NotUTF8Folder : public MainWindowSession {
protected:
    // <home>/lat\xE9n/read\xE9.txt and <home>/lat\xE9n/id1/pak0.pak
    void SetUp() override
    {
        // The standard library takes the name as plain bytes, so this folder can be created under
        // a name that is not UTF-8. A failure in SetUp keeps the test body from running.
        ASSERT_TRUE(std::filesystem::create_directories(latin + "/id1"));
        // Each temporary stream creates an empty file and closes it at the end of the statement.
        // In "\xE9.txt" the escape ends at the dot, which is no hexadecimal digit.
        for (const std::string& file : {latin + "/read\xE9.txt", latin + "/id1/pak0.pak"})
            ASSERT_TRUE(std::ofstream(file)) << file;
    }

    // The base class is constructed first, so home is ready for use here. This is the name as it
    // is on disk, with the single byte 0xE9.
    const std::string latin = pathOfText(home) + "/lat\xE9n";
    // The same name as the lists show it: the byte that cannot be read becomes U+FFFD, the
    // replacement character.
    const QString shown = QStringLiteral("lat\uFFFDn");
};

TEST_F(NotUTF8Folder, IsListedInItsPlaceOpenedAndHandedOnAsItIs)
{
    QDir(home).mkpath(QStringLiteral("latin"));
    QDir(home).mkpath(QStringLiteral("lau"));
    start();
    QStringList inside;
    for (int row = 0; row < folderList().currentItem()->childCount(); ++row)
        inside.append(folderList().currentItem()->child(row)->text(0));
    // "latin" and the odd folder agree up to "lat"; then "i" sorts before the replacement
    // character, and both come before "lau".
    EXPECT_EQ(inside, QStringList({"latin", shown, "lau", "Quake"}));

    open(shown);
    EXPECT_EQ(folderList().currentItem()->text(0), shown);
    EXPECT_THAT(files(), ElementsAre(QStringLiteral("read\uFFFD.txt")));
    // The shown text no longer tells which byte was there, so the install directory must still
    // give the original one, or the files would go to a folder that does not exist.
    EXPECT_EQ(mainWindow().installDirectory(), latin);

    // Then Enter on the folder inside it.
    const QList<QTreeWidgetItem*> id1 = folderList().findItems("id1", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(id1.size(), 1);
    folderList().setCurrentItem(id1.front());
    folderList().setFocus();
    QTest::keyClick(&folderList(), Qt::Key_Return);
    EXPECT_EQ(mainWindow().installDirectory(), latin + "/id1");
    // The list's path is text, yet it must turn back into the same bytes, even below the folder
    // with the unreadable name.
    EXPECT_EQ(pathOfText(folderList().path()), latin + "/id1");
    EXPECT_THAT(files(), ElementsAre("pak0.pak"));
    const QString line = home.toUpper() + QStringLiteral("/LAT\uFFFDN/ID1");
    EXPECT_EQ(text("MainWindow", "directoryLine"), line);
    EXPECT_EQ(text("PathPage", "pathLine"), line + QStringLiteral("/"));
    // The way down shows it too, and leads back up through it.
    open(shown);
    EXPECT_EQ(mainWindow().installDirectory(), latin);
}

TEST_F(NotUTF8Folder, StartedInItTheListsOpenOnIt)
{
    // The system call takes the bytes of the name directly. The fixture's destructor leads back
    // out to the directory the test began in.
    ASSERT_EQ(::chdir(latin.c_str()), 0) << std::strerror(errno);
    start();
    EXPECT_EQ(mainWindow().installDirectory(), latin);
    EXPECT_EQ(folderList().currentItem()->text(0), shown);
    EXPECT_EQ(folderList().currentItem()->child(0)->text(0), "id1");
    EXPECT_THAT(files(), ElementsAre(QStringLiteral("read\uFFFD.txt")));
}
#endif

// The first directory below the top one and the last, as the user reads them at both ends.
struct PathEnds {
    QString first, last;
};

// The path needs at least two separators. "/A/B/C/" gives "/A/" and "/C/": the search from the end
// begins one character earlier when the path ends in a separator, or it would stop at that one and
// give "/" alone. "/A/B/C" gives "/A/" and "/C".
PathEnds endsOf(const QString& path)
{
    const QChar separator = QDir::separator();
    const qsizetype afterFirst = path.indexOf(separator, path.indexOf(separator) + 1);
    const qsizetype beforeLast = path.lastIndexOf(separator, path.endsWith(separator) ? -2 : -1);
    return {path.left(afterFirst + 1), path.mid(beforeLast)};
}

TEST_F(MainWindowSession, ALongPathKeepsBothEndsInViewOnTheDirectoryLineAndThePathLine)
{
    const QString deep = QStringLiteral("/QUAKE_INSTALLATION_FOLDER/GAMES/ID_SOFTWARE/QUAKE_ONE/ID1");
    QDir(home).mkpath(home + deep);
    start();
    // The path begins with a separator, so the split would start with an empty name; that one is
    // skipped.
    for (const QString& name : deep.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        open(name);
    const QString id1 = native(home + deep).toUpper();
    struct Line {
        const char* window;
        const char* control;
        QString whole;
    };
    for (const Line& line : {Line{"MainWindow", "directoryLine", id1}, Line{"PathPage", "pathLine", id1 + QDir::separator()}}) {
        SCOPED_TRACE(line.control);
        auto& label = control<Label>(line.window, line.control);
        // The label's text stays the whole path; only what it paints is shortened. The accessible
        // name below must be whole too, so that a screen reader does not read out the shortened
        // form.
        EXPECT_EQ(text(line.window, line.control), line.whole);
        const QString shown = label.shownText();
        ASSERT_NE(shown, line.whole) << "the path fits, so nothing is shown";
        const PathEnds ends = endsOf(line.whole);
        EXPECT_TRUE(shown.startsWith(ends.first)) << shown.toStdString() << " lacks " << ends.first.toStdString();
        EXPECT_TRUE(shown.endsWith(ends.last)) << shown.toStdString() << " lacks " << ends.last.toStdString();
        // Keeping both ends is not enough: the shortened text must also fit the width the label
        // has to paint in.
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.contentsRect().width());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), line.whole);
    }
}

// A directory that goes away after the list showed it, in the ways that stop root too.
struct GoneDirectory {
    // Becomes the end of the test's name.
    const char* name;
    bool replacedByAFile;
    // The part of the message that gives the reason, which differs between the two cases.
    const char* told;
};

class DirectoryGone : public MainWindowSession, public ::testing::WithParamInterface<GoneDirectory> {};

TEST_P(DirectoryGone, OpeningItLeavesTheListsAndSaysSoWithoutBlocking)
{
    start();
    open("Quake");
    const QString quake = folderList().path();
    const QString id1 = quake + QDir::separator() + QStringLiteral("Id1");
    // Removed behind the program's back: the tree still has a row for Id1, so the double click
    // lands on it and the failure comes while opening.
    ASSERT_TRUE(QDir(id1).removeRecursively());
    if (GetParam().replacedByAFile)
        makeFile(id1);
    int changes = 0;
    QObject::connect(&folderList(), &DirList::changed, [&] { ++changes; });

    // The second attempt shows that the row is still there to be opened and that the first message
    // is used again instead of another being added.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        open("Id1");
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(folderList().path(), quake);
        EXPECT_EQ(text("MainWindow", "directoryLine"), quake.toUpper());
        EXPECT_EQ(text("PathPage", "pathLine"), (quake + QDir::separator()).toUpper());
        QMessageBox* message = warning("MainWindow");
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        // A modal box would hold up the program, and with it this test, until someone closed it.
        EXPECT_EQ(message->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(messageBoxesShown(), 1) << "a second message stacked on the first";
        EXPECT_THAT(message->text().toStdString(), HasSubstr(id1.toStdString()));
        EXPECT_THAT(message->text().toStdString(), HasSubstr(GetParam().told));
    }
    // The program goes on: the user picks another directory.
    open(native(QDir(home).dirName()));
    // The home directory is still a row on the way down to Quake. The count of 1 comes from this
    // opening alone; the two failed ones added nothing.
    EXPECT_EQ(folderList().path(), home);
    EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(MainWindowSession, DirectoryGone,
                         ::testing::Values(GoneDirectory{"Removed", false, "it is no longer there"},
                                           GoneDirectory{"ReplacedByAFile", true, "it is a file, not a folder"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowSession, NextTakesTheWindowsWarningAwayWithIt)
{
    start();
    open("Quake");
    ASSERT_TRUE(QDir(home + QStringLiteral("/Quake/Id1")).removeRecursively());
    open("Id1");
    QMessageBox* message = warning("MainWindow");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->isVisible());

    click("MainWindow", "nextButton");
    // Next hides the window, and a message left standing would have no window to belong to.
    EXPECT_THAT(visibleWindows(), ElementsAre("SummaryPage"));
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(messageBoxesShown(), 0);
    // Back again, the window has nothing new to tell.
    click("SummaryPage", "backButton");
    EXPECT_FALSE(message->isVisible());
}

TEST_F(MainWindowSession, NextAndBackKeepEveryChoiceListAndLine)
{
    start();
    click("MainWindow", "greenButton");
    click("MainWindow", "middleButton");
    open("Quake");
    open("Id1");
    // Everything is read before the round trip and compared after it, so the test holds whatever
    // drive or home directory it runs on.
    const QString drive = driveList().drive();
    const QString directoryLine = text("MainWindow", "directoryLine");
    const std::vector<QString> lines = summaryLines();
    const QString pathLine = text("PathPage", "pathLine");

    click("MainWindow", "nextButton");
    click("SummaryPage", "nextButton");
    click("PathPage", "backButton");
    click("SummaryPage", "backButton");

    EXPECT_THAT(visibleWindows(), ElementsAre("MainWindow"));
    EXPECT_TRUE(selected("greenButton"));
    EXPECT_TRUE(selected("middleButton"));
    // The edition is left unanswered on purpose: its error line is among the lines that must come
    // through unchanged.
    EXPECT_FALSE(selected("qevButton") || selected("qevxButton"));
    EXPECT_EQ(folderList().path(), native(home + QStringLiteral("/Quake/Id1")));
    EXPECT_EQ(driveList().drive(), drive);
    EXPECT_THAT(files(), ElementsAre("pak0.pak", "PAK1.PAK"));
    EXPECT_EQ(text("MainWindow", "directoryLine"), directoryLine);
    EXPECT_EQ(summaryLines(), lines);
    EXPECT_EQ(text("PathPage", "pathLine"), pathLine);
}

#ifdef __linux__

// Small file systems of their own, mounted inside the home directory, so that the drive list has
// more drives to offer; one is there before the program starts.
class SecondDrive : public MainWindowSession {
protected:
    SecondDrive()
        : mountPoint(home + QStringLiteral("/Media"))
    {
    }
    // Runs before the base class's destructor, so the file systems are detached before the home
    // directory around them is removed. MNT_DETACH works even while something is still using the
    // mount.
    ~SecondDrive() override
    {
        for (const QString& point : mounted)
            ::umount2(point.toLocal8Bit().constData(), MNT_DETACH);
    }

    // Mounting takes rights that an ordinary user often lacks; then the tests are skipped, not
    // failed. The destructor still runs, with nothing in its list.
    void SetUp() override
    {
        if (!mount(mountPoint))
            GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
    }

    bool mount(const QString& point)
    {
        QDir().mkpath(point);
        if (::mount("qevx-test", point.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        // Noted only once the mount has succeeded, so that each entry in the list stands for one
        // mount to undo.
        mounted.append(point);
        return true;
    }

    void unmount(const QString& point)
    {
        // Taking the entry out keeps the destructor from detaching the same point again; a point
        // that was never mounted is left alone.
        if (mounted.removeOne(point))
            ::umount2(point.toLocal8Bit().constData(), MNT_DETACH);
    }

    // The user picks the drive from the list.
    void choose(const QString& drive)
    {
        const int index = driveList().findText(drive);
        ASSERT_GE(index, 0) << drive.toStdString() << " is not in the drive list";
        // Qt reports no change when the index is already the current one. A drive can therefore be
        // chosen a second time only if the list went back to another drive in between.
        driveList().setCurrentIndex(index);
    }

    QStringList drives() const
    {
        QStringList texts;
        for (int index = 0; index < driveList().count(); ++index)
            texts.append(driveList().itemText(index));
        return texts;
    }

    const QString mountPoint;
    QStringList mounted;
};

TEST_F(SecondDrive, ChoosingItOpensItsTopDirectoryAndChangesTheDirectoryOnce)
{
    makeFile(mountPoint + QStringLiteral("/readme.txt"));
    start();
    int changes = 0;
    QObject::connect(&folderList(), &DirList::changed, [&] { ++changes; });
    choose(mountPoint);
    // The drive list and the directory list both move, but the window must hear of one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(folderList().path(), mountPoint);
    EXPECT_THAT(files(), ElementsAre("readme.txt"));
    EXPECT_EQ(text("MainWindow", "directoryLine"), mountPoint.toUpper());
    EXPECT_EQ(text("PathPage", "pathLine"), (mountPoint + QStringLiteral("/")).toUpper());
    // Browsing to another drive leaves the process's current directory alone.
    EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()), home);
}

TEST_F(SecondDrive, OneThatCannotBeReadLeavesTheListsAndSaysSoWithoutBlocking)
{
    start();
    open("Quake");
    const QString before = folderList().path();
    const QString driveBefore = driveList().drive();
    // The drive list was filled at the start and still offers this drive. Unmounting leaves an
    // empty directory behind, which could still be opened, so the directory goes as well.
    unmount(mountPoint);
    QDir(home).rmdir(QStringLiteral("Media"));
    int changes = 0;
    QObject::connect(&folderList(), &DirList::changed, [&] { ++changes; });

    choose(mountPoint);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(folderList().path(), before);
    // The list has to fall back to the drive whose directories are on view, or the two lists would
    // disagree.
    EXPECT_EQ(driveList().drive(), driveBefore);
    EXPECT_EQ(text("MainWindow", "directoryLine"), before.toUpper());
    QMessageBox* message = warning("MainWindow");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_THAT(message->text().toStdString(), HasSubstr(mountPoint.toStdString()));
    EXPECT_FALSE(message->frameGeometry().intersects(created("MainWindow").frameGeometry()))
        << "the message hides the window's buttons";

    // Chosen again, the drive is told about in the same message, not in a second one on top.
    choose(mountPoint);
    // The same pointer, not merely the same text: the box is used again.
    EXPECT_EQ(warning("MainWindow"), message);
    EXPECT_EQ(messageBoxesShown(), 1);
    EXPECT_EQ(driveList().drive(), driveBefore);

    // The program goes on: the user picks a directory as before.
    open("Id1");
    // The failed choices counted nothing, so this is the first change since the counter began.
    EXPECT_EQ(changes, 1);
}

TEST_F(SecondDrive, OnePutInAfterTheStartIsListedWhenTheListOpens)
{
    start();
    const QString stick = home + QStringLiteral("/Stick");
    // The directory is not even there yet; mount() creates it.
    EXPECT_FALSE(drives().contains(stick));
    if (!mount(stick))
        GTEST_SKIP() << "cannot mount a second small file system here";
    const QString shown = driveList().drive();
    int changes = 0;
    QObject::connect(&driveList(), &DriveList::changed, [&] { ++changes; });

    // Opening the list is what makes it look for drives again. Filling it anew must keep the
    // selected drive and report no change, or merely looking would send the user to another
    // directory.
    driveList().showPopup();
    EXPECT_TRUE(drives().contains(stick));
    EXPECT_TRUE(drives().contains(mountPoint));
    EXPECT_EQ(driveList().drive(), shown);
    EXPECT_EQ(changes, 0);
    driveList().hidePopup();
    choose(stick);
    EXPECT_EQ(folderList().path(), stick);
}

#endif

} // namespace
} // namespace qevx::test
