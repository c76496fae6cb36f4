// The finish page: its status lines and bar before, during and after a run, what a failed copy
// tells the user, and its access keys.
#include "install_session.h"

#include "build_info.h"
#include "dir_list.h"
#include "finish_page.h"
#include "help_window.h"
#include "main_window.h"
#include "pak_format.h"
#include "summary_page.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <set>

namespace qevx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const SummaryLines blueUpperQev = {"Blue Crosshair", "Upper Quadrant", "QEV, crosshair only"};

// The bar's value each time the user's screen shows it anew.
class PaintedValues : public QObject {
public:
    explicit PaintedValues(ProgressBar& bar)
        : bar(bar)
    {
        bar.installEventFilter(this);
    }
    std::set<float> values;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            values.insert(bar.value());
        return false;
    }

private:
    ProgressBar& bar;
};

class FinishPage : public InstallSession {
protected:
    // The summary lines and the directory list as the main window left them, and the path
    // page's Next pressed.
    void openFinishPage(const SummaryLines& lines, const QString& installDirectory)
    {
        start();
        ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(installDirectory));
        SummaryPage& summary = windows.summaryPage();
        summary.setLine(SummaryLine::Colour, QString::fromStdString(lines.colour));
        summary.setLine(SummaryLine::Quadrant, QString::fromStdString(lines.quadrant));
        summary.setLine(SummaryLine::Edition, QString::fromStdString(lines.edition));
        windows.hide(windows.mainWindow());
        windows.show(windows.finishPage());
    }
};

TEST_F(FinishPage, OpensWithOnlyThePromptAnEmptyBarAndTheFocusOnFinish)
{
    openFinishPage(blueUpperQev, id1);

    EXPECT_EQ(caption("FinishPage"), QEVX_DISPLAY_NAME " - Install");
    EXPECT_EQ(lines(), promptOnly);
    EXPECT_EQ(text("FinishPage", "promptLine"), "Please decide the last option.");
    EXPECT_EQ(text("FinishPage", "workingLine"), "Installing pak file ... please wait.");
    EXPECT_EQ(text("FinishPage", "resultLine"), "Pak Installation Complete!");
    EXPECT_EQ(text("FinishPage", "lastOptionFrame"), "");
    EXPECT_EQ(text("FinishPage", "finishButton"), "&Finish");
    EXPECT_EQ(text("FinishPage", "exitButton"), "&Exit QEVX");
    const auto& progress = control<ProgressBar>("FinishPage", "progressBar");
    EXPECT_EQ(progress.min(), 0.0f);
    EXPECT_EQ(progress.max(), 100.0f);
    EXPECT_EQ(progress.value(), 0.0f);
    EXPECT_EQ(focusIn("FinishPage"), "finishButton");
    pressKey("FinishPage", Qt::Key_Tab);
    EXPECT_EQ(focusIn("FinishPage"), "exitButton") << "only the two buttons take the focus";
    EXPECT_FALSE(isInstalled());
}

TEST_F(FinishPage, FinishShowsTheWorkingLineThenFillsTheBarAndInstalls)
{
    openFinishPage(blueUpperQev, id1);
    PaintedValues painted(control<ProgressBar>("FinishPage", "progressBar"));
    PageSeen seen;
    watchThePause(seen);

    click("FinishPage", "finishButton");

    EXPECT_EQ(seen.lines, workingOnly);
    EXPECT_EQ(seen.bar, 0.0f);
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(bar(), 100.0f);
    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
    EXPECT_EQ(message(), nullptr);
    // The progress loop processes no events, so each value must be drawn as it is set.
    for (float value = 0.5f; value <= 100.0f; value += 0.5f)
        ASSERT_TRUE(painted.values.contains(value)) << "the bar was never drawn at " << value;
}

TEST_F(FinishPage, FinishReadsTheSummaryLinesAndTheDirectoryListAtTheClick)
{
    openFinishPage({"Blue Crosshair", "Upper Quadrant", "ERROR - Please Go back and select version!"}, paks);
    windows.summaryPage().setLine(SummaryLine::Colour, "Green Crosshair");
    windows.summaryPage().setLine(SummaryLine::Edition, "QEV, crosshair and player marking");
    ASSERT_TRUE(control<DirList>("MainWindow", "folderList").setPath(id1));

    click("FinishPage", "finishButton");

    EXPECT_EQ(installedPak(), samplePak("guqevx.pak"));
    EXPECT_FALSE(QFile::exists(paks + "/pak2.pak"));
}

TEST_F(FinishPage, FinishAgainShowsWorkingBesideCompletionAndInstallsAgain)
{
    openFinishPage(blueUpperQev, id1);
    click("FinishPage", "finishButton");
    ASSERT_TRUE(QFile::remove(installedPakPath()));
    PageSeen seen;
    watchThePause(seen);

    click("FinishPage", "finishButton");

    EXPECT_EQ(seen.lines, workingAndCompletion);
    EXPECT_EQ(seen.bar, 100.0f);
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(bar(), 100.0f);
    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
}

