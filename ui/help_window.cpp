#include "help_window.h"

#include "build_info.h"
#include "text_box.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout helpWindowLayout = {nameOf(WindowId::HelpWindow), build::helpWindowCaption,
                                       {336, 1404, 6108, 5232}, false, helpIcon};

const ControlLayout helpWindowControls[] = {
    {"troubleshootingButton", Kind::Button, nullptr, "&Troubleshooting", {960, 4800, 1932, 372}, 2, true},
    {"text", Kind::TextBox, nullptr, nullptr, {120, 120, 5892, 4572}, 1, true, "Help text"},
    {"exitButton", Kind::Button, nullptr, "&Exit Help", {3120, 4800, 1932, 372}, 0, true},
};

} // namespace

HelpWindow::HelpWindow(WindowSet& windows)
    : Window(windows, WindowId::HelpWindow, helpWindowLayout, helpWindowControls)
{
    control<TextBox>("text").setText(builtInText(":/help.txt"));
}

} // namespace qevx
