#include "install3.h"

#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout install3Window = {"Install3", "QEV/X v1.1 - Install", {900, 1536, 5772, 1632}, false,
                                     ":/program.ico"};

const ControlLayout install3Controls[] = {
    {"Frame1", Kind::Frame, nullptr, "", {3120, 0, 2532, 1212}, 3, true},
    {"Command2", Kind::Button, "Frame1", "&Exit QEVX", {120, 720, 2292, 372}, 5, true},
};

} // namespace

Install3::Install3(WindowSet& windows)
    : Window(windows, WindowId::Install3, install3Window, install3Controls)
{
    onClick("Command2", &Install3::command2Click);
}

void Install3::command2Click()
{
    windows.close(WindowId::Install1);
    windows.close(WindowId::Install2);
    windows.close(WindowId::Install3);
    windows.close(WindowId::Help);
    windows.close(WindowId::QEVX);
    windows.close(WindowId::Trouble);
    windows.endProgram();
}

} // namespace qevx
