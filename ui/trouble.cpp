#include "trouble.h"

#include "build_info.h"
#include "text_box.h"
#include "window_set.h"

namespace qevx {

namespace {

const WindowLayout troubleWindow = {"Trouble", QEVX_DISPLAY_NAME " - Troubleshooting", {1788, 1488, 6108, 5148}, false,
                                    helpIcon};

const ControlLayout troubleControls[] = {
    {"Command1", Kind::Button, nullptr, "&Return to Help Section", {1920, 4680, 2052, 372}, 1, true},
    {"Text1", Kind::TextBox, nullptr, nullptr, {120, 120, 5772, 4452}, 0, true, "Troubleshooting text"},
};

} // namespace

Trouble::Trouble(WindowSet& windows)
    : Window(windows, WindowId::Trouble, troubleWindow, troubleControls)
{
    control<TextBox>("Text1").setText(builtInText(":/trouble.txt"));
}

} // namespace qevx
