#include "path_page.h"

#include "build_info.h"
#include "window_set.h"

#include <QLabel>

namespace qevx {

namespace {

const WindowLayout pathPageLayout = {nameOf(WindowId::PathPage), build::pathPageCaption,
                                     {756, 1320, 6360, 2076}, false, programIcon, WindowRole::Message};

const ControlLayout pathPageControls[] = {
    {"nextButton", Kind::Button, nullptr, "&Next >", {1920, 1560, 1572, 372}, 0, true},
    {"backButton", Kind::Button, nullptr, "< &Back", {120, 1560, 1572, 372}, 1, true},
    {"question", Kind::Label, nullptr, "Is this the correct path of Quake's ID1 directory on your computer?",
     {120, 0, 4812, 252}, 2, true},
    {"pathLine", Kind::BorderedLabel, nullptr, "", {120, 360, 6135, 255}, 3, true},
    {"advice", Kind::Label, nullptr,
     "If the directory is incorrect, click on the Back button twice, and re-select a directory.",
     {120, 720, 3252, 372}, 4, true},
};

const char* const pathErrorText = "ERROR - Please go back and select your drive and path!";

} // namespace

PathPage::PathPage(WindowSet& windows)
    : Window(windows, WindowId::PathPage, pathPageLayout, pathPageControls)
{
}

void PathPage::load()
{
    if (pathLine().isEmpty())
        setPathLine(QString::fromUtf8(pathErrorText));
}

void PathPage::setPathLine(const QString& text) { control<QLabel>("pathLine").setText(text); }

QString PathPage::pathLine() const { return control<QLabel>("pathLine").text(); }

} // namespace qevx
