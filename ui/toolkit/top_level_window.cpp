#include "top_level_window.h"

#include "accessible_controls.h"

#include <QAccessibleWidget>

namespace qevx {

namespace {

QAccessible::Role windowRole(WindowRole role)
{
    switch (role) {
    case WindowRole::Frame:
        return QAccessible::Window;
    case WindowRole::Dialog:
        return QAccessible::Dialog;
    case WindowRole::Message:
        return QAccessible::AlertMessage;
    }
    qFatal("no window role %d", int(role));
}

// A window as a frame, a dialog or a message instead of Qt's filler.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object)
{
    if (className == QLatin1String(TopLevelWindow::staticMetaObject.className())) {
        auto* window = static_cast<TopLevelWindow*>(object);
        return new QAccessibleWidget(window, windowRole(window->role()));
    }
    return nullptr;
}

} // namespace

TopLevelWindow::TopLevelWindow(WindowRole role)
    : windowRole(role)
{
    addAccessibleFactory(accessibleWindow);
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
