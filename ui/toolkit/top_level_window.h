#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace qevx {

// A window of its own on the screen that comes back where it was when it was hidden, whatever the
// window manager did with it meanwhile: Mutter puts a hidden window's client area where its frame
// began, and Qt would ask for that place at the next show, 37 pixels higher each time.
class TopLevelWindow : public QWidget {
    Q_OBJECT
public:
    TopLevelWindow() = default;

    void setVisible(bool visible) override;

private:
    // Where the client area stood when the window was last hidden; empty before the first hide.
    std::optional<QPoint> placeWhenHidden;
};

} // namespace qevx
