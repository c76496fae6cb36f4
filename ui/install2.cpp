#include "install2.h"

#include "install1.h"
#include "install3.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout install2Window = {"Install2", "QEV/X v1.1 - Install", {756, 1320, 6360, 2076}, false,
                                     ":/program.ico"};

const ControlLayout install2Controls[] = {
    {"Command2", Kind::Button, nullptr, "&Next >", {1920, 1560, 1572, 372}, 0, true},
    {"Command1", Kind::Button, nullptr, "< &Back", {120, 1560, 1572, 372}, 1, true},
};

} // namespace

Install2::Install2(WindowSet& windows)
    : Window(windows, WindowId::Install2, install2Window, install2Controls)
{
    onClick("Command1", &Install2::command1Click);
    onClick("Command2", &Install2::command2Click);
}

void Install2::command1Click()
{
    windows.show(windows.install1());
    windows.hide(*this);
}

void Install2::command2Click()
{
    windows.hide(*this);
    windows.show(windows.install3());
}

} // namespace qevx
