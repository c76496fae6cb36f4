/*
 * Drives the program's windows by name for the tests, sending Qt events to the real widgets and
 * reading back what they show. A name is looked up in the windowNames table, its id gives the
 * window from the session's one WindowSet, and the control is then found inside that window.
 * start() comes first, because created(), on which most calls rest, throws for a window that does
 * not exist yet, while touch() asks the set for it. Steps a user could not take throw as well,
 * which Google Test reports as a failure. Meanwhile an event filter on the application records
 * shows and hides.
 */
#include "session.h"

#include "finish_page.h"
#include "help_window.h"
#include "main_window.h"
#include "path_page.h"
#include "summary_page.h"
#include "troubleshooting_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <stdexcept>
#include <string_view>

namespace qevx::test {

namespace {

bool isProgramWindow(const QObject* object)
{
    // The application's filter also sees events for objects that are not widgets, such as QWindow,
    // and the cast gives null for those. Child widgets and windows outside the table, such as
    // message boxes, are turned down too.
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !widget->isWindow())
        return false;
    for (const WindowName& window : windowNames)
        if (widget->objectName() == QLatin1String(window.name))
            return true;
    return false;
}

// Where a user clicks: on an option button's circle, elsewhere in the middle.
QPoint clickPoint(const QWidget& control)
{
    // An option button can be much wider than its circle and caption, and a click on the empty
    // part does not count. One of 300 by 20 pixels is clicked at (10, 10), not at its middle (149,
    // 9).
    if (qobject_cast<const QRadioButton*>(&control))
        return {control.height() / 2, control.height() / 2};
    return control.rect().center();
}

} // namespace

WindowId windowNamed(const char* window)
{
    // The string_view compares the characters; comparing two char pointers would compare
    // addresses.
    for (const WindowName& named : windowNames)
        if (std::string_view(named.name) == window)
            return named.id;
    throw std::invalid_argument(std::string("no window named ") + window);
}

// The QApplication must exist before a session is constructed, since the filter is installed on
// it.
ShowsAndHides::ShowsAndHides() { qApp->installEventFilter(this); }

ShowsAndHides::~ShowsAndHides() { qApp->removeEventFilter(this); }

bool ShowsAndHides::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && isProgramWindow(watched))
        steps.push_back((event->type() == QEvent::Show ? "show " : "hide ") + watched->objectName().toStdString());
    // False lets the event go on to its widget, so recording changes nothing in the program.
    return false;
}

Session::Session()
    : windows([this] { ended = true; })
{
}

Session::~Session()
{
    // Windows closed during the test wait for the event loop; delete them before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session::start() { windows.start(); }

Window& Session::touch(const char* window)
{
    switch (windowNamed(window)) {
    case WindowId::MainWindow:
        return windows.mainWindow();
    case WindowId::SummaryPage:
        return windows.summaryPage();
    case WindowId::PathPage:
        return windows.pathPage();
    case WindowId::FinishPage:
        return windows.finishPage();
    case WindowId::HelpWindow:
        return windows.helpWindow();
    case WindowId::TroubleshootingWindow:
        return windows.troubleshootingWindow();
    }
    // Unknown names have already thrown in windowNamed(), so this is reached only by an id that
    // has no case above.
    throw std::invalid_argument(std::string("no window named ") + window);
}

Window& Session::created(const char* window) const
{
    // Looking up a window here never creates it, so a check cannot bring about the state it is
    // checking.
    Window* created = windows.ifCreated(windowNamed(window));
    if (!created)
        throw std::logic_error(std::string(window) + " is not created");
    return *created;
}

void Session::click(const char* window, const char* control)
{
    auto& widget = this->control<QWidget>(window, control);
    // A widget counts as invisible when its window or a frame around it is hidden, so this also
    // stops clicks on a page the user has left.
    if (!widget.isVisible())
        throw std::logic_error(std::string(control) + " on " + window + " is not visible to click");
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, clickPoint(widget));
}

// Keys go to the active window; an activation that lands after the key would move the focus
// and cancel what the key started.
void Session::activate(Window& window)
{
    // Activations still pending from earlier shows land first.
    QCoreApplication::processEvents();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error(window.objectName().toStdString() + " does not become active");
}

