#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace qevx {

// What a screen reader takes a window for, and so what it reads out as the window comes up: a frame
// by its title alone; a dialog by its title and its longer texts, those of three words or more;
// a message by its title and every text on it, its shown texts.
enum class WindowRole : std::uint8_t { Frame, Dialog, Message };

// A window of its own on the screen that comes back where it was when it was hidden, whatever the
// window manager did with it meanwhile: Mutter puts a hidden window's client area where its frame
// began, and Qt would ask for that place at the next show, 37 pixels higher each time.
class TopLevelWindow : public QWidget {
    Q_OBJECT
public:
    explicit TopLevelWindow(WindowRole role = WindowRole::Dialog);

    WindowRole role() const;
    void setVisible(bool visible) override;
    // The texts that the window shows now, or will show once it is shown, read top to bottom and
    // left to right, with a space between.
    QString shownTexts() const;

private:
    WindowRole windowRole;
    // Where the client area stood when the window was last hidden; empty before the first hide.
    std::optional<QPoint> placeWhenHidden;
};

} // namespace qevx
