#include "build_info.h"
#include "classic_look.h"
#include "command_line.h"
#include "console.h"
#include "display_check.h"
#include "host_system.h"
#include "running_mark.h"
#include "window_set.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

int main(int argc, char* argv[])
{
    qevx::markRunning();
    // Before anything needs a display: --help, --version and an install from the command line have
    // none.
    if (const qevx::CommandLine commandLine =
            qevx::readCommandLine(qevx::programArguments(argc, argv), qevx::homeFolder());
        commandLine.action != qevx::CommandLine::Action::Wizard) {
        qevx::attachToParentConsole();
        return qevx::runCommandLine(commandLine);
    }
    if (qevx::explainMissingDisplay())
        return EXIT_FAILURE;
    qevx::chooseWindowSystem(argc, argv);
    qevx::applyClassicStyle();
    std::unique_ptr<QApplication> app;
    {
        const std::jthread fontConfiguration = qevx::loadFontConfigurationAhead();
        app = qevx::startApplication(argc, argv);
    }
    qevx::applyClassicFont();
    // No display name: Qt would append it to every window's caption.
    QApplication::setApplicationName(QString::fromUtf8(qevx::build::applicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(qevx::build::version));
    QApplication::setDesktopFileName(QString::fromUtf8(qevx::build::appId));
    // The program ends only by its own exits; hiding the last wizard window must not quit it.
    QApplication::setQuitOnLastWindowClosed(false);
    qevx::WindowSet windows;
    windows.start();
    return QApplication::exec();
}
