// The whole wizard on real widgets and real files: the road of one installation from the main
// window to pak2.pak in ID1, and what only the whole program shows: a second Finish during the
// pause, Exit during the pause, Finish with a choice not made, and Finish again after a success.
#include "install_session.h"

#include "dir_list.h"
#include "drive_list.h"
#include "file_names.h"
#include "finish_page.h"
#include "path_case.h"

#include <QTreeWidgetItemIterator>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;

bool isUnder(const QString& path, const QString& directory)
{
    return path == directory || path.startsWith(directory.endsWith(QDir::separator()) ? directory : directory + QDir::separator());
}

class Wizard : public InstallSession {
protected:
    // The drive that holds path, chosen in the drive list.
    void chooseDriveOf(const QString& path)
    {
        auto& drives = control<DriveList>("MainWindow", "driveList");
        const QString wanted = QDir::toNativeSeparators(path);
        int holding = -1;
        for (int index = 0; index < drives.count(); ++index)
            if (isUnder(wanted, drives.itemText(index))
                && (holding < 0 || drives.itemText(index).size() > drives.itemText(holding).size()))
                holding = index;
        ASSERT_GE(holding, 0) << "no drive holds " << wanted.toStdString();
        drives.setCurrentIndex(holding);
    }

    // Double-clicks in the directory list, on a directory above or inside the one it stands at,
    // each time the one that leads furthest toward target, until it stands at target; by the names
    // as the list shows them.
    void browseTo(const QString& target)
    {
        auto& list = control<DirList>("MainWindow", "folderList");
        const QString wanted = shownPath(QDir::toNativeSeparators(target));
        for (int steps = 0; shownPath(list.path()) != wanted; ++steps) {
            ASSERT_LT(steps, 100) << "the directory list never reached " << wanted.toStdString();
            QTreeWidgetItem* step = stepToward(list, wanted);
            ASSERT_NE(step, nullptr) << "nothing in the directory list leads from " << list.path().toStdString()
                                     << " to " << wanted.toStdString();
            list.scrollToItem(step);
            const QPoint where = list.visualItemRect(step).center();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, where);
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, where);
        }
    }

    // "Blue", "Upper" and "QEV (crosshair only)" (the version left out when asked), the lists at
    // folder, then "&Next >" on the main window, the summary page and the path page.
    void walkToTheFinishPage(const QString& folder, bool chooseEdition = true)
    {
        start();
        click("MainWindow", "blueButton");
        click("MainWindow", "upperButton");
        if (chooseEdition)
            click("MainWindow", "qevButton");
        chooseDriveOf(folder);
        browseTo(folder);
        click("MainWindow", "nextButton");
        click("SummaryPage", "nextButton");
        click("PathPage", "nextButton");
        ASSERT_THAT(visibleWindows(), ElementsAre("FinishPage"));
        ASSERT_EQ(lines(), promptOnly);
    }

private:
    // The path a directory list entry stands for, as the user reads it: the drive's top
    // directory, then each name below it.
    static QString pathOf(const QTreeWidgetItem& item)
    {
        if (!item.parent())
            return item.text(0);
        const QString above = pathOf(*item.parent());
        return above.endsWith(QDir::separator()) ? above + item.text(0) : above + QDir::separator() + item.text(0);
    }

    static QTreeWidgetItem* stepToward(const DirList& list, const QString& wanted)
    {
        QTreeWidgetItem* furthest = nullptr;
        for (QTreeWidgetItemIterator it(const_cast<DirList*>(&list)); *it; ++it)
            if (pathOf(**it) != shownPath(list.path()) && isUnder(wanted, pathOf(**it))
                && (!furthest || pathOf(**it).size() > pathOf(*furthest).size()))
                furthest = *it;
        return furthest;
    }
};

TEST_F(Wizard, RoadOfOneInstallationPutsTheChosenPakIntoId1)
{
    walkToTheFinishPage(id1);
    EXPECT_EQ(text("PathPage", "pathLine"), capitals(QDir::toNativeSeparators(id1) + QDir::separator()));

    click("FinishPage", "finishButton");

    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
    EXPECT_THAT(id1Entries(), ElementsAre("pak2.pak"));
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(bar(), 100.0f);
    EXPECT_THAT(visibleWindows(), ElementsAre("FinishPage"));

    click("FinishPage", "exitButton");
    EXPECT_TRUE(programEnded());
    EXPECT_THAT(visibleWindows(), ElementsAre());
}

