#pragma once

#include "top_level_window.h"
#include "window_builder.h"

#include <QAbstractButton>
#include <QWidget>

#include <cstdint>
#include <span>

namespace qevx {

class WindowSet;
enum class WindowId : std::uint8_t;

// The windows' icons: the icon file's 16 and 32 pixel images, and larger drawings of the same icon
// for title and task bars on screens scaled beyond 100 %.
inline constexpr const char* programIcon[] = {":/program-16.rgba", ":/program-32.rgba", ":/program-48.rgba",
                                              ":/program-64.rgba"};
inline constexpr const char* helpIcon[] = {":/help-16.rgba", ":/help-32.rgba", ":/help-48.rgba", ":/help-64.rgba"};

// One window of the program, built hidden from its stored layout. Its controls are reached by
// name; its behaviour is one small handler per control and event.
class Window : public TopLevelWindow {
    Q_OBJECT
public:
    Window(WindowSet& windows, WindowId id, const WindowLayout& layout, std::span<const ControlLayout> controls);

    // The window's Load event: runs once, when the window is created, before anything else
    // touches it.
    virtual void load();

    template <typename Control>
    Control& control(const char* name) const
    {
        return findControl<Control>(*this, name);
    }

protected:
    template <typename ThisWindow>
    void onClick(const char* buttonName, void (ThisWindow::*handler)())
    {
        connect(&control<QAbstractButton>(buttonName), &QAbstractButton::clicked,
                static_cast<ThisWindow*>(this), handler);
    }

    // The title bar's close box, the system menu and the system's close keystroke.
    void closeEvent(QCloseEvent* event) override;

    WindowSet& windows;

private:
    WindowId windowId;
};

} // namespace qevx
