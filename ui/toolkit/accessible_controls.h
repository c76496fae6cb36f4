#pragma once

class QAbstractItemView;

namespace qevx {

class Label;

// Gives screen readers the toolkit's own view of the controls that Qt would describe wrongly: the
// windows as a frame or a dialog instead of a filler, the drive list by its accessible name on
// every platform (Qt on Linux names a combo box by its current item) with its drive as its text,
// and the progress bar as one bar with its own single-precision values instead of a container
// around Qt's integer bar. Safe to call more than once.
void makeToolkitControlsAccessible();

// Has a screen reader speak an announced label that the program has just shown; wasShown: it was
// on the screen before as well.
void announceShownLabel(Label& label, bool wasShown);

// Tells a screen reader which item of the list is current, once the list that has just taken the
// focus has been told of. Qt tells of the item only when it changes, and before the list when the
// focus comes in, so the list would sound empty until the user moves.
void tellCurrentItem(QAbstractItemView& list);

} // namespace qevx
