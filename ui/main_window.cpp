#include "main_window.h"

#include "build_info.h"
#include "built_in_picture.h"
#include "dir_list.h"
#include "drive_list.h"
#include "file_list.h"
#include "file_names.h"
#include "host_system.h"
#include "message.h"
#include "path_case.h"
#include "path_page.h"
#include "paths.h"
#include "picture_box.h"
#include "status_bar.h"
#include "summary_page.h"
#include "window_set.h"

#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace qevx {

namespace {

const WindowLayout mainWindowLayout = {nameOf(WindowId::MainWindow), build::mainWindowCaption,
                                       {720, 1068, 7740, 5352}, true, programIcon, WindowRole::Frame};

// Option buttons are placed inside their frames; their captions are the engine's, which the command
// line names the choices by.
const ControlLayout mainWindowControls[] = {
    {"redButton", Kind::OptionButton, "colourFrame", choiceOf(Colour::Red).caption, {240, 240, 3132, 192}, 0, true},
    {"blueButton", Kind::OptionButton, "colourFrame", choiceOf(Colour::Blue).caption, {240, 480, 3132, 192}, 1, true},
    {"greenButton", Kind::OptionButton, "colourFrame", choiceOf(Colour::Green).caption, {240, 720, 3132, 192}, 2, true},
    {"upperButton", Kind::OptionButton, "quadrantFrame", choiceOf(Quadrant::Upper).caption, {240, 240, 3612, 192}, 3, true},
    {"middleButton", Kind::OptionButton, "quadrantFrame", choiceOf(Quadrant::Middle).caption, {240, 480, 3612, 192}, 4, true},
    {"lowerButton", Kind::OptionButton, "quadrantFrame", choiceOf(Quadrant::Lower).caption, {240, 720, 3612, 192}, 5, true},
    {"qevButton", Kind::OptionButton, "editionFrame", choiceOf(Edition::Qev).caption, {240, 240, 3852, 192}, 6, true},
    {"qevxButton", Kind::OptionButton, "editionFrame", choiceOf(Edition::Qevx).caption, {240, 480, 3852, 192}, 7, true},
    {"nextButton", Kind::Button, nullptr, "&Next >", {360, 3960, 1212, 372}, 8, true},
    {"helpButton", Kind::Button, nullptr, "H&elp", {1680, 3960, 1212, 372}, 9, true},
    {"exitButton", Kind::Button, nullptr, "E&xit", {3000, 3960, 1212, 372}, 10, true},
    {"driveList", Kind::DriveList, nullptr, nullptr, {4560, 1800, 3015, 315}, 11, true, "Drive"},
    {"folderList", Kind::DirList, nullptr, nullptr, {4560, 2280, 3015, 1155}, 12, true, "Folders"},
    {"fileList", Kind::FileList, nullptr, nullptr, {4560, 3600, 3012, 816}, 13, true, "Files in the folder"},
    {"logo", Kind::PictureBox, nullptr, nullptr, {4560, 120, 2448, 1248}, 14, true, QEVX_PRODUCT_NAME " logo"},
    {"colourFrame", Kind::Frame, nullptr, "1) Which color crosshair would you like to use?", {120, 120, 4212, 1092}, 15, true},
    {"quadrantFrame", Kind::Frame, nullptr, "2) Which quadrant would you like the crosshair to be in?", {120, 1440, 4212, 1092}, 16, true},
    {"editionFrame", Kind::Frame, nullptr, "3) Which version would you like to use?", {120, 2760, 4212, 1092}, 17, true},
    {"directoryLine", Kind::BorderedLabel, nullptr, "", {120, 4560, 6852, 252}, 18, true},
    {"statusBar", Kind::StatusBar, nullptr, nullptr, {0, 5040, 7740, 315}, 19, true, "Status bar"},
};

const StatusPanel statusPanels[] = {
    {PanelStyle::Time, "", "Time", 2540, 2540},
    {PanelStyle::Date, "", "Date", 2540, 2540},
    {PanelStyle::Text, "Read Help File Beforing Installing!", "Important!", 5630, 2540},
    {PanelStyle::CapsLock, "", "Caps Lock On/Off", 2540, 2540},
};

const StatusBarContents statusBarContents = {"Important: Read the help file before installing an " QEVX_PRODUCT_NAME " pak file!",
                                             statusPanels, "MS Sans Serif", 7.8};

const char* const directoryPrompt = "Show me where your QUAKE\\ID1\\ directory is...";

} // namespace

