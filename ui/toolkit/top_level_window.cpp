#include "top_level_window.h"

#include "accessible_controls.h"

namespace qevx {

TopLevelWindow::TopLevelWindow(WindowRole role)
    : windowRole(role)
{
    makeToolkitControlsAccessible();
}

WindowRole TopLevelWindow::role() const { return windowRole; }

void TopLevelWindow::setVisible(bool visible)
{
    if (!visible && isVisible())
        placeWhenHidden = geometry().topLeft();
    else if (visible && !isVisible() && placeWhenHidden)
        // Before the window is mapped again, so that the window manager is asked for this place.
        setGeometry(QRect(*placeWhenHidden, size()));
    QWidget::setVisible(visible);
}

} // namespace qevx
