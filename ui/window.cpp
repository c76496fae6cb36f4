#include "window.h"

#include "window_set.h"

#include <QCloseEvent>

namespace qevx {

Window::Window(WindowSet& windows, WindowId id, const WindowLayout& layout, std::span<const ControlLayout> controls)
    : windows(windows)
    , windowId(id)
{
    buildWindow(*this, layout, controls);
}

void Window::load() {}

void Window::onClickTellWindows(const char* buttonName)
{
    connect(&control<QAbstractButton>(buttonName), &QAbstractButton::clicked, this,
            [this, buttonName] { windows.pressed(windowId, buttonName); });
}

void Window::closeEvent(QCloseEvent* event)
{
    // The window set decides; Qt must not close the window behind its back.
    event->ignore();
    windows.closedFromTitleBar(windowId);
}

} // namespace qevx