// Where file names ignore letter case "SQ" is a folder of its own beside "ſQ": the path page names
// the folder chosen, and Finish writes there.
TEST_F(Wizard, AnInstallIntoAFolderWhoseCapitalsAreAnotherFoldersGoesWhereThePathPageSays)
{
    const QString chosen = root + QStringLiteral("/ſQ/id1");
    const QString beside = root + QStringLiteral("/SQ/id1");
    ASSERT_TRUE(QDir().mkpath(chosen) && QDir().mkpath(beside));
    walkToTheFinishPage(chosen);
    EXPECT_EQ(text("PathPage", "pathLine"),
              capitals(QDir::toNativeSeparators(root)) + QDir::toNativeSeparators(QStringLiteral("/ſQ/ID1/")));

    click("FinishPage", "finishButton");

    EXPECT_EQ(bytesOf(chosen + QStringLiteral("/pak2.pak")), samplePak("buqev.pak"));
    EXPECT_THAT(QDir(beside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ElementsAre());
}

// Only Linux names a folder in bytes; Windows names are UTF-16.
#ifndef _WIN32
// A folder made and removed byte for byte: Qt cannot name it to remove it.
struct BytesFolder {
    explicit BytesFolder(std::string bytes)
        : path(std::move(bytes))
    {
        std::filesystem::create_directories(path);
    }
    ~BytesFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    BytesFolder(const BytesFolder&) = delete;
    BytesFolder& operator=(const BytesFolder&) = delete;
    const std::string path;
};

// Quake copied from an old archive into "latén", with "é" as the one byte 0xE9 of Latin-1.
TEST_F(Wizard, AnInstallThroughTheListsIntoAFolderNamedInBytesThatAreNotUTF8)
{
    const BytesFolder latin(pathOfText(root) + "/lat\xE9n");
    const std::string into = latin.path + "/id1";
    ASSERT_TRUE(std::filesystem::create_directories(into));
    walkToTheFinishPage(textOfPath(into));
    EXPECT_EQ(text("PathPage", "pathLine"), capitals(QDir::toNativeSeparators(root)) + QStringLiteral("/LAT\uFFFDN/ID1/"));

    click("FinishPage", "finishButton");

    EXPECT_EQ(message(), nullptr) << message()->text().toStdString();
    std::ifstream installed(into + "/pak2.pak", std::ios::binary);
    const QByteArray bytes = QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(installed), std::istreambuf_iterator<char>()));
    EXPECT_EQ(bytes, samplePak("buqev.pak"));
    EXPECT_EQ(lines(), completionOnly);
}
#endif

TEST_F(Wizard, FinishDuringThePauseRunsASecondWholeInstallInsideTheFirst)
{
    walkToTheFinishPage(id1);
    bool copiedByTheInnerRun = false;
    Lines afterTheInnerRun{};
    duringThePause([&] {
        click("FinishPage", "finishButton");
        copiedByTheInnerRun = installedPak() == samplePak("buqev.pak");
        afterTheInnerRun = lines();
        // Gone again, so only the outer run's own copy can bring it back.
        QFile::remove(installedPakPath());
    });

    click("FinishPage", "finishButton");

    EXPECT_TRUE(copiedByTheInnerRun);
    EXPECT_EQ(afterTheInnerRun, completionOnly);
    EXPECT_EQ(installedPak(), samplePak("buqev.pak")) << "the outer run copies once more";
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(bar(), 100.0f);
}

TEST_F(Wizard, ExitDuringThePauseEndsTheProgramBeforeAnythingIsCopied)
{
    qputenv(foldersVariable, root.toUtf8());
    EXPECT_EXIT(
        {
            endForReal();
            walkToTheFinishPage(id1);
            duringThePause([&] { click("FinishPage", "exitButton"); });
            click("FinishPage", "finishButton");
        },
        ::testing::ExitedWithCode(0), "");
    qunsetenv(foldersVariable);

    EXPECT_THAT(id1Entries(), ElementsAre()) << "neither pak2.pak nor a temporary file";
}

TEST_F(Wizard, FinishWithAChoiceNotMadeKeepsTheWorkingLineAndTheProgramRunning)
{
    walkToTheFinishPage(id1, false);
    EXPECT_EQ(text("SummaryPage", "editionLine"), "ERROR - Please Go back and select version!");

    click("FinishPage", "finishButton");

    EXPECT_EQ(lines(), workingOnly);
    EXPECT_THAT(id1Entries(), ElementsAre());
    ASSERT_NE(message(), nullptr);
    EXPECT_TRUE(message()->isVisible());
    EXPECT_FALSE(programEnded());
    EXPECT_THAT(visibleWindows(), ElementsAre("FinishPage"));

    click("FinishPage", "exitButton");
    EXPECT_TRUE(programEnded());
}

TEST_F(Wizard, FinishAgainAfterASuccessReplacesPak2WithoutAQuestion)
{
    walkToTheFinishPage(id1);
    click("FinishPage", "finishButton");
    QFile older(installedPakPath());
    ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    older.write(samplePak("ruqevx.pak"));
    older.close();
    Lines duringTheSecondRun{};
    duringThePause([&] { duringTheSecondRun = lines(); });

    click("FinishPage", "finishButton");

    EXPECT_EQ(duringTheSecondRun, workingAndCompletion);
    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(message(), nullptr);
}

} // namespace
} // namespace qevx::test
