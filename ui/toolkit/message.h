#pragma once

class QString;
class QWidget;

namespace qevx {

// Tells the user what went wrong without holding up the program: never modal, one message per
// window, placed below the window so that its buttons stay in reach. A later message replaces the
// text of the one shown, so messages never pile up.
void showWarning(QWidget& window, const QString& text);
// The same message, telling what the user should know of something that went well.
void showNote(QWidget& window, const QString& text);
// Takes the window's warning away once its cause is gone; a note stays until the user closes it.
void hideWarning(QWidget& window);

} // namespace qevx
