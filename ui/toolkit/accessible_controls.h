#pragma once

namespace qevx {

// Gives screen readers the toolkit's own view of the controls that Qt would describe wrongly: the
// drive list by its accessible name on every platform (Qt on Linux names a combo box by its
// current item), and the progress bar as one bar with its own single-precision values instead
// of a container around Qt's integer bar. Safe to call more than once.
void makeToolkitControlsAccessible();

} // namespace qevx
