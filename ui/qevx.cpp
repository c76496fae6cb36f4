#include "qevx.h"

#include "help.h"
#include "install1.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout qevxWindow = {"QEVX", "QEV/X v1.1", {720, 1068, 7740, 5352}, true, ":/program.ico"};

const ControlLayout qevxControls[] = {
    {"Command2", Kind::Button, nullptr, "&Next >", {360, 3960, 1212, 372}, 8, true},
    {"Command3", Kind::Button, nullptr, "H&elp", {1680, 3960, 1212, 372}, 9, true},
    {"Command1", Kind::Button, nullptr, "E&xit", {3000, 3960, 1212, 372}, 10, true},
};

} // namespace

QEVX::QEVX(WindowSet& windows)
    : Window(windows, WindowId::QEVX, qevxWindow, qevxControls)
{
    onClick("Command2", &QEVX::command2Click);
    onClick("Command3", &QEVX::command3Click);
    onClick("Command1", &QEVX::command1Click);
}

void QEVX::command2Click()
{
    windows.hide(*this);
    windows.show(windows.install1());
}

void QEVX::command3Click() { windows.show(windows.help()); }

void QEVX::command1Click() { windows.endProgram(); }

} // namespace qevx
