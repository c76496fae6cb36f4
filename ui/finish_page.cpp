/*
 * Runs the install when the user presses Finish and reports how it went. The click handler takes
 * the answers from the summary page and the folder from the main window, then passes them to
 * installRun together with the page itself, whose small public-facing methods switch the status
 * lines, move the bar and let events through. The handler waits for the run to return, and the
 * result picks the message: a warning with advice, a note on what was left behind, or the removal
 * of an earlier warning.
 */
#include "finish_page.h"

#include "build_info.h"
#include "desktop_services.h"
#include "event_pump.h"
#include "file_names.h"
#include "main_window.h"
#include "message.h"
#include "paths.h"
#include "progress_bar.h"
#include "summary_page.h"
#include "window_set.h"

#include <QLabel>
#include <QStringList>

namespace qevx {

namespace {

const WindowLayout finishPageLayout = {nameOf(WindowId::FinishPage), build::finishPageCaption,
                                       {900, 1536, 5772, 1632}, false, programIcon};

// The names are the keys that control() and onClick() look up, so a renamed row needs the same
// change in the methods below. The buttons' positions count from the frame that they name:
// finishButton starts at 120 and is 2292 wide, so it ends at 2412, inside the frame's 2532.
const ControlLayout finishPageControls[] = {
    {"workingLine", Kind::Label, nullptr, "Installing pak file ... please wait.", {120, 360, 2652, 252}, 0, false},
    {"resultLine", Kind::AnnouncedLabel, nullptr, "Pak Installation Complete!", {120, 600, 2652, 252}, 1, false},
    {"promptLine", Kind::Label, nullptr, "Please decide the last option.", {120, 120, 2172, 252}, 2, true},
    {"lastOptionFrame", Kind::Frame, nullptr, "", {3120, 0, 2532, 1212}, 3, true, "Last option"},
    {"finishButton", Kind::Button, "lastOptionFrame", "&Finish", {120, 240, 2292, 372}, 4, true},
    {"exitButton", Kind::Button, "lastOptionFrame", "&Exit " QEVX_PROGRAM_NAME, {120, 720, 2292, 372}, 5, true},
    {"progressBar", Kind::ProgressBar, nullptr, nullptr, {120, 1320, 5532, 252}, 6, true, "Installation progress"},
};

constexpr float emptyBar = 0;
constexpr float fullBar = 100;

// The page has no way back, so a missing choice can only be made in a new start.
const char* const missingChoiceAdvice =
    "Leave with \"Exit " QEVX_PROGRAM_NAME "\", start " QEVX_PROGRAM_NAME
    " again and answer all three questions before you press \"Finish\".";
const char* const copyFailureAdvice =
    "Put this right, then press \"Finish\" to try again, or leave with \"Exit " QEVX_PROGRAM_NAME "\".";

} // namespace

FinishPage::FinishPage(WindowSet& windows)
    : Window(windows, WindowId::FinishPage, finishPageLayout, finishPageControls)
{
    ProgressBar& bar = progressBar();
    bar.setMin(emptyBar);
    bar.setMax(fullBar);
    bar.setValue(emptyBar);
    control<QWidget>("finishButton").setFocus();
    onClick("finishButton", &FinishPage::finishClick);
}

void FinishPage::load()
{
    // A visible resultLine stands for a completed install, and the screenshot tool tests for just
    // that, so it has to be hidden before a run.
    control<QLabel>("promptLine").show();
    control<QLabel>("resultLine").hide();
}

void FinishPage::showLine(StatusLine line) { statusLine(line).show(); }

void FinishPage::hideLine(StatusLine line) { statusLine(line).hide(); }

float FinishPage::progressMax() { return progressBar().max(); }

float FinishPage::progressValue() { return progressBar().value(); }

void FinishPage::setProgressValue(float value) { progressBar().setValue(value); }

// The qualifier is needed: a bare pumpEvents() would find this method first and call itself
// without end.
void FinishPage::pumpEvents() { qevx::pumpEvents(); }

void FinishPage::finishClick()
{
    // Read at the moment of the click: the run works on what the lines and the list hold now.
    const SummaryLines lines = windows.summaryPage().summaryLines();
    const std::string installDirectory = windows.mainWindow().installDirectory();

    DesktopServices services;
    const InstallResult result = installRun(lines, installDirectory, *this, services);
    // The same lines are looked up again to tell the causes apart: no matching pak means an
    // unanswered question, which pressing Finish again cannot cure.
    if (!result.installed)
        tellFailure(result.failure, !pakTableLookup(lines));
    else if (!result.kept.empty() || !result.linkTarget.empty())
        tellWhatWasLeft(result);
    else
        // Once a failure is mended, its message would contradict the completion line.
        hideWarning(*this);
}

QLabel& FinishPage::statusLine(StatusLine line) const
{
    switch (line) {
    case StatusLine::Prompt:
        return control<QLabel>("promptLine");
    case StatusLine::Working:
        return control<QLabel>("workingLine");
    case StatusLine::Completion:
        return control<QLabel>("resultLine");
    }
    // Reached only by a value outside the three cases; qFatal ends the program, so no reference
    // has to be returned.
    qFatal("no status line %d", int(line));
}

ProgressBar& FinishPage::progressBar() const { return control<ProgressBar>("progressBar"); }

// The other add-on stops loading; the player learns where its file went.
void FinishPage::tellWhatWasLeft(const InstallResult& result)
{
    QStringList told;
    if (!result.kept.empty()) {
        // Section -1 is the part after the last separator, so the note shows the bare file name.
        const QString keptAs = textOfPath(result.kept).section(QString::fromUtf8(pathSeparator), -1);
        told << QStringLiteral("The pak2.pak that was in that folder was another add-on's: " QEVX_PROGRAM_NAME
                               " kept it there as %1, a name Quake does not load, and put its own pak2.pak in its place.")
                    .arg(keptAs);
    }
    // Both reasons can hold after one run; each then gets its own paragraph. The single arg()
    // below fills both places marked %1.
    if (!result.linkTarget.empty())
        told << QStringLiteral("The pak2.pak there was a link to %1: " QEVX_PROGRAM_NAME
                               " replaced the link, and %1 is left as it was.")
                    .arg(shownPath(textOfPath(result.linkTarget)));
    showNote(*this, told.join(QStringLiteral("\n\n")));
}

void FinishPage::tellFailure(const std::string& failure, bool choiceMissing)
{
    const char* const advice = choiceMissing ? missingChoiceAdvice : copyFailureAdvice;
    showWarning(*this, QString::fromStdString(failure) + QStringLiteral("\n\n") + QString::fromLatin1(advice));
}

} // namespace qevx
