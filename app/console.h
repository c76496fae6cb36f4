#pragma once

#include <QStringList>

#include <cstdio>

namespace qevx {

// The program's arguments as the user typed them, the program's own name first. On Windows from
// the wide command line, so that a folder's name in any script reaches the program whole.
QStringList programArguments(int argc, char* argv[]);

// Windows starts a program with windows without a console: for the command line's lines it
// attaches to the console it was started from, where its standard output and error are not
// already a file or a pipe. Elsewhere it does nothing.
void attachToParentConsole();

// One line, on a Windows console in its own characters, elsewhere in UTF-8.
void printLine(std::FILE* stream, const QString& line);

} // namespace qevx
