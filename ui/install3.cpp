#include "install3.h"

#include "build_info.h"
#include "desktop_platform.h"
#include "event_pump.h"
#include "file_names.h"
#include "install1.h"
#include "message.h"
#include "paths.h"
#include "progress_bar.h"
#include "qevx.h"
#include "window_set.h"

#include <QLabel>
#include <QStringList>

namespace qevx {

namespace {

const WindowLayout install3Window = {"Install3", QEVX_DISPLAY_NAME " - Install", {900, 1536, 5772, 1632}, false,
                                     programIcon};

const ControlLayout install3Controls[] = {
    {"Label1", Kind::Label, nullptr, "Installing pak file ... please wait.", {120, 360, 2652, 252}, 0, false},
    {"Label3", Kind::AnnouncedLabel, nullptr, "Pak Installation Complete!", {120, 600, 2652, 252}, 1, false},
    {"Label2", Kind::Label, nullptr, "Please decide the last option.", {120, 120, 2172, 252}, 2, true},
    {"Frame1", Kind::Frame, nullptr, "", {3120, 0, 2532, 1212}, 3, true, "Last option"},
    {"Command1", Kind::Button, "Frame1", "&Finish", {120, 240, 2292, 372}, 4, true},
    {"Command2", Kind::Button, "Frame1", "&Exit QEVX", {120, 720, 2292, 372}, 5, true},
    {"ProgressBar1", Kind::ProgressBar, nullptr, nullptr, {120, 1320, 5532, 252}, 6, true, "Installation progress"},
};

constexpr float emptyBar = 0;
constexpr float fullBar = 100;

// The page has no way back, so a missing choice can only be made in a new start.
const char* const missingChoiceAdvice =
    "Leave with \"Exit QEVX\", start QEVX again and answer all three questions before you press \"Finish\".";
const char* const copyFailureAdvice =
    "Put this right, then press \"Finish\" to try again, or leave with \"Exit QEVX\".";

} // namespace

Install3::Install3(WindowSet& windows)
    : Window(windows, WindowId::Install3, install3Window, install3Controls)
{
    ProgressBar& bar = progressBar1();
    bar.setMin(emptyBar);
    bar.setMax(fullBar);
    bar.setValue(emptyBar);
    control<QWidget>("Command1").setFocus();
    onClick("Command1", &Install3::command1Click);
}

void Install3::load()
{
    control<QLabel>("Label2").show();
    control<QLabel>("Label3").hide();
}

void Install3::showLine(StatusLine line) { statusLine(line).show(); }

void Install3::hideLine(StatusLine line) { statusLine(line).hide(); }

float Install3::progressMax() { return progressBar1().max(); }

float Install3::progressValue() { return progressBar1().value(); }

void Install3::setProgressValue(float value) { progressBar1().setValue(value); }

void Install3::pumpEvents() { qevx::pumpEvents(); }

void Install3::command1Click()
{
    // Read at the moment of the click: the run works on what the lines and the list hold now.
    const SummaryLines lines = windows.install1().summaryLines();
    const std::string installDirectory = windows.qevx().installDirectory();

    DesktopPlatform platform;
    const CopyResult result = installRun(lines, installDirectory, *this, platform);
    if (!result.copied)
        tellFailure(result.failure, !pakTableLookup(lines));
    else if (!result.kept.empty() || !result.linkTarget.empty())
        tellWhatWasLeft(result);
    else
        // Once a failure is mended, its message would contradict the completion line.
        hideWarning(*this);
}

QLabel& Install3::statusLine(StatusLine line) const
{
    switch (line) {
    case StatusLine::Prompt:
        return control<QLabel>("Label2");
    case StatusLine::Working:
        return control<QLabel>("Label1");
    case StatusLine::Completion:
        return control<QLabel>("Label3");
    }
    qFatal("no status line %d", int(line));
}

ProgressBar& Install3::progressBar1() const { return control<ProgressBar>("ProgressBar1"); }

// The other add-on stops loading; the player learns where its file went.
void Install3::tellWhatWasLeft(const CopyResult& result)
{
    QStringList told;
    if (!result.kept.empty()) {
        const QString keptAs = textOfPath(result.kept).section(QString::fromUtf8(pathSeparator), -1);
        told << QStringLiteral("The pak2.pak that was in that folder was another add-on's: QEVX kept it there as "
                               "%1, a name Quake does not load, and put its own pak2.pak in its place.")
                    .arg(keptAs);
    }
    if (!result.linkTarget.empty())
        told << QStringLiteral("The pak2.pak there was a link to %1: QEVX replaced the link, and %1 is left as it was.")
                    .arg(shownPath(textOfPath(result.linkTarget)));
    showNote(*this, told.join(QStringLiteral("\n\n")));
}

void Install3::tellFailure(const std::string& failure, bool choiceMissing)
{
    const char* const advice = choiceMissing ? missingChoiceAdvice : copyFailureAdvice;
    showWarning(*this, QString::fromStdString(failure) + QStringLiteral("\n\n") + QString::fromLatin1(advice));
}

} // namespace qevx
