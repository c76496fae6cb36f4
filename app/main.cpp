#include "classic_look.h"
#include "window_set.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    qevx::applyClassicLook();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QEVX v1.1"));
    // The program ends only by its own exits; hiding the last wizard window must not quit it.
    QApplication::setQuitOnLastWindowClosed(false);
    qevx::WindowSet windows;
    windows.start();
    return QApplication::exec();
}
