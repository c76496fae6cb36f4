#include "window_set.h"

#include "help.h"
#include "install1.h"
#include "install2.h"
#include "install3.h"
#include "qevx.h"
#include "trouble.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace qevx {

namespace {

struct Step {
    enum Act { None, Show, Hide };
    Act act;
    WindowId window;
};

// One button that moves between windows, and its steps in their order; an empty step is none.
struct Move {
    WindowId window;
    const char* button;
    Step first;
    Step second;
};

// Forward hides the current window first, so a page that the show creates runs its Load with no
// wizard window on the screen; back shows the earlier window first, so the screen is never
// without one.
const Move moves[] = {
    {WindowId::QEVX, "Command2", {Step::Hide, WindowId::QEVX}, {Step::Show, WindowId::Install1}},         // "&Next >"
    {WindowId::QEVX, "Command3", {Step::Show, WindowId::Help}, {}},                                       // "H&elp"
    {WindowId::Install1, "Command1", {Step::Show, WindowId::QEVX}, {Step::Hide, WindowId::Install1}},     // "< &Back"
    {WindowId::Install1, "Command2", {Step::Hide, WindowId::Install1}, {Step::Show, WindowId::Install2}}, // "&Next >"
    {WindowId::Install2, "Command1", {Step::Show, WindowId::Install1}, {Step::Hide, WindowId::Install2}}, // "< &Back"
    {WindowId::Install2, "Command2", {Step::Hide, WindowId::Install2}, {Step::Show, WindowId::Install3}}, // "&Next >"
    {WindowId::Help, "Command1", {Step::Hide, WindowId::Help}, {}},                                       // "&Exit Help"
    {WindowId::Help, "Command2", {Step::Show, WindowId::Trouble}, {}},                                    // "&Troubleshooting"
    {WindowId::Trouble, "Command1", {Step::Show, WindowId::Help}, {Step::Hide, WindowId::Trouble}},       // "&Return to Help Section"
};

// The two ways out of the program.
struct Exit {
    enum Ending { AtOnce, ClosingEveryWindow };
    WindowId window;
    const char* button;
    Ending ending;
};

const Exit exits[] = {
    {WindowId::QEVX, "Command1", Exit::AtOnce},                 // "E&xit"
    {WindowId::Install3, "Command2", Exit::ClosingEveryWindow}, // "&Exit QEVX"
};

// How "&Exit QEVX" closes the windows before the end.
const WindowId closeOrder[] = {WindowId::Install1, WindowId::Install2, WindowId::Install3,
                               WindowId::Help,     WindowId::QEVX,     WindowId::Trouble};

} // namespace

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

Window& WindowSet::byId(WindowId id)
{
    switch (id) {
    case WindowId::QEVX:
        return qevx();
    case WindowId::Install1:
        return install1();
    case WindowId::Install2:
        return install2();
    case WindowId::Install3:
        return install3();
    case WindowId::Help:
        return help();
    case WindowId::Trouble:
        return trouble();
    }
    qFatal("no window %d", int(id));
}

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

void WindowSet::pressed(WindowId window, std::string_view button)
{
    const auto take = [this](const Step& step) {
        switch (step.act) {
        case Step::None:
            return;
        case Step::Show:
            show(byId(step.window));
            return;
        case Step::Hide:
            hide(byId(step.window));
            return;
        }
    };
    for (const Move& move : moves)
        if (move.window == window && move.button == button) {
            for (const Step& step : {move.first, move.second})
                take(step);
            return;
        }
    for (const Exit& exit : exits)
        if (exit.window == window && exit.button == button) {
            if (exit.ending == Exit::ClosingEveryWindow)
                closeAllAndEnd();
            else
                endProgram();
            return;
        }
    qFatal("no move or exit for %.*s of window %d", int(button.size()), button.data(), int(window));
}

void WindowSet::closeAllAndEnd()
{
    // The finish page is closed from inside its own handler; close() lets that handler end.
    for (const WindowId id : closeOrder)
        close(id);
    endProgram();
}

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