// Another add-on's pak2.pak in ID1, which the player may have no other copy of: Finish keeps it
// beside the new one, under the first name not taken (pak2.pak.bak taken or not), and says under
// which name, as a note. Finish again with another crosshair replaces the add-on's own pak2.pak,
// keeps nothing more, and leaves the note standing.
class FinishKeeps : public FinishPage, public ::testing::WithParamInterface<bool> {
protected:
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

TEST_P(FinishKeeps, AnotherAddOnsPak2OnceAndReplacesTheAddOnsOwn)
{
    const bool bakTaken = GetParam();
    const PakMember members[] = {{"maps/other.bsp", "another add-on's map"}};
    const QByteArray otherAddOn = QByteArray::fromStdString(buildPak(members));
    const QByteArray playersFile = "the player's own pak2.pak.bak";
    ASSERT_TRUE(writeFile(installedPakPath(), otherAddOn));
    if (bakTaken) {
        ASSERT_TRUE(writeFile(id1 + "/pak2.pak.bak", playersFile));
    }
    const QString keptAs = bakTaken ? "pak2.pak.bak2" : "pak2.pak.bak";
    const QString kept = id1 + "/" + keptAs;
    const QString note = "The pak2.pak that was in that folder was another add-on's: QEVX kept it there as " + keptAs +
                         ", a name Quake does not load, and put its own pak2.pak in its place.";
    openFinishPage(blueUpperQev, id1);

    click("FinishPage", "finishButton");

    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
    EXPECT_EQ(bytesOf(kept), otherAddOn);
    ASSERT_NE(message(), nullptr);
    EXPECT_TRUE(message()->isVisible());
    EXPECT_EQ(message()->icon(), QMessageBox::Information);
    EXPECT_EQ(message()->text(), note);

    windows.summaryPage().setLine(SummaryLine::Colour, "Green Crosshair");
    windows.summaryPage().setLine(SummaryLine::Quadrant, "Lower Quadrant");
    click("FinishPage", "finishButton");

    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(installedPak(), samplePak("glqev.pak"));
    EXPECT_EQ(bytesOf(kept), otherAddOn);
    EXPECT_TRUE(message()->isVisible());
    EXPECT_EQ(message()->text(), note);
    if (bakTaken) {
        EXPECT_EQ(bytesOf(id1 + "/pak2.pak.bak"), playersFile);
        EXPECT_THAT(id1Entries(), ElementsAre("pak2.pak", "pak2.pak.bak", "pak2.pak.bak2"));
    } else {
        EXPECT_THAT(id1Entries(), ElementsAre("pak2.pak", "pak2.pak.bak"));
    }
}

INSTANTIATE_TEST_SUITE_P(FinishPage, FinishKeeps, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithBakTaken" : "WithNoKeptFileYet");
                         });

// The page has one message: a failure after the note of a kept file tells itself as a warning in
// its place, and the next install, which keeps nothing, takes that warning away.
TEST_F(FinishPage, AFailureAfterTheNoteOfAKeptFileReplacesItAsAWarning)
{
    QFile other(installedPakPath());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another add-on's pak2.pak");
    other.close();
    openFinishPage(blueUpperQev, id1);
    click("FinishPage", "finishButton");
    ASSERT_NE(message(), nullptr);
    ASSERT_EQ(message()->icon(), QMessageBox::Information);

    windows.summaryPage().setLine(SummaryLine::Colour, "ERROR - Please Go back and select color!");
    click("FinishPage", "finishButton");
    EXPECT_TRUE(message()->isVisible());
    EXPECT_EQ(message()->icon(), QMessageBox::Warning);
    EXPECT_THAT(message()->text().toStdString(), HasSubstr("answer all three questions"));

    windows.summaryPage().setLine(SummaryLine::Colour, "Blue Crosshair");
    click("FinishPage", "finishButton");
    EXPECT_FALSE(message()->isVisible());
    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
}

// A link at pak2.pak is replaced itself; the file it pointed to is named and left alone. (Qt makes
// a shortcut, not a link, on Windows.)
#ifndef _WIN32
TEST_F(FinishPage, FinishOverALinkSaysThatTheFileItPointedToIsLeftAsItWas)
{
    const QString target = root + QStringLiteral("/other-addon.pak");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PACK another add-on");
    file.close();
    ASSERT_TRUE(QFile::link(target, installedPakPath()));
    openFinishPage(blueUpperQev, id1);

    click("FinishPage", "finishButton");

    EXPECT_EQ(installedPak(), samplePak("buqev.pak"));
    EXPECT_EQ(bytesOf(target), "PACK another add-on");
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->icon(), QMessageBox::Information);
    EXPECT_EQ(message()->text(), QStringLiteral("The pak2.pak there was a link to %1: QEVX replaced the link, and %1 "
                                                 "is left as it was.")
                                      .arg(target));
}
#endif