MainWindow::MainWindow(WindowSet& windows)
    : Window(windows, WindowId::MainWindow, mainWindowLayout, mainWindowControls)
{
    control<PictureBox>("logo").setPicture(QPixmap::fromImage(builtInPicture(QStringLiteral(":/logo.bmp"))),
                                              QStringLiteral(":/logo@2x.png"));
    control<StatusBar>("statusBar").setContents(statusBarContents);

    // Selected by the mouse, the arrow keys or an accessibility tool alike.
    for (const ChoiceButton& button : choiceButtons)
        connect(&control<QRadioButton>(button.button), &QRadioButton::toggled, this, [this, &button](bool on) {
            if (on)
                optionClick(button.choice);
        });
    connect(&driveList(), &DriveList::changed, this, &MainWindow::driveListChange);
    connect(&folderList(), &DirList::changed, this, &MainWindow::folderListChange);
    connect(&folderList(), &DirList::cannotOpen, this, &MainWindow::tellDirectoryUnreadable);
}

void MainWindow::load() { control<QLabel>("directoryLine").setText(QString::fromUtf8(directoryPrompt)); }

std::string MainWindow::installDirectory() const { return pathOfText(folderList().path()); }

void MainWindow::hideEvent(QHideEvent* event)
{
    hideWarning(*this);
    Window::hideEvent(event);
}

void MainWindow::optionClick(const Choice& choice)
{
    const QString text = fromView(choice.text);
    windows.summaryPage().setLine(choice.line, text);
}

void MainWindow::driveListChange()
{
    const QString drive = driveList().drive();
    if (!folderList().setPath(drive))
        tellDriveUnreadable(drive);
}

void MainWindow::folderListChange()
{
    control<FileList>("fileList").setPath(folderList().path());
    const QString shown = capitals(shownPath(folderList().path()));
    control<QLabel>("directoryLine").setText(shown);
    const QString pathLine = shown + fromView(pathSeparator);
    windows.pathPage().setPathLine(pathLine);
}

// The lists stay where they were, and the drive list goes back to the drive they are on.
void MainWindow::tellDriveUnreadable(const QString& drive)
{
    driveList().showDriveOf(folderList().path());
    const QString why = QFileInfo::exists(drive) ? QStringLiteral("its files cannot be read")
                                                 : QStringLiteral("it is not there: no disc, or the device was removed");
    showWarning(*this, QStringLiteral("Cannot open the drive %1: %2.\n\nChoose another drive, or put the disc or "
                                      "device back and choose this one again.")
                           .arg(drive, why));
}

// The lists stay where they were.
void MainWindow::tellDirectoryUnreadable(const QString& directory)
{
    using State = FolderContents::State;
    const State state = HostSystem::instance().folderContents(directory).state;
    const QString why = state == State::Missing      ? QStringLiteral("it is no longer there")
                        : state == State::NotAFolder ? QStringLiteral("it is a file, not a folder")
                                                     : QStringLiteral("its contents cannot be read");
    showWarning(*this, QStringLiteral("Cannot open the folder %1: %2.\n\nChoose another folder.")
                           .arg(shownPath(directory), why));
}

DriveList& MainWindow::driveList() const { return control<DriveList>("driveList"); }

DirList& MainWindow::folderList() const { return control<DirList>("folderList"); }

} // namespace qevx
