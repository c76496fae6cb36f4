#include "display_check.h"

#include <QtGlobal>

#include <cstdio>

namespace qevx {

bool explainMissingDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Without these Qt would fail in its platform plug-in with a text about reinstalling and
    // abort; a chosen platform (offscreen, vnc) needs no display.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    std::fputs("QEVX: no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set);"
               " run it on a virtual one with xvfb-run -a QEVX, or with QT_QPA_PLATFORM=vnc QEVX and"
               " a VNC viewer on port 5900 of this machine.\n",
               stderr);
    return true;
#else
    // Windows and macOS always have their display.
    return false;
#endif
}

} // namespace qevx
