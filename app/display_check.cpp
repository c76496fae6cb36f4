#include "display_check.h"

#include "build_info.h"

#include <QByteArrayList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qevx {

namespace {

// How to run the program anyway, after what is missing.
constexpr const char* runAnyway = "run it on a virtual one with xvfb-run -a " QEVX_PROGRAM_NAME
                                  ", or with QT_QPA_PLATFORM=vnc " QEVX_PROGRAM_NAME
                                  " and a VNC viewer on port 5900 of this machine.\n";

QtMessageHandler qtsOwnHandler = nullptr;

void endWhereNoPlatformStarts(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The one fatal message Qt gives while it makes the application is that no platform started.
    if (type != QtFatalMsg) {
        qtsOwnHandler(type, context, message);
        return;
    }
    std::fputs(QEVX_PROGRAM_NAME ": no display to show the windows on (Qt could start none that it tried, for the"
                               " reasons above); ",
               stderr);
    std::fputs(runAnyway, stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

bool explainMissingDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Without these Qt would fail in its platform plug-in with a text about reinstalling and
    // abort; a chosen platform (offscreen, vnc) needs no display.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    std::fputs(QEVX_PROGRAM_NAME ": no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); ", stderr);
    std::fputs(runAnyway, stderr);
    return true;
#else
    // Windows and macOS always have their display.
    return false;
#endif
}

void chooseWindowSystem([[maybe_unused]] int argc, [[maybe_unused]] char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Qt reads its options with one dash or two.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    // Wayland lets no program place its windows or choose its title-bar buttons, and Qt's Wayland
    // platform does not report Caps Lock; through the X server the windows stand where they were
    // laid out. Qt 6 tries the platforms of the list in turn.
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms.append("xcb");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        platforms.append("wayland");
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms.join(';'));
#endif
}

std::unique_ptr<QApplication> startApplication(int& argc, char* argv[])
{
    qtsOwnHandler = qInstallMessageHandler(endWhereNoPlatformStarts);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtsOwnHandler);
    return app;
}

} // namespace qevx