// A failed copy: the working line stays, no completion line, and a message the user can act on
// while every window stays usable. Each fault stops root too.
struct Failure {
    const char* name;
    SummaryLines lines;
    std::function<void(const QString& paks, const QString& id1)> arrange;
    std::vector<std::string> told;
    friend void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }
};

class FinishFails : public FinishPage, public ::testing::WithParamInterface<Failure> {};

TEST_P(FinishFails, KeepsTheWorkingLineAndTellsWhyWithoutBlocking)
{
    const Failure& failure = GetParam();
    openFinishPage(failure.lines, id1);
    failure.arrange(paks, id1);

    click("FinishPage", "finishButton");

    EXPECT_EQ(lines(), workingOnly);
    EXPECT_EQ(bar(), 100.0f);
    EXPECT_FALSE(isInstalled());
    EXPECT_FALSE(programEnded());
    EXPECT_TRUE(isVisible("FinishPage"));
    QMessageBox* shown = message();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(shown->frameGeometry().intersects(created("FinishPage").frameGeometry()))
        << "the message hides the page's buttons";
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    const std::string said = shown->text().toStdString();
    for (const std::string& words : failure.told)
        EXPECT_THAT(said, HasSubstr(words));
    EXPECT_TRUE(control<QWidget>("FinishPage", "finishButton").isEnabled());
    EXPECT_TRUE(control<QWidget>("FinishPage", "exitButton").isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FinishPage, FinishFails,
    ::testing::Values(
        Failure{"ChoiceNotMade",
                {"Blue Crosshair", "Upper Quadrant", "ERROR - Please Go back and select version!"},
                [](const QString&, const QString&) {},
                {"no pak matches the choices", "start QEVX again and answer all three questions"}},
        Failure{"PakMissingFromTheStartFolder", blueUpperQev,
                [](const QString& paks, const QString&) { ASSERT_TRUE(QFile::remove(paks + "/buqev.pak")); },
                {"buqev.pak", "the pak file is not in", "press \"Finish\" to try again"}},
        Failure{"DestinationFolderGone", blueUpperQev,
                [](const QString&, const QString& id1) { ASSERT_TRUE(QDir(id1).removeRecursively()); },
                {"buqev.pak", "the folder does not exist", "press \"Finish\" to try again"}}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(FinishPage, ASecondFailureIsToldInTheSameMessage)
{
    openFinishPage(blueUpperQev, id1);
    ASSERT_TRUE(QFile::remove(paks + "/buqev.pak"));
    click("FinishPage", "finishButton");
    QMessageBox* first = message();
    ASSERT_NE(first, nullptr);
    ASSERT_THAT(first->text().toStdString(), HasSubstr("the pak file is not in"));

    ASSERT_TRUE(QDir(id1).removeRecursively());
    ASSERT_TRUE(QFile::copy(QDir(paks).filePath("ruqev.pak"), QDir(paks).filePath("buqev.pak")));
    click("FinishPage", "finishButton");

    EXPECT_EQ(message(), first);
    EXPECT_EQ(messageBoxesShown(), 1) << "a second message stacked on the first";
    EXPECT_TRUE(first->isVisible());
    EXPECT_THAT(first->text().toStdString(), HasSubstr("the folder does not exist"));
}

TEST_F(FinishPage, FinishAgainAfterTheMissingPakIsPutBackInstalls)
{
    const QByteArray pak = samplePak("buqev.pak");
    ASSERT_TRUE(QFile::remove(paks + "/buqev.pak"));
    openFinishPage(blueUpperQev, id1);
    click("FinishPage", "finishButton");
    ASSERT_NE(message(), nullptr);
    ASSERT_TRUE(message()->isVisible());

    QFile putBack(paks + "/buqev.pak");
    ASSERT_TRUE(putBack.open(QIODevice::WriteOnly) && putBack.write(pak) == pak.size());
    putBack.close();
    click("FinishPage", "finishButton");

    EXPECT_EQ(lines(), completionOnly);
    EXPECT_EQ(installedPak(), pak);
    EXPECT_FALSE(message()->isVisible()) << "the mended failure is still told beside the completion line";
}

TEST_F(FinishPage, AltFPressesFinish)
{
    openFinishPage(blueUpperQev, id1);
    pressAlt("FinishPage", 'f');
    EXPECT_EQ(lines(), completionOnly);
    EXPECT_TRUE(isInstalled());
}

TEST_F(FinishPage, AltEPressesExitQevx)
{
    openFinishPage(blueUpperQev, id1);
    windows.show(windows.helpWindow());
    pressAlt("FinishPage", 'e');
    EXPECT_TRUE(programEnded());
    EXPECT_THAT(visibleWindows(), ElementsAre());
    EXPECT_FALSE(isCreated("FinishPage"));
    EXPECT_FALSE(isCreated("MainWindow"));
    EXPECT_FALSE(isInstalled());
}

} // namespace
} // namespace qevx::test
