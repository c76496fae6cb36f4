// QEVX.com, the command line for a console, beside QEVX.exe: cmd takes it for "QEVX" before
// QEVX.exe and waits for it, as it does not for a program with windows, so that its lines come
// before the next prompt and its status reaches %ERRORLEVEL%. The wizard is QEVX.exe's.
#include "command_line.h"
#include "console.h"
#include "running_mark.h"

int main(int argc, char* argv[])
{
    qevx::markRunning();
    // Where "start" or Explorer made a console for it, that one goes: the lines go to the console
    // it was started from, and the wizard shows without an empty console beside it.
    qevx::attachToParentConsole();
    const qevx::CommandLine commandLine = qevx::readCommandLine(qevx::programArguments(argc, argv), qevx::homeFolder());
    if (commandLine.action == qevx::CommandLine::Action::Wizard)
        return qevx::runWindowProgram();
    return qevx::runCommandLine(commandLine);
}
