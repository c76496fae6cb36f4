#pragma once

namespace qevx {

// Where no window system can be reached and no Qt platform is chosen, says so on stderr in one
// line, with how to run the program anyway, and returns true. Call it before the QApplication.
bool explainMissingDisplay();

} // namespace qevx
