#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qevx {

class Window;
class MainWindow;
class SummaryPage;
class PathPage;
class FinishPage;
class HelpWindow;
class TroubleshootingWindow;

enum class WindowId : std::uint8_t { MainWindow, SummaryPage, PathPage, FinishPage, HelpWindow, TroubleshootingWindow };

// The one list of the program's windows, from which the window set and its tests take them: each
// window by the name that its stored layout gives it, in the order in which "&Exit QEVX" closes
// them.
struct WindowName {
    WindowId id;
    const char* name;
};
inline constexpr WindowName windowNames[] = {
    {WindowId::SummaryPage, "SummaryPage"}, {WindowId::PathPage, "PathPage"},
    {WindowId::FinishPage, "FinishPage"},   {WindowId::HelpWindow, "HelpWindow"},
    {WindowId::MainWindow, "MainWindow"},   {WindowId::TroubleshootingWindow, "TroubleshootingWindow"},
};

constexpr const char* nameOf(WindowId id)
{
    for (const WindowName& window : windowNames)
        if (window.id == id)
            return window.name;
    return "?";
}

struct Move;

// A button that moves between windows or leaves the program.
struct NavigationButton {
    WindowId window;
    const char* button;
};

// Stops the process at once with exit status 0: no further handler runs, whatever event pump
// the caller is in.
[[noreturn]] void endProcess();

// The program's windows, one of each, and the moves between them. Every access passes through
// one accessor, which on first touch builds the window hidden, runs its Load to the end, and only
// then hands it out.
class WindowSet {
public:
    using EndProgram = std::function<void()>;

    // endProgram runs where the program ends; tests put a recorder in place of endProcess.
    explicit WindowSet(EndProgram endProgram = endProcess);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    MainWindow& mainWindow();
    SummaryPage& summaryPage();
    PathPage& pathPage();
    FinishPage& finishPage();
    HelpWindow& helpWindow();
    TroubleshootingWindow& troubleshootingWindow();

    // Creates and shows the main window.
    void start();

    // Modeless: visible, in front and active; a visible window is only raised, a minimised one
    // restored.
    void show(Window& window);
    // Keeps every control's state and the window's position.
    void hide(Window& window);
    // Destroys a created window with its state; safe from inside one of its own handlers, which
    // still runs to its end. Nothing happens to a window that is not created.
    void close(WindowId id);
    // The window if it is created, without creating it.
    Window* ifCreated(WindowId id) const;

    // Every button that the window set connects to its steps, in the order of its table.
    static std::vector<NavigationButton> navigationButtons();

    void endProgram();
    void setEndProgram(EndProgram endProgram);

    // The help and troubleshooting windows are closed and come back fresh; closing the main window
    // or a page would strand the others hidden, so it ends the program as "E&xit" does.
    void closedFromTitleBar(WindowId id);

private:
    template <typename ThisWindow>
    ThisWindow& touch(WindowId id);
    // The accessor of the window with this id.
    Window& byId(WindowId id);

    // Connects each button of the window that has a row in the table to its steps; a row whose
    // button the window lacks stops the program as the window is created.
    void connectButtons(WindowId id, Window& window);
    // A button's steps, in their order.
    void take(const Move& move);
    // Every created window closed, in the order of "&Exit QEVX".
    void closeEveryWindow();

    std::array<std::unique_ptr<Window>, std::size(windowNames)> created;
    EndProgram end;
};

} // namespace qevx
