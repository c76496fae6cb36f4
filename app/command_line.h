#pragma once

#include "choices.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qevx {

// What the command line asks for. Qt's own options (-platform and the like) ask for nothing of
// their own: with them the program is the wizard, and they reach Qt as they were given. An
// install without a window takes none of them.
struct CommandLine {
    enum class Action : std::uint8_t { Wizard, Help, Version, Install, Wrong };
    Action action = Action::Wizard;
    // For an install: the choices, their buttons' captions for the output line, and the folders as
    // text (textOfPath), ~/ expanded.
    Choices choices{};
    QString captions;
    QString into;
    QString from;
    // For a wrong command line: what is wrong, in one sentence.
    QString wrong;
};

// Needs no application object and no display. arguments: the program's name first, as
// programArguments gives them; home: the folder that a leading ~/ stands for.
CommandLine readCommandLine(const QStringList& arguments, const QString& home);

// Prints what the command line asks for, or installs without a window, and gives the exit status:
// 0 done, 1 the install failed (nothing changed) or the help or the version could not be written,
// 2 the command line is wrong.
int runCommandLine(const CommandLine& commandLine);

} // namespace qevx
