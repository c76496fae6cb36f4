#pragma once

class QString;
class QWidget;

namespace qevx {

// Tells the user what went wrong without holding up the program: never modal, one warning per
// window, placed below the window so that its buttons stay in reach. A later warning replaces the
// text of the one shown, so warnings never pile up.
void showWarning(QWidget& window, const QString& text);
// Takes the window's warning away once its cause is gone.
void hideWarning(QWidget& window);

} // namespace qevx
