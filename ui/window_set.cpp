#include "window_set.h"

#include "finish_page.h"
#include "help_window.h"
#include "main_window.h"
#include "path_page.h"
#include "summary_page.h"
#include "troubleshooting_window.h"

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
    WindowId window = WindowId::MainWindow;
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
    {WindowId::MainWindow, "nextButton", {{Step::Hide, WindowId::MainWindow}, {Step::Show, WindowId::SummaryPage}}},
    {WindowId::MainWindow, "helpButton", {{Step::Show, WindowId::HelpWindow}}},
    {WindowId::MainWindow, "exitButton", {{Step::EndProgram}}},
    {WindowId::SummaryPage, "backButton", {{Step::Show, WindowId::MainWindow}, {Step::Hide, WindowId::SummaryPage}}},
    {WindowId::SummaryPage, "nextButton", {{Step::Hide, WindowId::SummaryPage}, {Step::Show, WindowId::PathPage}}},
    {WindowId::PathPage, "backButton", {{Step::Show, WindowId::SummaryPage}, {Step::Hide, WindowId::PathPage}}},
    {WindowId::PathPage, "nextButton", {{Step::Hide, WindowId::PathPage}, {Step::Show, WindowId::FinishPage}}},
    {WindowId::FinishPage, "exitButton", {{Step::CloseEveryWindow}, {Step::EndProgram}}},
    {WindowId::HelpWindow, "exitButton", {{Step::Hide, WindowId::HelpWindow}}},
    {WindowId::HelpWindow, "troubleshootingButton", {{Step::Show, WindowId::TroubleshootingWindow}}},
    {WindowId::TroubleshootingWindow, "returnButton",
     {{Step::Show, WindowId::HelpWindow}, {Step::Hide, WindowId::TroubleshootingWindow}}},
};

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

MainWindow& WindowSet::mainWindow() { return touch<MainWindow>(WindowId::MainWindow); }
SummaryPage& WindowSet::summaryPage() { return touch<SummaryPage>(WindowId::SummaryPage); }
PathPage& WindowSet::pathPage() { return touch<PathPage>(WindowId::PathPage); }
FinishPage& WindowSet::finishPage() { return touch<FinishPage>(WindowId::FinishPage); }
HelpWindow& WindowSet::helpWindow() { return touch<HelpWindow>(WindowId::HelpWindow); }
TroubleshootingWindow& WindowSet::troubleshootingWindow() { return touch<TroubleshootingWindow>(WindowId::TroubleshootingWindow); }

Window& WindowSet::byId(WindowId id)
{
    switch (id) {
    case WindowId::MainWindow:
        return mainWindow();
    case WindowId::SummaryPage:
        return summaryPage();
    case WindowId::PathPage:
        return pathPage();
    case WindowId::FinishPage:
        return finishPage();
    case WindowId::HelpWindow:
        return helpWindow();
    case WindowId::TroubleshootingWindow:
        return troubleshootingWindow();
    }
    qFatal("no window %d", int(id));
}

void WindowSet::start() { show(mainWindow()); }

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
    for (const WindowName& window : windowNames)
        close(window.id);
}

void WindowSet::endProgram() { end(); }

void WindowSet::setEndProgram(EndProgram endProgram) { end = std::move(endProgram); }

void WindowSet::closedFromTitleBar(WindowId id)
{
    switch (id) {
    case WindowId::HelpWindow:
    case WindowId::TroubleshootingWindow:
        close(id);
        return;
    case WindowId::MainWindow:
    case WindowId::SummaryPage:
    case WindowId::PathPage:
    case WindowId::FinishPage:
        endProgram();
        return;
    }
}

} // namespace qevx
