#include "window_set.h"

#include "help.h"
#include "install1.h"
#include "install2.h"
#include "install3.h"
#include "qevx.h"
#include "trouble.h"

#include <cstdio>
#include <cstdlib>

namespace qevx {

void endProcess()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

WindowSet::WindowSet(EndProgram endProgram)
    : end(std::move(endProgram))
{
}

WindowSet::~WindowSet() = default;

template <typename ThisWindow>
ThisWindow& WindowSet::touch(WindowId id)
{
    std::unique_ptr<Window>& slot = created[std::size_t(id)];
    if (!slot) {
        // In place before Load runs, so a Load that touches its own window finds it.
        slot = std::make_unique<ThisWindow>(*this);
        slot->load();
    }
    return static_cast<ThisWindow&>(*slot);
}

QEVX& WindowSet::qevx() { return touch<QEVX>(WindowId::QEVX); }
Install1& WindowSet::install1() { return touch<Install1>(WindowId::Install1); }
Install2& WindowSet::install2() { return touch<Install2>(WindowId::Install2); }
Install3& WindowSet::install3() { return touch<Install3>(WindowId::Install3); }
Help& WindowSet::help() { return touch<Help>(WindowId::Help); }
Trouble& WindowSet::trouble() { return touch<Trouble>(WindowId::Trouble); }

void WindowSet::start() { show(qevx()); }

void WindowSet::show(Window& window)
{
    // A minimised window is brought back, or "H&elp" would seem to do nothing.
    if (window.isMinimized())
        window.showNormal();
    else if (window.isVisible())
        window.raise();
    else
        window.show();
    window.activateWindow();
}

void WindowSet::hide(Window& window) { window.hide(); }

void WindowSet::close(WindowId id)
{
    std::unique_ptr<Window>& slot = created[std::size_t(id)];
    if (!slot)
        return;
    Window* closing = slot.release();
    closing->hide();
    // Deleted once control is back in the event loop: the handler that closed it may be its own.
    closing->deleteLater();
}

Window* WindowSet::ifCreated(WindowId id) const { return created[std::size_t(id)].get(); }

void WindowSet::endProgram() { end(); }

void WindowSet::setEndProgram(EndProgram endProgram) { end = std::move(endProgram); }

void WindowSet::closedFromTitleBar(WindowId id)
{
    switch (id) {
    case WindowId::Help:
    case WindowId::Trouble:
        close(id);
        return;
    case WindowId::QEVX:
    case WindowId::Install1:
    case WindowId::Install2:
    case WindowId::Install3:
        endProgram();
        return;
    }
}

} // namespace qevx
