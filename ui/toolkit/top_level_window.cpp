#include "top_level_window.h"

#include "accessible_controls.h"
#include "label.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <utility>
#include <vector>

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

// A message has the texts it shows as its own text, which a screen reader reads with its title as it
// comes up. Read from its labels instead, Orca 48 would leave out those under three words, such as
// "Blue Crosshair" or a path.
class AccessibleMessage : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit AccessibleMessage(TopLevelWindow* window)
        : QAccessibleWidget(window, windowRole(WindowRole::Message))
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }

private:
    QString wholeText() const override { return static_cast<const TopLevelWindow*>(widget())->shownTexts(); }
};

// A window as a frame, a dialog or a message instead of Qt's filler.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object)
{
    if (className != QLatin1String(TopLevelWindow::staticMetaObject.className()))
        return nullptr;
    auto* window = static_cast<TopLevelWindow*>(object);
    if (window->role() == WindowRole::Message)
        return new AccessibleMessage(window);
    return new QAccessibleWidget(window, windowRole(window->role()));
}

} // namespace

QString TopLevelWindow::shownTexts() const
{
    std::vector<std::pair<QPoint, QString>> texts;
    for (const Label* label : findChildren<Label*>())
        if (label->isVisibleTo(this) && !label->text().isEmpty())
            texts.emplace_back(label->mapTo(this, QPoint()), label->text());
    std::ranges::sort(texts, [](const auto& a, const auto& b) {
        return std::pair(a.first.y(), a.first.x()) < std::pair(b.first.y(), b.first.x());
    });
    QStringList lines;
    for (const auto& [place, text] : texts)
        lines << text;
    return lines.join(QLatin1Char(' '));
}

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
