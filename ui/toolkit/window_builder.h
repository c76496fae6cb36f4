#pragma once

#include "top_level_window.h"
#include "twips.h"

#include <QString>
#include <QWidget>

#include <span>

namespace qevx {

// As wide as an int: in ControlLayout, whose fields keep the order its tables read in, a smaller
// one would only leave more padding.
enum class Kind { // NOLINT(performance-enum-size)
    Button,
    OptionButton,
    Label,
    BorderedLabel,
    // A label that a screen reader announces each time the program shows it on a shown window:
    // the outcome of a long step.
    AnnouncedLabel,
    Frame,
    DriveList,
    DirList,
    FileList,
    PictureBox,
    TextBox,
    StatusBar,
    ProgressBar,
};

// One control of a window as it was laid out; rect is measured from the top-left corner of the
// parent's client area (the window's, or the inside of a frame).
struct ControlLayout {
    const char* name;
    Kind kind;
    const char* parent; // a frame's name, or nullptr for the window itself
    const char* caption;
    Twips rect;
    int tabIndex;
    bool visible;
    // What a screen reader calls a control without a caption; captions, and a label's text, speak
    // for themselves.
    const char* accessibleName = nullptr;
};

// rect places the client area on the screen; the border is fixed and single.
struct WindowLayout {
    const char* name;
    const char* caption;
    Twips client;
    bool minimiseButton;
    // The icon's images as built-in pictures, such as ":/program-16.rgba": Qt takes the size that fits.
    std::span<const char* const> icon;
    WindowRole role = WindowRole::Dialog;
};

// Gives window its caption, border, title-bar buttons, icon, fixed client size and position, and
// makes every control of the table on it: the frames first, so that their controls can be made
// inside them, then the others in tab order; every control without a caption is given its
// accessible name. The window stays hidden.
void buildWindow(QWidget& window, const WindowLayout& layout, std::span<const ControlLayout> controls);

// The control named name on window; a missing control or one of another kind is a programming
// error and stops the program.
template <typename Control>
Control& findControl(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no control %s of the expected kind", qPrintable(window.objectName()), name);
    return *control;
}

} // namespace qevx
