#include "status_bar.h"

namespace qevx {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    // No window of the program can be resized.
    setSizeGripEnabled(false);
}

void StatusBar::setSimpleText(const QString& text) { showMessage(text); }

} // namespace qevx