void Session::pressAlt(const char* window, char letter)
{
    Window& target = created(window);
    if (!target.isVisible())
        throw std::logic_error(std::string(window) + " is not visible to type on");
    activate(target);
    QTest::keyClick(&target, letter, Qt::AltModifier);
    // An access key presses its button for a moment before it clicks; wait for the click. The
    // click may close the window, and so delete its buttons while the wait runs.
    std::vector<QPointer<QAbstractButton>> buttons;
    // QPointer turns null when its button is deleted, which a plain pointer would not show.
    for (QAbstractButton* button : target.findChildren<QAbstractButton*>())
        buttons.emplace_back(button);
    // Waiting on one button may delete the later ones, so each is tested for null first. Deletion
    // also ends the wait, so after a failed wait the button still exists and its name can be read.
    for (const QPointer<QAbstractButton>& button : buttons)
        if (button && button->isDown() && !QTest::qWaitFor([&button] { return !button || !button->isDown(); }))
            throw std::runtime_error(button->objectName().toStdString() + " stays pressed");
}

void Session::pressKey(const char* window, Qt::Key key)
{
    Window& target = created(window);
    if (!target.isVisible())
        throw std::logic_error(std::string(window) + " is not visible to type on");
    activate(target);
    // The key goes to the control that has the focus within the window, or to the window itself
    // when none has.
    QWidget* focus = target.focusWidget() ? target.focusWidget() : &target;
    QTest::keyClick(focus, key);
}

void Session::closeFromTitleBar(const char* window)
{
    Window& target = created(window);
    if (!target.isVisible())
        throw std::logic_error(std::string(window) + " is not visible to close");
    // The window's closeEvent runs and may refuse. The result is dropped, so a test must check for
    // itself whether the window has gone.
    target.close();
}

QString Session::text(const char* window, const char* control) const
{
    auto& widget = this->control<QWidget>(window, control);
    // Captions come back as they were set, access key marks included: a button set to "&Go" reads
    // "&Go", not "Go".
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(&widget))
        return frame->title();
    throw std::logic_error(std::string(control) + " on " + window + " has no caption");
}

QString Session::caption(const char* window) const { return created(window).windowTitle(); }

bool Session::isCreated(const char* window) const { return windows.ifCreated(windowNamed(window)) != nullptr; }

bool Session::isVisible(const char* window) const
{
    // A window that is not created gives null here and so false, where created() would throw.
    const Window* created = windows.ifCreated(windowNamed(window));
    return created && created->isVisible();
}

bool Session::isVisible(const char* window, const char* control) const
{
    // The window is tested first because control() throws when the window is not created.
    return isVisible(window) && this->control<QWidget>(window, control).isVisible();
}

std::vector<std::string> Session::visibleWindows() const
{
    std::vector<std::string> visible;
    for (const WindowName& window : windowNames)
        if (isVisible(window.name))
            visible.emplace_back(window.name);
    return visible;
}

// This runs the event loop until the window is active or Qt Test's default wait is over, so
// pending events are handled meanwhile.
bool Session::becomesActive(const char* window) const { return QTest::qWaitForWindowActive(&created(window)); }

QString Session::focusIn(const char* window) const
{
    // A window remembers its focus control even while it is not active. The result is empty when
    // there is none or when it has no name.
    const QWidget* focus = created(window).focusWidget();
    return focus ? focus->objectName() : QString();
}

QMessageBox* Session::warning(const char* window) const
{
    return created(window).findChild<QMessageBox*>(QStringLiteral("Message"));
}

int Session::messageBoxesShown() const
{
    int shown = 0;
    // Message boxes are top-level widgets even when they have a parent, so this list holds those
    // of every window. Each visible one adds 1, and hidden ones add 0.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        shown += qobject_cast<const QMessageBox*>(widget) && widget->isVisible();
    return shown;
}

// This takes the place of the callback given in the constructor, so programEnded() no longer tells
// of an end after it.
void Session::endForReal() { windows.setEndProgram(endProcess); }

} // namespace qevx::test
