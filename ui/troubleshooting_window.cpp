#include "troubleshooting_window.h"

#include "build_info.h"
#include "text_box.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout troubleshootingWindowLayout = {nameOf(WindowId::TroubleshootingWindow),
                                                  build::troubleshootingWindowCaption,
                                                  {1788, 1488, 6108, 5148},
                                                  false,
                                                  helpIcon};

const ControlLayout troubleshootingWindowControls[] = {
    {"returnButton", Kind::Button, nullptr, "&Return to Help Section", {1920, 4680, 2052, 372}, 1, true},
    {"text", Kind::TextBox, nullptr, nullptr, {120, 120, 5772, 4452}, 0, true, "Troubleshooting text"},
};

} // namespace

TroubleshootingWindow::TroubleshootingWindow(WindowSet& windows)
    : Window(windows, WindowId::TroubleshootingWindow, troubleshootingWindowLayout, troubleshootingWindowControls)
{
    control<TextBox>("text").setText(builtInText(":/trouble.txt"));
}

} // namespace qevx
