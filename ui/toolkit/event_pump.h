#pragma once

namespace qevx {

// Processes every pending window event, then returns.
void pumpEvents();

} // namespace qevx
