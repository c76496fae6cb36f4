#include "install1.h"

#include "install2.h"
#include "qevx.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout install1Window = {"Install1", "QEV/X v1.1 - Install", {1068, 3876, 6816, 2076}, false,
                                     ":/program.ico"};

const ControlLayout install1Controls[] = {
    {"Command2", Kind::Button, nullptr, "&Next >", {2280, 1560, 1572, 372}, 0, true},
    {"Command1", Kind::Button, nullptr, "< &Back", {360, 1560, 1572, 372}, 1, true},
};

} // namespace

Install1::Install1(WindowSet& windows)
    : Window(windows, WindowId::Install1, install1Window, install1Controls)
{
    onClick("Command1", &Install1::command1Click);
    onClick("Command2", &Install1::command2Click);
}

void Install1::command1Click()
{
    windows.show(windows.qevx());
    windows.hide(*this);
}

void Install1::command2Click()
{
    windows.hide(*this);
    windows.show(windows.install2());
}

} // namespace qevx
