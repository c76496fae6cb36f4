#pragma once

#include "window.h"
#include "window_builder.h"
#include "window_set.h"

#include <QMessageBox>
#include <QObject>
#include <QRect>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Failed expectations show texts as the user reads them.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace qevx::test {

// Records, in order, every show and hide of the program's windows, as "show SummaryPage" or
// "hide MainWindow".
class ShowsAndHides : public QObject {
public:
    ShowsAndHides();
    ~ShowsAndHides() override;

    std::vector<std::string> steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A fresh program for each test, driven as a user drives it: windows and controls by name,
// clicks and key presses through Qt Test on the real widgets. Ending the program is recorded
// rather than done, unless a death test asks for the real end.
class Session : public ::testing::Test {
protected:
    Session();
    ~Session() override;

    // The program starts: its main window is created and shown.
    void start();

    // A left click on a control that the user can see.
    void click(const char* window, const char* control);
    // Alt and a letter, typed on a window that the user can see: the access key.
    void pressAlt(const char* window, char letter);
    void pressKey(const char* window, Qt::Key key);
    // The title bar's close box.
    void closeFromTitleBar(const char* window);

    // The caption of a label, button or frame.
    QString text(const char* window, const char* control) const;
    // The window's title bar text.
    QString caption(const char* window) const;
    bool isCreated(const char* window) const;
    // False for a window that is not created; never creates one.
    bool isVisible(const char* window) const;
    bool isVisible(const char* window, const char* control) const;
    // The names of the visible windows, in the window set's order.
    std::vector<std::string> visibleWindows() const;
    // Whether the window is, or soon after becomes, the active window: activation reaches the
    // program through the event queue.
    bool becomesActive(const char* window) const;
    // The control that has the keyboard focus in a window, by name.
    QString focusIn(const char* window) const;
    // The warning a window has shown, if any, whether or not it is still up.
    QMessageBox* warning(const char* window) const;
    // How many message boxes the user sees, of any window.
    int messageBoxesShown() const;

    // The window by name, created as the program's first touch creates it.
    Window& touch(const char* window);
    // A created window, or a failed test.
    Window& created(const char* window) const;
    template <typename Control>
    Control& control(const char* window, const char* name) const
    {
        return findControl<Control>(created(window), name);
    }

    bool programEnded() const { return ended; }
    // For death tests: ending the program ends this process with status 0.
    void endForReal();

    WindowSet windows;
    ShowsAndHides showsAndHides;

private:
    static void activate(Window& window);

    bool ended = false;
};

WindowId windowNamed(const char* window);

} // namespace qevx::test
