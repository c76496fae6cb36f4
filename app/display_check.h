#pragma once

#include <QApplication>

#include <memory>

namespace qevx {

// Where no window system can be reached and no Qt platform is chosen, says so on stderr in one
// line, with how to run the program anyway, and returns true. Call it before the QApplication.
bool explainMissingDisplay();

// Where the user named no Qt platform (QT_QPA_PLATFORM or -platform), picks the window system:
// the X server where the session offers one, also on a Wayland desktop through XWayland, else
// Wayland itself. Call it before the QApplication.
void chooseWindowSystem(int argc, char* argv[]);

// Makes the application on the platform Qt picks. Where Qt can start none of the platforms it
// tries, ends the program with the program's own line on stderr and a failure status instead of
// Qt's abort and its advice to reinstall; Qt's own reasons, printed before, stay.
std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]);

} // namespace qevx
