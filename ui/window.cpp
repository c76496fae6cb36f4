#include "window.h"

#include "window_set.h"

#include <QCloseEvent>

namespace qevx {

Window::Window(WindowSet& windows, WindowId id, const WindowLayout& layout, std::span<const ControlLayout> controls)
    : TopLevelWindow(layout.role)
    , windows(windows)
    , windowId(id)
{
    buildWindow(*this, layout, controls);
}

void Window::load() {}

void Window::closeEvent(QCloseEvent* event)
{
    // The window set decides; Qt must not close the window behind its back.
    event->ignore();
    windows.closedFromTitleBar(windowId);
}

} // namespace qevx
