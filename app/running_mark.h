#pragma once

namespace qevx {

// Lets the setup and the uninstaller see that the program is open, so that they neither replace
// nor remove its files under it: on Windows a named mutex that lasts as long as the process.
// Writes nothing; elsewhere it does nothing.
void markRunning();

} // namespace qevx
