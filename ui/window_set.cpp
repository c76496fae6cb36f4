#include "window_set.h"

#include "help.h"
#include "install1.h"
#include "install2.h"
#include "install3.h"
#include "qevx.h"
#include "trouble.h"

#include <QAbstractButton>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace qevx {

// One thing a button does. The window is that of a show or a hide.
struct Step {
    enum Act : std::uint8_t { Show, Hide, CloseEveryWindow, EndProgram };
    Act act;
    WindowId window = WindowId::QEVX;
};

// A button that moves between windows or leaves the program, and its steps in their order. The
// window set connects each button to its row when it creates the window.
struct Move {
    WindowId window;
    const char* button;
    std::initializer_list<Step> steps;
};

namespace {

// Forward hides the current window first, so a page that the show creates runs its Load with no
// wizard window on the screen; back shows the earlier window first, so the screen is never
// without one.
const Move moves[] = {
    {WindowId::QEVX, "Command2", {{Step::Hide, WindowId::QEVX}, {Step::Show, WindowId::Install1}}},         // "&Next >"
    {WindowId::QEVX, "Command3", {{Step::Show, WindowId::Help}}},                                          // "H&elp"
    {WindowId::QEVX, "Command1", {{Step::EndProgram}}},                                                    // "E&xit"
    {WindowId::Install1, "Command1", {{Step::Show, WindowId::QEVX}, {Step::Hide, WindowId::Install1}}},     // "< &Back"
    {WindowId::Install1, "Command2", {{Step::Hide, WindowId::Install1}, {Step::Show, WindowId::Install2}}}, // "&Next >"
    {WindowId::Install2, "Command1", {{Step::Show, WindowId::Install1}, {Step::Hide, WindowId::Install2}}}, // "< &Back"
    {WindowId::Install2, "Command2", {{Step::Hide, WindowId::Install2}, {Step::Show, WindowId::Install3}}}, // "&Next >"
    {WindowId::Install3, "Command2", {{Step::CloseEveryWindow}, {Step::EndProgram}}},                      // "&Exit QEVX"
    {WindowId::Help, "Command1", {{Step::Hide, WindowId::Help}}},                                          // "&Exit Help"
    {WindowId::Help, "Command2", {{Step::Show, WindowId::Trouble}}},                                       // "&Troubleshooting"
    {WindowId::Trouble, "Command1", {{Step::Show, WindowId::Help}, {Step::Hide, WindowId::Trouble}}},       // "&Return to Help Section"
};

// "&Exit QEVX" closes the windows in this order.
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
        connectButtons(id, *slot);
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

void WindowSet::connectButtons(WindowId id, Window& window)
{
    for (const Move& move : moves)
        if (move.window == id)
            QObject::connect(&findControl<QAbstractButton>(window, move.button), &QAbstractButton::clicked, &window,
                             [this, &move] { take(move); });
}

void WindowSet::take(const Move& move)
{
    for (const Step& step : move.steps)
        switch (step.act) {
        case Step::Show:
            show(byId(step.window));
            break;
        case Step::Hide:
            hide(byId(step.window));
            break;
        case Step::CloseEveryWindow:
            closeEveryWindow();
            break;
        case Step::EndProgram:
            endProgram();
            break;
        }
}

std::vector<NavigationButton> WindowSet::navigationButtons()
{
    std::vector<NavigationButton> buttons;
    for (const Move& move : moves)
        buttons.push_back({move.window, move.button});
    return buttons;
}

void WindowSet::closeEveryWindow()
{
    // The finish page is closed from inside its own handler; close() lets that handler end.
    for (const WindowId id : closeOrder)
        close(id);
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
