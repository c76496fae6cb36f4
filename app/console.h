#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace qevx {

// What the process was started with and where, without an application object: the command line
// runs without one. Paths and arguments are text as textOfPath makes it, which on Linux keeps
// every byte of a name that is not UTF-8.

// The program's arguments as the user typed them, the program's own name first. On Windows from
// the wide command line, so that a folder's name in any script reaches the program whole.
QStringList programArguments(int argc, char* argv[]);

// The folder that holds the program's own file, whatever folder it was started in; empty where
// the system does not tell.
QString programFolder();

// The user's home folder, which a leading ~/ stands for; empty where none is set.
QString homeFolder();

// Windows starts a program with windows without a console, and a console program from "start" or
// Explorer in a console of its own that closes with it: for the command line's lines each
// attaches to the console it was started from, where one is, for its standard output and error
// that are not a file or a pipe. Elsewhere it does nothing.
void attachToParentConsole();

#ifdef Q_OS_WIN
// For the console program beside it: runs the program with windows, QEVX.exe from the same folder,
// with the arguments as they were typed, and gives its exit status once it has ended; 1, with the
// reason on standard error, where it cannot be started.
int runWindowProgram();
#endif

// One line, on a Windows console in its own characters, elsewhere in UTF-8; a byte of a name that
// is not UTF-8 shows as the replacement character. Gives why the line could not be written (a
// full disk, a closed pipe) in the system's words; empty when written. A line on standard error
// has nowhere else to go, so its callers may leave the answer unread.
QString printLine(std::FILE* stream, const QString& line);

} // namespace qevx
